/*
 * Records app events and runs a two-step initialisation. `Init` stores the callbacks and marks the
 * start as pending; the next `Update` settles the outcome and reports it. Activation and events
 * are dropped with a warning until that has succeeded, while covering and uncovering the game work
 * at any time.
 */
#include "engine/analytics/AppEventsSdk.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace fc::analytics {

AppEventsSdk::AppEventsSdk(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder) {
    Reset(std::move(settings), std::move(recorder));
}

AppEventsSdk& AppEventsSdk::Main() {
    // Built on first use, so the environment is read then and not again.
    static AppEventsSdk main(AnalyticsSettings::FromEnvironment());
    return main;
}

// Also cancels a pending initialisation, whose callback then does not run.
void AppEventsSdk::Reset(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder) {
    _settings = std::move(settings);
    _recorder = EventRecorder::For(_settings, FILE_NAME, std::move(recorder));
    _onInitComplete = nullptr;
    _onHideGame = nullptr;
    _initPending = false;
    _initialized = false;
}

void AppEventsSdk::Record(const std::string& event, const nlohmann::json& fields) {
    // Without a recorder the event is skipped, but the callbacks still run.
    if (_recorder) _recorder->Record(EventRecorder::Stamped(event, fields));
}

void AppEventsSdk::Init(InitCompleteFn onInitComplete, HideGameFn onHideGame) {
    _onInitComplete = std::move(onInitComplete);
    _onHideGame = std::move(onHideGame);
    _initPending = true;
    // Whether the credentials are there, never what they are.
    Record("init", {{"credentialsConfigured", !_settings.appId.empty() && !_settings.clientToken.empty()}});
}

void AppEventsSdk::Update() {
    if (!_initPending) return;
    // Cleared before the callback, so an `Init` called from inside it stays pending for the next
    // `Update`.
    _initPending = false;
    // Set before the callback, which can then ask `IsInitialized` for the outcome.
    _initialized = !_settings.failInit;
    Record(_initialized ? "initComplete" : "initFailed", nlohmann::json::object());
    // A copy: the callback may call Init again or reset the layer.
    InitCompleteFn done = _onInitComplete;
    if (done) done();
}

bool AppEventsSdk::Ready(const std::string& what) {
    if (_initialized) return true;
    Log::Main().Warning(Format("App events: {0} before initialisation was dropped", {what}));
    return false;
}

void AppEventsSdk::ActivateApp() {
    if (Ready("app activation")) Record("activateApp", nlohmann::json::object());
}

void AppEventsSdk::LogAppEvent(const std::string& name, float valueToSum) {
    if (Ready("event \"" + name + "\"")) Record("appEvent", {{"name", name}, {"valueToSum", valueToSum}});
}

void AppEventsSdk::CoverGame() {
    Record("hideGame", {{"isGameShown", false}});
    // Calls a copy, so the callback may replace the stored one while it runs.
    if (HideGameFn hide = _onHideGame) hide(false);
}

void AppEventsSdk::UncoverGame() {
    Record("hideGame", {{"isGameShown", true}});
    if (HideGameFn hide = _onHideGame) hide(true);
}

}  // namespace fc::analytics
