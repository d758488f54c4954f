#pragma once
#include "app/Game.h"
#include "app/Options.h"

namespace fc::app {

// Steps the game at a fixed frame time with scripted input and writes the report.
int RunHeadless(Game& game, const Options& options);

}  // namespace fc::app
