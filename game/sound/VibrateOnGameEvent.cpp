#include "game/sound/VibrateOnGameEvent.h"

#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Sound {

FC_REGISTER_COMPONENT(VibrateOnGameEvent);

void VibrateOnGameEvent::Fields(fc::FieldVisitor& v) {
    v.Field("eventType", eventType);
    v.Field("milliseconds", milliseconds);
}

void VibrateOnGameEvent::RuntimeFields(fc::FieldVisitor& v) { v.Field("_buzzes", _buzzes); }

fc::Callbacks<>& VibrateOnGameEvent::List() const {
    switch (eventType) {
        case EventManager::EventType::Started: return EventManager::OnStarted;
        case EventManager::EventType::Completed: return EventManager::OnCompleted;
        case EventManager::EventType::Failed: return EventManager::OnFailed;
        case EventManager::EventType::Ended: return EventManager::OnEnded;
        case EventManager::EventType::SceneLoaded: break;
    }
    return EventManager::OnSceneLoaded;
}

void VibrateOnGameEvent::OnEnable() { List().Add(this, &VibrateOnGameEvent::Heard); }

void VibrateOnGameEvent::OnDisable() { List().Remove(this, &VibrateOnGameEvent::Heard); }

void VibrateOnGameEvent::Heard() {
    ++_buzzes;
    GetWorld().GetInput().Vibrate(milliseconds);
}

}  // namespace Sound
