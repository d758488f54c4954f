#pragma once
// The body of a character (its drawn child) bobs and squashes while it runs, breathes while it
// stands, stretches in the air and squashes on landing (a springy squash, a
// rebound and a little hop, as strong as the jump was long), so the crowd's motion reads at a glance.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Characters {

class GameCharacter;

class CharacterBodyMotion : public fc::Component {
    FC_COMPONENT(CharacterBodyMotion)

public:
    enum class Pose { Stand, Run, Air };

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Pose CurrentPose() const { return _pose; }

private:
    Pose PoseNow() const;

    float runBobHeight = 0.14f;  // of the body's height
    float runSquash = 0.12f;
    float stepsPerSecond = 3.2f;
    float runLean = 8;  // degrees forward
    float breath = 0.035f;
    float airStretch = 0.16f;
    float landSquash = 0.3f;
    float landBounce = 0.08f;  // the hop of the rebound after the squash, of the body's height
    float fullLandAir = 0.4f;  // seconds in the air that earn the whole squash

    fc::Ref<GameCharacter> _character;
    Pose _pose = Pose::Stand;
    float _phase = 0;
    float _air = 0;      // seconds in the air so far
    float _land = 0;     // strength of the last landing: 1 after a real jump, little after a stumble
    float _landAge = 0;  // seconds since that touch-down
    float _squash = 0;   // the landing's part of the body's stretch this frame (below 0: squashed)
};

}  // namespace Characters

FC_ENUM_NAMES(Characters::CharacterBodyMotion::Pose, {"Stand", 0}, {"Run", 1}, {"Air", 2});
