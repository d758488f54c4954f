#pragma once
// Plays its object's sound when a game event is raised: the finish fanfare on completed, the
// sad trombone on failed, the blender's whirr when the level is won.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "game/flow/EventManager.h"

namespace Sound {

class SoundOnGameEvent final : public fc::Component {
    FC_COMPONENT(SoundOnGameEvent)
public:
    void Fields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Heard();
    fc::Callbacks<>* List() const;

    EventManager::EventType eventType = EventManager::EventType::Completed;
    float delay = 0;  // seconds of real time after the event
};

}  // namespace Sound

FC_ENUM_NAMES(EventManager::EventType, {"Started", 0}, {"Completed", 1}, {"Failed", 2}, {"Ended", 3},
              {"SceneLoaded", 4});
