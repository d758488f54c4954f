#pragma once
// The body of a character (its drawn child) bobs and squashes while it runs, breathes while it
// stands, stretches in the air and squashes on landing, so the crowd's motion reads at a glance.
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
    float landSquash = 0.25f;

    fc::Ref<GameCharacter> _character;
    Pose _pose = Pose::Stand;
    float _phase = 0;
    float _land = 0;  // what is left of the landing squash, 1 at touch-down
};

}  // namespace Characters

FC_ENUM_NAMES(Characters::CharacterBodyMotion::Pose, {"Stand", 0}, {"Run", 1}, {"Air", 2});
