#include "game/characters/CharacterBodyMotion.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/GameCharacter.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterBodyMotion);

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kLandRecovery = 6.0f;  // per second
}  // namespace

void CharacterBodyMotion::Fields(fc::FieldVisitor& v) {
    v.Field("runBobHeight", runBobHeight);
    v.Field("runSquash", runSquash);
    v.Field("stepsPerSecond", stepsPerSecond);
    v.Field("runLean", runLean);
    v.Field("breath", breath);
    v.Field("airStretch", airStretch);
    v.Field("landSquash", landSquash);
}

void CharacterBodyMotion::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_pose", _pose);
    v.Field("_phase", _phase);
    v.Field("_land", _land);
}

// Fruits of one crowd start their steps at different moments so they do not bob in step.
void CharacterBodyMotion::OnFirstFrame() {
    _character = GetComponentInParent<GameCharacter>();
    _phase = static_cast<float>(GetWorld().NextSerial() % 97) / 97.0f;
}

CharacterBodyMotion::Pose CharacterBodyMotion::PoseNow() const {
    const GameCharacter* c = _character.Get();
    if (!c) return Pose::Stand;
    const GroundChecker* checker = c->Checker();
    const bool grounded = !checker || checker->IsGrounded();
    if (c->Jumping() || !grounded) return Pose::Air;
    return c->Running() ? Pose::Run : Pose::Stand;
}

void CharacterBodyMotion::OnFrame() {
    const float dt = GetTime().deltaTime;
    const Pose pose = PoseNow();
    if (_pose == Pose::Air && pose != Pose::Air) _land = 1;
    _pose = pose;
    _land = std::fmax(0.0f, _land - dt * kLandRecovery);

    float lift = 0, stretch = 0, lean = 0;
    switch (pose) {
        case Pose::Run: {
            _phase = std::fmod(_phase + dt * stepsPerSecond, 1.0f);
            const float s = std::sin(_phase * kTwoPi);
            lift = runBobHeight * std::fabs(s);
            stretch = runSquash * (std::fabs(s) * 2 - 1);  // tall in the air, squashed at each step
            lean = runLean;
            break;
        }
        case Pose::Stand:
            _phase = std::fmod(_phase + dt * 0.6f, 1.0f);
            stretch = breath * std::sin(_phase * kTwoPi);
            break;
        case Pose::Air: stretch = airStretch; break;
    }
    stretch -= landSquash * _land;
    const float wide = 1.0f / std::sqrt(std::fmax(0.2f, 1.0f + stretch));
    fc::Transform& t = GetTransform();
    t.SetLocalPosition({0, lift, 0});
    t.SetLocalScale({wide, 1.0f + stretch, wide});
    t.SetLocalRotation(fc::Quat::Euler(lean, 0, 0));
}

}  // namespace Characters
