#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiActions.h"

namespace fc {

FC_REGISTER_COMPONENT(Button);

namespace {
// A binding given an object rather than a component runs on the first component that offers it.
bool Run(Component& target, const std::string& action) {
    if (UiActions::Invoke(target, action)) return true;
    auto& components = target.GetSceneObject().Components();
    for (size_t i = 0; i < components.size(); ++i)  // an action may add a component
        if (components[i].get() != &target && UiActions::Invoke(*components[i], action)) return true;
    return false;
}
}  // namespace

void ClickBinding::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("action", action);
}

void Button::Fields(FieldVisitor& v) {
    v.Field("interactable", _interactable);
    v.Field("onClick", _bindings);
}

bool Button::IsClickable() const {
    const SceneObject& o = GetSceneObject();
    return IsActiveAndEnabled() && !o.IsDestroyPending() && _interactable && CanvasGroup::InteractableAt(o) &&
           CanvasGroup::BlocksTouchesAt(o);
}

bool Button::Click() {
    if (!IsClickable()) return false;
    anyClicked.Raise(*this);
    // Bindings may change while clicking (a handler hiding the panel); run the list as it stood.
    std::vector<ClickBinding> bindings = _bindings;
    for (const ClickBinding& b : bindings) {
        Component* target = b.target.Get();
        if (!target) {
            Log::Main().Warning(Format("Button {0}: the target of \"{1}\" is missing", {Name(), b.action}));
            continue;
        }
        if (!Run(*target, b.action))
            Log::Main().Warning(Format("Button {0}: no action \"{1}\" on {2}", {Name(), b.action, target->TypeName()}));
    }
    onClick.Raise();
    return true;
}

void Button::AddBinding(Component* target, std::string action) {
    _bindings.push_back({Ref<Component>(target), std::move(action)});
}

}  // namespace fc
