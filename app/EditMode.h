#pragma once
#include "app/Game.h"
#include "app/Options.h"

namespace fc::app {

// Loads a scene without play, runs the edit steps in order and saves when asked. Returns 0 when
// every step worked, 1 when one failed (the failures are logged; nothing is saved after them).
int RunEditMode(Game& game, const Options& options);

}  // namespace fc::app
