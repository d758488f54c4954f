/*
 * Translates level events into progression events of the game-analytics SDK, which it initialises
 * as part of its own construction.
 */
#include "game/flow/GAEventHandler.h"

#include <stdexcept>

namespace Analytics {

using fc::analytics::GameAnalyticsSdk;
using fc::analytics::ProgressionStatus;

// A virtual call inside a constructor runs this class's own version, even if a class derived from
// it overrides Initialize.
GAEventHandler::GAEventHandler() { Initialize(); }

void GAEventHandler::Initialize() {
    GameAnalyticsSdk::Main().Initialize();
    _initialized = true;
}

void GAEventHandler::LogLevelEvent(LevelProgressionEvent event, LevelData levelData) {
    if (!_initialized) return;
    // Only the level's name goes out, such as "Level_7"; the number is left unused.
    GameAnalyticsSdk::Main().AddProgressionEvent(GetProgressionEvent(event), levelData.levelName);
}

ProgressionStatus GAEventHandler::GetProgressionEvent(LevelProgressionEvent event) {
    switch (event) {
        case LevelProgressionEvent::Started: return ProgressionStatus::Start;
        case LevelProgressionEvent::Completed: return ProgressionStatus::Complete;
        case LevelProgressionEvent::Failed: return ProgressionStatus::Fail;
    }
    throw std::out_of_range("event");
}

}  // namespace Analytics
