#include "game/flow/FBEventHandler.h"

#include <stdexcept>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"

namespace Analytics {

using fc::analytics::AppEventsSdk;

FBEventHandler::FBEventHandler() { Init(); }

void FBEventHandler::Initialize() { Init(); }

void FBEventHandler::Init() {
    AppEventsSdk& sdk = AppEventsSdk::Main();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // Both callbacks are static functions, so they need no handler object to be alive when the SDK
    // calls them.
    sdk.Init(&FBEventHandler::InitCallback, &FBEventHandler::OnHideGame);
}

void FBEventHandler::InitCallback() {
    AppEventsSdk& sdk = AppEventsSdk::Main();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        fc::Log::Main().Info("App events SDK initialised");
        if (Shared* s = RunState::CurrentPart<Shared>()) s->_initialized = true;
    } else {
        fc::Log::Main().Info("App events SDK failed to initialise");
    }
}

void FBEventHandler::OnHideGame(bool isGameShown) {
    // The game pauses while the service's own screens cover it.
    if (fc::World* world = fc::World::Current()) world->SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FBEventHandler::LogLevelEvent(LevelProgressionEvent event, LevelData levelData) {
    Shared* s = RunState::CurrentPart<Shared>();
    if (!s || !s->_initialized) return;
    AppEventsSdk::Main().LogAppEvent(GetEventString(event), levelData.levelNumber);
}

std::string FBEventHandler::GetEventString(LevelProgressionEvent event) {
    switch (event) {
        case LevelProgressionEvent::Started: return "startedLevel";
        case LevelProgressionEvent::Completed: return "completedLevel";
        case LevelProgressionEvent::Failed: return "failedLevel";
    }
    // An event without a case above throws instead of being sent under a wrong name.
    throw std::out_of_range("event");
}

}  // namespace Analytics
