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
constexpr float kLandDamping = 7.5f;  // per second
constexpr float kLandWobble = 3.2f;   // squash-stretch cycles per second
constexpr float kLandLength = 0.45f;  // seconds until the body is itself again
}  // namespace

void CharacterBodyMotion::Fields(fc::FieldVisitor& v) {
    v.Field("runBobHeight", runBobHeight);
    v.Field("runSquash", runSquash);
    v.Field("stepsPerSecond", stepsPerSecond);
    v.Field("runLean", runLean);
    v.Field("breath", breath);
    v.Field("airStretch", airStretch);
    v.Field("landSquash", landSquash);
    v.Field("landBounce", landBounce);
    v.Field("fullLandAir", fullLandAir);
}

void CharacterBodyMotion::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_pose", _pose);
    v.Field("_phase", _phase);
    v.Field("_air", _air);
    v.Field("_land", _land);
    v.Field("_landAge", _landAge);
    v.Field("_squash", _squash);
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
    // A character without a ground checker counts as grounded, or it would stay in the air pose
    // for good.
    const bool grounded = !checker || checker->IsGrounded();
    // Jumping is tested as well, so the air pose starts even while the checker still reports
    // ground.
    if (c->Jumping() || !grounded) return Pose::Air;
    return c->Running() ? Pose::Run : Pose::Stand;
}

void CharacterBodyMotion::OnFrame() {
    const float dt = GetTime().deltaTime;
    const Pose pose = PoseNow();
    if (pose == Pose::Air) {
        _air += dt;
    } else if (_pose == Pose::Air) {
        // A flicker of the ground probe is no landing; a jump of a moment is a small one.
        _land = fullLandAir > 0 ? std::fmin(1.0f, _air / fullLandAir) : 1.0f;
        _landAge = 0;
        _air = 0;
    }
    _pose = pose;
    float bounce = 0;
    _squash = 0;
    if (_land > 0) {
        // Squashed at the touch-down, springing back through a stretch and a little hop.
        const float wave = std::cos(_landAge * kLandWobble * kTwoPi) * std::exp(-_landAge * kLandDamping);
        _squash = -landSquash * _land * wave;
        bounce = landBounce * _land * std::fmax(0.0f, -wave);
        _landAge += dt;
        if (_landAge >= kLandLength) _land = 0;
    }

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
    stretch += _squash;
    lift += bounce;
    const float wide = 1.0f / std::sqrt(std::fmax(0.2f, 1.0f + stretch));
    fc::Transform& t = GetTransform();
    t.SetLocalPosition({0, lift, 0});
    t.SetLocalScale({wide, 1.0f + stretch, wide});
    t.SetLocalRotation(fc::Quat::Euler(lean, 0, 0));
}

}  // namespace Characters
