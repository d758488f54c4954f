/*
 * Works out an object's opacity and touch state by walking from it up through its ancestors'
 * groups.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(CanvasGroup);

namespace {
// Calls f on each enabled group from `o` upwards; f returns false to stop.
template <class F>
void ForEachGroup(const SceneObject& o, F&& f) {
    for (Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        CanvasGroup* g = t->GetSceneObject().GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        // The group is applied before its ignore flag is checked, so its own setting still counts.
        // A disabled group is skipped along with its flag.
        if (!f(*g) || g->IgnoreParentGroups()) return;
    }
}
}  // namespace

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", _alpha);
    v.Field("interactable", _interactable);
    v.Field("blocksTouches", _blocksTouches);
    v.Field("ignoreParentGroups", _ignoreParentGroups);
    // Loaded data bypasses SetAlpha, so the range is enforced here.
    if (v.IsReading()) _alpha = Clamp01(_alpha);
}

float CanvasGroup::AlphaAt(const SceneObject& o) {
    float a = 1;
    ForEachGroup(o, [&](CanvasGroup& g) {
        // Alpha 0.5 inside 0.5 gives 0.25; with no groups it stays 1.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject& o) {
    bool on = true;
    // The assigned value is also the return value, so the first refusing group ends the walk with
    // false.
    ForEachGroup(o, [&](CanvasGroup& g) { return on = g.Interactable(); });
    return on;
}

bool CanvasGroup::BlocksTouchesAt(const SceneObject& o) {
    bool on = true;
    ForEachGroup(o, [&](CanvasGroup& g) { return on = g.BlocksTouches(); });
    return on;
}

}  // namespace fc
