#pragma once
// Level events as app events of the social-network service. Reports made before the service
// said it is ready are dropped, not queued. Whether it said so is the run's (see RunState).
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

private:
    static void Init();
    static void InitCallback();
    static void OnHideGame(bool isGameShown);
    static std::string GetEventString(LevelProgressionEvent event);

    // Shared by every such handler of a run.
    struct Shared {
        bool _initialized = false;
    };
};

}  // namespace Analytics
