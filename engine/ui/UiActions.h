#pragma once
// Named actions that data files can bind to button clicks: {"target": 12, "action": "TriggerPlay"}.
// A component type offers a public no-argument member under a name, in its .cpp:
//   FC_UI_ACTION(GameStateUI, TriggerPlay);
// Derived types inherit the actions of their bases.
#include <string_view>

namespace fc {

class Component;

class UiActions {
public:
    using Invoker = bool (*)(Component&);  // false when the component is not of the type
    static bool Register(const char* name, Invoker invoke);
    // Runs the action on `target`; false when no registered action of that name fits it.
    static bool Invoke(Component& target, std::string_view name);
    static bool Has(std::string_view name);
};

}  // namespace fc

#define FC_UI_ACTION(Type, Method)                                                                 \
    static const bool fc_ui_action_##Type##_##Method [[maybe_unused]] = ::fc::UiActions::Register( \
        #Method, [](::fc::Component& c) -> bool {                                                  \
            auto* t = dynamic_cast<Type*>(&c);                                                     \
            if (t) t->Method();                                                                    \
            return t != nullptr;                                                                   \
        })
