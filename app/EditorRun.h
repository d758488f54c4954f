#pragma once
#include "app/Game.h"
#include "app/Options.h"

namespace fc::app {

// The level editor in a window on the scene the options name (opened, or started empty with
// --new). Returns the editor window's exit code.
int RunEditorWindowMode(Game& game, const Options& options);

}  // namespace fc::app
