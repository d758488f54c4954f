#pragma once
// Authoring commands of components (a track generator's pad, a layout tool's row build), run
// in edit mode: `fruitcrowd --edit SCENE --command "Object/Path:Method"`, and offered as buttons
// by the editor window. In the .cpp:
//   FC_EDITOR_COMMAND(TrackGenerator, AddStraight);
//   FC_EDITOR_COMMAND_LOCK(TrackGenerator, AddStraight, [](const TrackGenerator& t) { return t.Full(); });
//   FC_EDITOR_COMMAND_PAD(TrackGenerator, 3, "TurnLeft", "AddStraight", "TurnRight");
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ActionTable.h"

namespace fc {

class EditorCommands {
public:
    using Accepts = bool (*)(const Component&);
    // True when the command cannot run from the component's present state (a greyed button).
    using Locked = bool (*)(const Component&);
    struct Pad {
        int columns = 0;
        std::vector<std::string> names;  // row by row
    };

    static bool Register(const char* name, ActionTable::Invoker invoke, Accepts accepts = nullptr);
    static bool RegisterLock(const char* name, Accepts accepts, Locked locked);
    static bool RegisterPad(const char* typeName, int columns, std::vector<std::string> names);
    static bool Invoke(Component& target, std::string_view name) { return Table().Invoke(target, name); }
    static bool Has(std::string_view name) { return Table().Has(name); }
    // The commands that fit a component, in the order they were registered.
    static std::vector<std::string> NamesFor(const Component& c);
    // Whether a command is locked for this component now (false when nothing says so).
    static bool IsLocked(const Component& c, std::string_view name);
    // How a type lays its commands out as a pad; null when it has none.
    static const Pad* PadFor(const Component& c);

private:
    static ActionTable& Table();
};

}  // namespace fc

#define FC_EDITOR_COMMAND(Type, Method)                                                                      \
    static const bool fc_editor_command_##Type##_##Method [[maybe_unused]] = ::fc::EditorCommands::Register( \
        #Method, FC_ACTION_INVOKER(Type, Method),                                                            \
        [](const ::fc::Component& c) { return dynamic_cast<const Type*>(&c) != nullptr; })

#define FC_EDITOR_COMMAND_LOCK(Type, Method, Predicate)                                                       \
    static const bool fc_editor_lock_##Type##_##Method [[maybe_unused]] = ::fc::EditorCommands::RegisterLock( \
        #Method, [](const ::fc::Component& c) { return dynamic_cast<const Type*>(&c) != nullptr; },           \
        [](const ::fc::Component& c) { return (Predicate)(static_cast<const Type&>(c)); })

#define FC_EDITOR_COMMAND_PAD(Type, Columns, ...)             \
    static const bool fc_editor_pad_##Type [[maybe_unused]] = \
        ::fc::EditorCommands::RegisterPad(Type::kTypeName, Columns, {__VA_ARGS__})
