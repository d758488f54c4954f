#pragma once
// Plays its object's sound when a fruit enters the object's trigger volume: pickups, jump pads,
// water, the finish line. A gate's pop rises with a multiplication and falls with a subtraction.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace Sound {

class SoundOnTrigger final : public fc::Component {
    FC_COMPONENT(SoundOnTrigger)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnTriggerEntry(fc::Collider& other) override;

    // The pitch of a gate's pop for its operation and value (1 when the object is no gate).
    float GatePitch() const;

private:
    std::string tag = "Player";
    bool once = false;         // only the first entry sounds (a finish line, a gate)
    bool pitchByGate = false;  // the pitch follows the gate on the same object
    bool _played = false;
};

}  // namespace Sound
