#pragma once
#include "app/Game.h"

namespace fc::app {

// The game in the page's canvas: the start-up chain, saved preferences and analytics recordings in
// the browser's storage, and the hooks the page offers its tests (window.fruitCrowd). Returns
// only when the game cannot start.
int RunBrowser(Game& game, const Options& options);

}  // namespace fc::app
