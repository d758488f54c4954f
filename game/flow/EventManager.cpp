/*
 * Maps each event type to one static callback list, raises it and logs the event in a colour of
 * its own. Trigger is the central path: it picks the list through Action, runs the callbacks and
 * then writes the line built by Message. Completed and Failed continue with a second round for
 * Ended.
 */
#include "game/flow/EventManager.h"

#include "engine/base/Log.h"

fc::Callbacks<> EventManager::OnStarted;
fc::Callbacks<> EventManager::OnCompleted;
fc::Callbacks<> EventManager::OnFailed;
fc::Callbacks<> EventManager::OnEnded;
fc::Callbacks<> EventManager::OnSceneLoaded;

namespace {

std::string TypeName(EventManager::EventType type) {
    switch (type) {
        case EventManager::EventType::Started: return "Started";
        case EventManager::EventType::Completed: return "Completed";
        case EventManager::EventType::Failed: return "Failed";
        case EventManager::EventType::Ended: return "Ended";
        case EventManager::EventType::SceneLoaded: return "SceneLoaded";
    }
    // Reached by a number cast to the enum without a matching name: 7 is logged as "7".
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace

// A reference must refer to some list, so a value outside the enum shares OnSceneLoaded with
// SceneLoaded.
fc::Callbacks<>& EventManager::Action(EventType eventType) {
    switch (eventType) {
        case EventType::Started: return OnStarted;
        case EventType::Completed: return OnCompleted;
        case EventType::Failed: return OnFailed;
        case EventType::Ended: return OnEnded;
        case EventType::SceneLoaded: break;
    }
    return OnSceneLoaded;
}

std::string EventManager::Message(EventType eventType) {
    // This first format serves SceneLoaded and values outside the enum; the other types replace it
    // below.
    const char* format = "[EventManager] <color=#FF00FF>{0}</color>";
    switch (eventType) {
        case EventType::Started: format = "[EventManager] <color=#00FF00>{0}</color>"; break;
        case EventType::Completed: format = "[EventManager] <color=#00FFFF>{0}</color>"; break;
        case EventType::Failed: format = "[EventManager] <color=#FFA500>{0}</color>"; break;
        case EventType::Ended: format = "[EventManager] <color=#FFFFFF>{0}</color>"; break;
        case EventType::SceneLoaded: break;
    }
    return fc::Format(format, {TypeName(eventType)});
}

// The log line follows the callbacks, so if a callback triggers another event, that event's line
// appears first.
void EventManager::Trigger(EventType eventType) {
    // Raise runs the list as it stood at this moment; changes made by the callbacks show next time.
    Action(eventType).Raise();
    fc::Log::Main().Info(Message(eventType));
    // Completed gives the order OnCompleted, its log line, OnEnded, its log line. A caller that
    // also triggers Ended would run the OnEnded listeners twice.
    if (eventType == EventType::Completed || eventType == EventType::Failed) {
        OnEnded.Raise();
        fc::Log::Main().Info(Message(EventType::Ended));
    }
}
