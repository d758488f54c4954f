#include "engine/scene/EditorCommands.h"

namespace fc {

ActionTable& EditorCommands::Table() {
    static ActionTable table;
    return table;
}

}  // namespace fc
