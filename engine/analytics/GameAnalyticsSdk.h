#pragma once
// Our layer for the game-analytics service: initialisation and progression events, recorded as
// JSON lines to game-analytics.jsonl.
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/EventRecorder.h"

namespace fc::analytics {

// The service's status codes; Undefined is never sent.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
const char* ProgressionStatusName(ProgressionStatus status);

class GameAnalyticsSdk {
public:
    static constexpr const char* FILE_NAME = "game-analytics.jsonl";

    explicit GameAnalyticsSdk(AnalyticsSettings settings = {}, std::shared_ptr<EventRecorder> recorder = nullptr);

    static GameAnalyticsSdk& Main();
    // Forgets the initialisation and records per the new settings (to `recorder` if given).
    void Reset(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder = nullptr);

    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // Dropped with a warning before Initialize or with a status that is not a real one.
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression);

private:
    void Record(const std::string& event, const nlohmann::json& fields);

    AnalyticsSettings _settings;
    std::shared_ptr<EventRecorder> _recorder;
    bool _initialized = false;
};

}  // namespace fc::analytics
