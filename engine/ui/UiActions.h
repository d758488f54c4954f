#pragma once
// Named actions that data files can bind to button clicks: {"target": 12, "action": "TriggerPlay"}.
// A component type offers a public no-argument member under a name, in its .cpp:
//   FC_UI_ACTION(GameStateUI, TriggerPlay);
// Derived types inherit the actions of their bases.
#include <string_view>

#include "engine/scene/ActionTable.h"

namespace fc {

class UiActions {
public:
    using Invoker = ActionTable::Invoker;
    static bool Register(const char* name, Invoker invoke) { return Table().Register(name, invoke); }
    // Runs the action on `target`; false when no registered action of that name fits it.
    static bool Invoke(Component& target, std::string_view name) { return Table().Invoke(target, name); }
    static bool Has(std::string_view name) { return Table().Has(name); }

private:
    static ActionTable& Table();
};

}  // namespace fc

#define FC_UI_ACTION(Type, Method)                                      \
    static const bool fc_ui_action_##Type##_##Method [[maybe_unused]] = \
        ::fc::UiActions::Register(#Method, FC_ACTION_INVOKER(Type, Method))
