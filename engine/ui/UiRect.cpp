/*
 * Works out where an element lies on the screen by walking up to the topmost UiRect and placing
 * each rectangle within the one above. Layout and scaling are carried separately: anchors are
 * resolved against the parent's unscaled rectangle, and the scale and offset are applied only when
 * screen corners are wanted. Nothing is cached, so every query repeats the walk and sees the
 * current values.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"

namespace fc {

FC_REGISTER_COMPONENT(UiRect);

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void UiRect::Fields(FieldVisitor& v) {
    v.Field("anchorMin", _anchorMin);
    v.Field("anchorMax", _anchorMax);
    v.Field("pivot", _pivot);
    v.Field("position", _position);
    v.Field("size", _size);
}

UiRect::Placement UiRect::Place() const {
    Placement parent;
    UiRect* above = nullptr;
    // The search starts at the parent so that it cannot find this element itself; objects in
    // between without a UiRect are passed over.
    if (Transform* p = GetTransform().Parent()) above = p->GetSceneObject().GetComponentInParent<UiRect>();
    if (above)
        parent = above->Place();
    else {
        // The root lays out in the scaler's units: the screen divided by its factor.
        const Vec2 screen = GetWorld().GetInput().ScreenSize();
        const auto* scaler = GetComponent<CanvasScaler>();
        const float f = scaler && scaler->IsActiveAndEnabled() ? scaler->FactorFor(screen) : 1.0f;
        // With a 1080 x 1920 screen and a factor of 2, the layout space is 540 x 960 and the scale
        // of 2 maps it back to the full screen.
        parent.layout = {{0, 0}, screen * (1.0f / f)};
        parent.scale = {f, f};
    }

    const Vec2 span = parent.layout.Size();
    const Vec2 a0 = parent.layout.min + Mul(span, _anchorMin);
    const Vec2 a1 = parent.layout.min + Mul(span, _anchorMax);
    // Anchors 0 and 1 across a parent 400 wide with a size of -20 give 380; anchors that meet give
    // just the size.
    const Vec2 size = (a1 - a0) + _size;
    const Vec2 pivotPoint = a0 + Mul(a1 - a0, _pivot) + _position;

    Placement out;
    out.layout.min = pivotPoint - Mul(size, _pivot);
    out.layout.max = out.layout.min + size;
    // Own scale about the pivot, then the parent's mapping.
    const Vec3 ls = GetTransform().LocalScale();
    const Vec2 s{ls.x, ls.y};
    // This offset keeps the pivot in place: with the pivot at 100 and a scale of 0.5 it is 50, and
    // 100 * 0.5 + 50 is 100 again.
    const Vec2 o = Mul(pivotPoint, Vec2{1 - s.x, 1 - s.y});
    out.scale = Mul(s, parent.scale);
    out.offset = Mul(o, parent.scale) + parent.offset;
    return out;
}

ScreenRect UiRect::GetScreenRect() const {
    Placement p = Place();
    Vec2 a = Mul(p.layout.min, p.scale) + p.offset;
    Vec2 b = Mul(p.layout.max, p.scale) + p.offset;
    // A negative scale swaps the corners, so they are sorted again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 UiRect::ScreenScale() const { return Place().scale; }

bool UiRect::ContainsScreenPoint(Vec2 p) const {
    ScreenRect r = GetScreenRect();
    // Contains includes the edges, so without the Empty test an element scaled to 0 could still be
    // hit at its pivot.
    return !r.Empty() && r.Contains(p);
}

}  // namespace fc
