/*
 * Declares the analytics handler that is ready for reports once constructed and turns each event
 * into a progression status.
 */
#pragma once
// Level events as progression events of the game-analytics service.
#include "engine/analytics/GameAnalyticsSdk.h"
#include "game/flow/AnalyticsManager.h"

namespace Analytics {

class GAEventHandler : public Quarn::Core::Analytics::AnalyticsManager::Handler {
public:
    using LevelData = Quarn::Core::Analytics::AnalyticsManager::LevelData;
    using LevelProgressionEvent = Quarn::Core::Analytics::LevelProgressionEvent;

    GAEventHandler();
    void Initialize() override;
    void LogLevelEvent(LevelProgressionEvent event, LevelData levelData) override;

private:
    static fc::analytics::ProgressionStatus GetProgressionEvent(LevelProgressionEvent event);

    // Held by each object, unlike the static flag of FBEventHandler: Initialize sets it directly,
    // so no static callback has to reach it.
    bool _initialized = false;
};

}  // namespace Analytics
