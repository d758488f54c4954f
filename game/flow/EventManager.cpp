#include "game/flow/EventManager.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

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

namespace {
fc::Callbacks<>& ListOf(EventManager::EventType eventType, RunState& state) {
    using Type = EventManager::EventType;
    EventManager::Lists& lists = state.Get<EventManager::Lists>();
    switch (eventType) {
        case Type::Started: return lists.started;
        case Type::Completed: return lists.completed;
        case Type::Failed: return lists.failed;
        case Type::Ended: return lists.ended;
        case Type::SceneLoaded: break;
    }
    return lists.sceneLoaded;
}
}  // namespace

fc::Callbacks<>& EventManager::Action(EventType eventType, fc::World& world) {
    return ListOf(eventType, RunState::Of(world));
}

fc::Callbacks<>* EventManager::Action(EventType eventType) {
    RunState* state = RunState::Current();
    return state ? &ListOf(eventType, *state) : nullptr;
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

void EventManager::Trigger(EventType eventType) {
    // Raise runs the list as it stood at this moment; changes made by the callbacks show next time.
    if (fc::Callbacks<>* list = Action(eventType)) list->Raise();
    fc::Log::Main().Info(Message(eventType));
    if (eventType == EventType::Completed || eventType == EventType::Failed) {
        OnEnded.Raise();
        fc::Log::Main().Info(Message(EventType::Ended));
    }
}
