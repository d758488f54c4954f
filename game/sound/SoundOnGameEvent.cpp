#include "game/sound/SoundOnGameEvent.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/sched/SchedulerSystem.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundOnGameEvent);

void SoundOnGameEvent::Fields(fc::FieldVisitor& v) {
    v.Field("eventType", eventType);
    v.Field("delay", delay);
}

void SoundOnGameEvent::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::audio::AudioSource>()) o.AddComponent<fc::audio::AudioSource>();
}

fc::Callbacks<>* SoundOnGameEvent::List() const {
    // A value without a name hears nothing.
    switch (eventType) {
        case EventManager::EventType::Started:
        case EventManager::EventType::Completed:
        case EventManager::EventType::Failed:
        case EventManager::EventType::Ended:
        case EventManager::EventType::SceneLoaded: return &EventManager::Action(eventType, GetWorld());
    }
    return nullptr;
}

void SoundOnGameEvent::OnEnable() {
    if (auto* list = List()) list->Add(this, &SoundOnGameEvent::Heard);
}

// The list is looked up again here, so eventType must stay the same while the component is
// enabled; otherwise the handler would be removed from the wrong list.
void SoundOnGameEvent::OnDisable() {
    if (auto* list = List()) list->Remove(this, &SoundOnGameEvent::Heard);
}

void SoundOnGameEvent::Heard() {
    auto* source = GetComponent<fc::audio::AudioSource>();
    if (!source) return;
    // Zero and negative delays both play at once, without the scheduler.
    if (delay <= 0) {
        source->Play();
        return;
    }
    // Held as a Ref and tested when the wait ends, because the source may be gone by then.
    fc::Ref<fc::audio::AudioSource> later(source);
    if (auto* routines = fc::SchedulerSystem::Current())
        routines->After(
            delay,
            [later] {
                if (later) later->Play();
            },
            fc::OwnerOf(GetSceneObject()), fc::RoutineChannel::Slow);
}

}  // namespace Sound
