/*
 * Keeps the single action table in a function-local static, so registrations made during static
 * initialisation find it already built.
 */
#include "engine/ui/UiActions.h"

namespace fc {

ActionTable& UiActions::Table() {
    static ActionTable table;
    return table;
}

}  // namespace fc
