#pragma once
// Touch feedback for a moment of the level: a buzz when a game event is raised (the finish on
// completed), where the phone can buzz.
#include "engine/scene/Component.h"
#include "game/flow/EventManager.h"
#include "game/sound/SoundOnGameEvent.h"  // the event types' names

namespace Sound {

class VibrateOnGameEvent final : public fc::Component {
    FC_COMPONENT(VibrateOnGameEvent)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    int Buzzes() const { return _buzzes; }

private:
    void Heard();

    EventManager::EventType eventType = EventManager::EventType::Completed;
    int milliseconds = 120;
    int _buzzes = 0;  // times this one asked a buzz
};

}  // namespace Sound
