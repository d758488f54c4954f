#pragma once
// Level events as app events of the social-network service. Reports made before the service
// said it is ready are dropped, not queued.
#include <string>

#include "game/flow/AnalyticsManager.h"

namespace Analytics {

class FBEventHandler : public Quarn::Core::Analytics::AnalyticsManager::Handler {
public:
    using LevelData = Quarn::Core::Analytics::AnalyticsManager::LevelData;
    using LevelProgressionEvent = Quarn::Core::Analytics::LevelProgressionEvent;

    FBEventHandler();
    void Initialize() override;
    void LogLevelEvent(LevelProgressionEvent event, LevelData levelData) override;

    // The state a fresh run starts with (several runs can share one process).
    static void ResetStatics() { _initialized = false; }

private:
    static void Init();
    static void InitCallback();
    static void OnHideGame(bool isGameShown);
    static std::string GetEventString(LevelProgressionEvent event);

    static bool _initialized;
};

}  // namespace Analytics
