#pragma once
#include "app/Game.h"
#include "app/Options.h"

namespace fc::app {

// Plays in a window; an input script, if given, is applied on top of the player's input.
int RunWindow(Game& game, const Options& options);

}  // namespace fc::app
