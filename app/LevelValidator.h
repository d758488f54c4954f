#pragma once
// `--validate-levels`: loads every level the level settings list, as the editor opens it, and
// reports what would spoil it in play, as errors or warnings naming the scene and the object: a
// reference the game needs that is missing, a course element off the track, a level the
// autopilot cannot finish.
#include "app/Game.h"
#include "app/Options.h"

namespace fc::app {

// 0 when no level has an error, 1 otherwise (or when the settings cannot be read).
int RunLevelValidation(Game& game, const Options& options);

}  // namespace fc::app
