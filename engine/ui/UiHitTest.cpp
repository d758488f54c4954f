/*
 * Finds the button under a touch by flattening the active hierarchy into drawing order and
 * searching that list from its end, so the hit agrees with what is seen on top.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace fc {

namespace {
void Walk(SceneObject& o, std::vector<UiRect*>& out) {
    // Returning before the children are visited drops the whole subtree of an inactive or dying
    // object.
    if (!o.ActiveInHierarchy() || o.IsDestroyPending()) return;
    if (UiRect* r = o.GetComponent<UiRect>()) out.push_back(r);
    for (Transform* child : o.GetTransform().Children()) Walk(child->GetSceneObject(), out);
}
}  // namespace

void UiHitTest::DrawOrder(const World& world, std::vector<UiRect*>& out) {
    for (Scene* s : world.LoadedScenes())
        if (!s->IsInert())
            for (SceneObject* root : s->RootObjects()) Walk(*root, out);
}

Button* UiHitTest::TopButtonAt(const World& world, Vec2 p) {
    std::vector<UiRect*> rects;
    DrawOrder(world, rects);
    // The test comes before the decrement, so the unsigned index ends cleanly at 0 and an empty
    // list is skipped.
    for (size_t i = rects.size(); i-- > 0;) {
        UiRect* r = rects[i];
        Button* b = r->GetComponent<Button>();
        // A picture or label without a button does not stop the search; buttons drawn beneath it
        // can still be hit.
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (!CanvasGroup::BlocksTouchesAt(r->GetSceneObject())) continue;
        if (r->ContainsScreenPoint(p)) return b;
    }
    return nullptr;
}

bool UiHitTest::Tap(const World& world, Vec2 p) {
    Button* b = TopButtonAt(world, p);
    return b && b->Click();
}

}  // namespace fc
