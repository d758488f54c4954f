#pragma once
// Sets the opacity of an interface panel and its children and whether they take touches. Groups
// nest: alphas multiply down the hierarchy, and a panel takes touches only when every enclosing
// group lets it (up to a group that ignores its parents).
#include "engine/scene/Component.h"

namespace fc {

class CanvasGroup final : public Component {
    FC_COMPONENT(CanvasGroup)
public:
    void Fields(FieldVisitor& v) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksTouches() const { return _blocksTouches; }
    void SetBlocksTouches(bool on) { _blocksTouches = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // Through the enabled groups on `o` and its ancestors.
    static float AlphaAt(const SceneObject& o);
    static bool InteractableAt(const SceneObject& o);
    static bool BlocksTouchesAt(const SceneObject& o);

    // This group's alpha times its enclosing groups'.
    float EffectiveAlpha() const { return AlphaAt(GetSceneObject()); }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksTouches = true;
    bool _ignoreParentGroups = false;
};

}  // namespace fc
