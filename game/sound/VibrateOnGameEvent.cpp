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

void VibrateOnGameEvent::OnEnable() {
    EventManager::Action(eventType, GetWorld()).Add(this, &VibrateOnGameEvent::Heard);
}

void VibrateOnGameEvent::OnDisable() {
    EventManager::Action(eventType, GetWorld()).Remove(this, &VibrateOnGameEvent::Heard);
}

void VibrateOnGameEvent::Heard() {
    ++_buzzes;
    GetWorld().GetInput().Vibrate(milliseconds);
}

}  // namespace Sound
