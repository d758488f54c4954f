/*
 * Turns initialisation and progression calls into JSON events and hands them to an event recorder.
 * Initialize comes first: until it has run, progression events are dropped with a warning, and a
 * repeat call does nothing. Both kinds of event pass through Record, which stamps them, and Reset
 * returns the object to its uninitialised state with new settings and a recorder chosen for them.
 */
#include "engine/analytics/GameAnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace fc::analytics {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "Undefined";
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

GameAnalyticsSdk::GameAnalyticsSdk(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder) {
    Reset(std::move(settings), std::move(recorder));
}

GameAnalyticsSdk& GameAnalyticsSdk::Main() {
    static GameAnalyticsSdk main(AnalyticsSettings::FromEnvironment());
    return main;
}

void GameAnalyticsSdk::Reset(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder) {
    _settings = std::move(settings);
    // Reads the member, since the parameter has been moved from by now. Clearing the flag below
    // lets the next Initialize record its event again.
    _recorder = EventRecorder::For(_settings, FILE_NAME, std::move(recorder));
    _initialized = false;
}

void GameAnalyticsSdk::Record(const std::string& event, const nlohmann::json& fields) {
    if (_recorder) _recorder->Record(EventRecorder::Stamped(event, fields));
}

void GameAnalyticsSdk::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Whether the credentials are there, never what they are.
    Record("initialize", {{"keysConfigured", !_settings.gameKey.empty() && !_settings.secretKey.empty()}});
}

void GameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    if (!_initialized) {
        Log::Main().Warning(
            Format("Game analytics: progression \"{0}\" before initialisation was dropped", {progression}));
        return;
    }
    int code = static_cast<int>(status);
    // An enum can hold a number outside its named values, so the integer is checked: 0 (Undefined)
    // and 7 are both dropped.
    if (code < 1 || code > 3) {
        Log::Main().Warning(
            Format("Game analytics: progression \"{0}\" with status {1} was dropped", {progression, ToText(code)}));
        return;
    }
    Record("progression",
           {{"status", code}, {"statusName", ProgressionStatusName(status)}, {"progression", progression}});
}

}  // namespace fc::analytics
