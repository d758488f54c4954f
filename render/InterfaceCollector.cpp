#include "render/InterfaceCollector.h"

#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace fc::render {

namespace {

constexpr int kInterfaceQueue = 3000;

// The interface's drawing order (UiHitTest::DrawOrder), with the hidden branches kept in.
void Walk(SceneObject& o, std::vector<UiRect*>& out) {
    if (UiRect* r = o.GetComponent<UiRect>()) out.push_back(r);
    for (Transform* child : o.GetTransform().Children()) Walk(child->GetSceneObject(), out);
}

}  // namespace

void InterfaceCollector::Collect(World& world, DrawList& out) {
    if (_watch.Changed(world)) {
        _rects.clear();
        for (Scene* s : _watch.Scenes())
            if (!s->IsInert())
                for (SceneObject* root : s->RootObjects()) Walk(*root, _rects);
    }
    for (UiRect* r : _rects) {
        const SceneObject& o = r->GetSceneObject();
        if (o.ActiveInHierarchy() && !o.IsDestroyPending()) Element(*r, out);
    }
    _texts.Sweep();
}

void InterfaceCollector::Element(UiRect& rect, DrawList& out) {
    SceneObject& o = rect.GetSceneObject();
    float alpha = CanvasGroup::AlphaAt(o);
    ScreenRect area = rect.GetScreenRect();
    // Nearly transparent or empty rects add nothing, and their text layout is not requested.
    if (alpha <= 0.001f || area.Empty()) return;
    Vec2 centre = area.Center(), size = area.Size();
    DrawMaterial state;
    state.shader = ShaderKind::Unlit;
    state.queue = kInterfaceQueue;
    if (auto* image = o.GetComponent<UiImage>(); image && image->IsActiveAndEnabled()) {
        state.texture = _materials.Picture(image->Sprite());
        Color c = image->GetColor();
        // Group alpha multiplies the element's own: 0.5 on a colour with 0.8 gives 0.4.
        c.a *= alpha;
        out.Add(_renderer.Meshes().Get(MeshData::Builtin("quad")), state,
                {Mat4::TRS({centre.x, centre.y, 0}, Quat::Identity(), {size.x, size.y, 1}), c, {0, 0, 1, 1}});
    }
    if (auto* text = o.GetComponent<UiText>(); text && text->IsActiveAndEnabled() && !text->Text().empty()) {
        // The layout is requested without font size or screen scale. Those enter through the
        // matrix: size 24 at screen scale 2 scales the glyphs by 48.
        const auto& laid = _texts.Get(_renderer.Font(), text->Text(), {1, TextAlign::Center, true, 1});
        Vec2 scale = rect.ScreenScale();
        // `state` is shared with the image above, so the shader and texture must be replaced; the
        // queue carries over.
        state.shader = ShaderKind::Text;
        state.texture = nullptr;
        Color c = text->GetColor();
        c.a *= alpha;
        Vec3 glyphScale{text->FontSize() * scale.x, text->FontSize() * scale.y, 1};
        out.Add(_renderer.Meshes().Get(&laid.mesh, laid.version), state,
                {Mat4::TRS({centre.x, centre.y, 0}, Quat::Identity(), glyphScale), c, {0, 0, 1, 1}});
    }
}

}  // namespace fc::render
