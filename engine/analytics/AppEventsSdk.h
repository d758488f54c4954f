#pragma once
// Our layer for the social-network app-events service, recorded as JSON lines to
// app-events.jsonl. Initialisation finishes at the first Update() after Init(), a frame later,
// the way the service answers asynchronously; the owner pumps Update() once per frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/EventRecorder.h"

namespace fc::analytics {

class AppEventsSdk {
public:
    static constexpr const char* FILE_NAME = "app-events.jsonl";
    using InitCompleteFn = std::function<void()>;
    using HideGameFn = std::function<void(bool isGameShown)>;

    explicit AppEventsSdk(AnalyticsSettings settings = {}, std::shared_ptr<EventRecorder> recorder = nullptr);

    static AppEventsSdk& Main();
    // Forgets the initialisation and the callbacks; records per the new settings.
    void Reset(AnalyticsSettings settings, std::shared_ptr<EventRecorder> recorder = nullptr);

    // `onInitComplete` runs when initialisation ends, whether it worked or not (see IsInitialized).
    void Init(InitCompleteFn onInitComplete, HideGameFn onHideGame);
    bool IsInitialized() const { return _initialized; }
    void ActivateApp();
    void LogAppEvent(const std::string& name, float valueToSum);

    void Update();  // once per frame

    // The service's own screens cover the game (hide callback with false) and leave it (true).
    void CoverGame();
    void UncoverGame();

private:
    void Record(const std::string& event, const nlohmann::json& fields);
    bool Ready(const std::string& what);

    AnalyticsSettings _settings;
    std::shared_ptr<EventRecorder> _recorder;
    InitCompleteFn _onInitComplete;
    HideGameFn _onHideGame;
    bool _initPending = false;
    bool _initialized = false;
};

}  // namespace fc::analytics
