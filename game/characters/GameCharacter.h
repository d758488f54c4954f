#pragma once
// One runner of the crowd: alive or dead, ally, stranger or enemy, its weight and juice colour,
// its run and stop animation driven by its own ground contact, three kinds of jump, the fall off
// the track, the sideways look and its death.
#include "engine/base/Callbacks.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterState.h"
#include "game/characters/CharacterType.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/ICollectible.h"
#include "game/characters/IKillable.h"

namespace Characters {

class GameCharacter : public fc::Component, public IKillable, public ICollectible {
    FC_COMPONENT(GameCharacter)

public:
    static constexpr float kHopHeight = 3.5f;
    static constexpr float kTargetJumpHeight = 6.0f;
    static constexpr float kJumpDuration = 1.0f;
    static constexpr float kFallImpulse = -20.0f;
    static constexpr float kDelayedDestroySeconds = 1.0f;

    fc::Callbacks<CharacterType> OnCharacterTypeChanged;
    // Raised after every state assignment, also when the state did not change.
    fc::Callbacks<CharacterState> OnCharacterStateChanged;
    fc::Callbacks<GameCharacter*> OnDie;
    fc::Callbacks<fc::Transform*> OnJoinGroup;

    bool IsAlive() const { return characterState == CharacterState::Alive; }
    fc::Color MainColor() const { return mainColor; }
    float Weight() const { return weight; }
    int PositionIndex() const { return positionIndex; }
    void SetPositionIndex(int i) { positionIndex = i; }

    CharacterType Type() const { return characterType; }
    CharacterState State() const { return characterState; }
    bool Killable() const { return killable; }
    bool StartedRunning() const { return startedRunning; }
    bool Running() const { return running; }
    bool Jumping() const { return jumping; }
    fc::Rigidbody* Body() const { return rigidbody.Get(); }
    CharacterAnimator* Animator() const { return animator.Get(); }
    GroundChecker* Checker() const { return groundChecker.Get(); }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void Kill() override;
    void Collect() override;
    virtual void JoinGroup(fc::Transform* parent);
    virtual void SetAlive(bool isAlive);
    virtual void Run();
    virtual void StopRunning();
    // Hop in place.
    virtual void JumpTransform();
    // Physics jump: flies through everything under gravity.
    virtual void JumpRigidbody();
    // Turns to look toward the side of the steering input; back ahead at 0.
    virtual void Rotate(float rate);

    void SetKillable(bool value) { killable = value; }
    void StartRunning() { startedRunning = true; }
    // Jump onto a world point, then stop running.
    void JumpToTarget(fc::Vec3 target);
    // Falls off the track under physics: out of its crowd at once, and gone once it has fallen out
    // of sight (destroyed, not killed: no death effects). False when it was jumping or falling
    // already, and so did not fall now.
    bool ActivateRigidbody();
    bool Falling() const;
    void DelayedDestroy();

    // The look target for a steering input: MaxLookAtAngle x rate x 10, within +-MaxLookAtAngle.
    static float LookAngle(float rate, float maxLookAtAngle);

private:
    void SetCharacterType(CharacterType type);
    void SetCharacterState(CharacterState state);
    void FireTrigger(void (CharacterAnimator::*fire)());
    void SetColliderTrigger();

    fc::Color mainColor = fc::Color::White();
    float weight = 0.25f;
    float groundedTimer = 0;
    CharacterType characterType = CharacterType::Ally;
    CharacterState characterState = CharacterState::Alive;
    fc::Ref<fc::Rigidbody> rigidbody;
    fc::Ref<CharacterAnimator> animator;
    fc::Ref<GroundChecker> groundChecker;
    float yRotation = 0;
    bool killable = false;
    bool startedRunning = false;
    bool running = false;
    bool jumping = false;
    int positionIndex = 0;
};

}  // namespace Characters
