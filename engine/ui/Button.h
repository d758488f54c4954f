#pragma once
// A button: a click raises onClick (code subscribers) and runs the actions bound in the data.
// A click is refused while the button or an enclosing canvas group is not interactable, while a
// group does not take touches (a panel fading out), or while the object is inactive.
#include <string>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"

namespace fc {

// A data-file binding: run `action` (see UiActions) on `target` when clicked.
struct ClickBinding {
    Ref<Component> target;
    std::string action;
    void Fields(FieldVisitor& v);
};

class Button final : public Component {
    FC_COMPONENT(Button)
public:
    void Fields(FieldVisitor& v) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }

    // Would a click be taken now?
    bool IsClickable() const;
    // Clicks the button: bound actions, then onClick. False (and nothing runs) when refused.
    bool Click();

    const std::vector<ClickBinding>& Bindings() const { return _bindings; }
    void AddBinding(Component* target, std::string action);

    Callbacks<> onClick;
    // Any button taking a click, just before it runs (a recorder keeps the clicks of scripts and
    // the autopilot, which come past the pointers).
    static inline Callbacks<Button&> anyClicked;

private:
    bool _interactable = true;
    std::vector<ClickBinding> _bindings;
};

}  // namespace fc
