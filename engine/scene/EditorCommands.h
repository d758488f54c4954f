#pragma once
// Authoring commands of components (a track generator's pad, a layout tool's row build), run
// in edit mode: `fruitcrowd --edit SCENE --command "Object/Path:Method"`. In the .cpp:
//   FC_EDITOR_COMMAND(TrackGenerator, AddStraight);
#include <string_view>

#include "engine/scene/ActionTable.h"

namespace fc {

class EditorCommands {
public:
    static bool Register(const char* name, ActionTable::Invoker invoke) { return Table().Register(name, invoke); }
    static bool Invoke(Component& target, std::string_view name) { return Table().Invoke(target, name); }
    static bool Has(std::string_view name) { return Table().Has(name); }

private:
    static ActionTable& Table();
};

}  // namespace fc

#define FC_EDITOR_COMMAND(Type, Method)                                      \
    static const bool fc_editor_command_##Type##_##Method [[maybe_unused]] = \
        ::fc::EditorCommands::Register(#Method, FC_ACTION_INVOKER(Type, Method))
