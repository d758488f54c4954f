#include "game/characters/GameCharacter.h"

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CrowdCarrier.h"
#include "game/characters/GameCharacterEssentialComponents.h"
#include "game/characters/GroundChecker.h"
#include "game/characters/ICharacterCrowd.h"
#include "game/core/CustomLogger.h"
#include "game/flow/Settings.h"

namespace Characters {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(GameCharacter);

namespace {

// This and the next two values stand in when there are no player settings.
constexpr float kDefaultGroundCheckTime = 0.1f;
constexpr float kDefaultMaxLookAtAngle = 110.0f;
const fc::Vec3 kDefaultJumpForce{0, 15, 15};

float GroundCheckTime() {
    PlayerSettings* s = Settings::Player();
    return s ? s->GroundCheckTime() : kDefaultGroundCheckTime;
}

// Normalised interpolation along the shorter way round.
fc::Quat Nlerp(fc::Quat a, fc::Quat b, float t) {
    // q and -q are the same rotation, so on a negative dot product the flipped b is the nearer
    // one.
    if (fc::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return fc::Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

}  // namespace

const char* CharacterTypeName(CharacterType type) {
    switch (type) {
        case CharacterType::Ally: return "Ally";
        case CharacterType::Stranger: return "Stranger";
        case CharacterType::Enemy: return "Enemy";
    }
    // Reached only by a number outside the enum, such as one cast from an int.
    return "Ally";
}

void GameCharacter::Fields(fc::FieldVisitor& v) {
    v.Field("mainColor", mainColor);
    v.Field("weight", weight);
}

void GameCharacter::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("groundedTimer", groundedTimer);
    v.Field("characterType", characterType);
    v.Field("characterState", characterState);
    v.Field("rigidbody", rigidbody);
    v.Field("animator", animator);
    v.Field("groundChecker", groundChecker);
    v.Field("yRotation", yRotation);
    v.Field("killable", killable);
    v.Field("startedRunning", startedRunning);
    v.Field("running", running);
    v.Field("jumping", jumping);
    v.Field("positionIndex", positionIndex);
}

void GameCharacter::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::Rigidbody>()) o.AddComponent<fc::Rigidbody>();
    if (!o.GetComponent<GameCharacterEssentialComponents>()) o.AddComponent<GameCharacterEssentialComponents>();
    if (!o.GetComponent<CharacterAnimator>()) o.AddComponent<CharacterAnimator>();
}

void GameCharacter::OnCreate() { rigidbody = GetComponent<fc::Rigidbody>(); }

// Puts the body back in kinematic mode and the state back to Alive on every enable, so a reused
// character starts over. The Alive event is raised even if it already was alive.
void GameCharacter::OnEnable() {
    if (fc::Rigidbody* body = rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        body->SetSleepThreshold(0);
    }
    killable = true;
    SetCharacterState(CharacterState::Alive);
}

void GameCharacter::OnDisable() {}

void GameCharacter::OnFirstFrame() {
    // The animator is first known here; FireTrigger ignores any trigger sent before.
    animator = GetComponent<CharacterAnimator>();
    groundChecker = GetComponentInChildren<GroundChecker>();
    if (!groundChecker) CustomLogger::LogWarning(this, "No ground checker parented to this object");
    groundedTimer = GroundCheckTime();
    // The place in the tree decides the side: below a CrowdCarrier it is an ally, anywhere else a
    // stranger.
    SetCharacterType(GetComponentInParent<CrowdCarrier>() ? CharacterType::Ally : CharacterType::Stranger);
}

// Once the run has begun, the run animation follows the ground contact: a fruit that leaves the
// ground stops running and starts again by itself when it lands.
void GameCharacter::OnFrame() {
    GroundChecker* checker = groundChecker.Get();
    if (!IsAlive() || !checker) return;
    const bool grounded = checker->IsGrounded();
    if (CharacterAnimator* a = animator.Get()) a->SetGrounded(grounded);
    // The running flag remembers the last trigger sent from here, so each contact change fires
    // once: ground, ground, air, air, ground gives Run, StopRunning, Run.
    if (!startedRunning || jumping) return;
    if (grounded && !running) {
        running = true;
        FireTrigger(&CharacterAnimator::Run);
    } else if (!grounded && running) {
        running = false;
        FireTrigger(&CharacterAnimator::StopRunning);
    }
}

// The order matters. The state is set first, so a listener that calls Kill again returns at the
// check; both events are raised while the object still exists, and Destroy comes last. The
// killable flag is not consulted, so a caller that honours it has to ask Killable() beforehand.
void GameCharacter::Kill() {
    if (!IsAlive()) return;
    SetCharacterState(CharacterState::Dead);
    OnDie.Raise(this);
    GetWorld().Destroy(&GetSceneObject());
}

void GameCharacter::Collect() {
    // Allies and enemies are left as they are, so collecting twice changes nothing.
    if (characterType != CharacterType::Stranger) return;
    SetCharacterType(CharacterType::Ally);
    Run();
}

// Listeners of OnJoinGroup run while the character still hangs under its old parent, but is
// already an ally. Recruit comes after the move, so the crowd finds it in its new place. A null
// parent detaches it and recruits it nowhere.
void GameCharacter::JoinGroup(fc::Transform* parent) {
    Collect();
    OnJoinGroup.Raise(parent);
    GetTransform().SetParent(parent, true);
    // A recruit belongs to the crowd it was brought into, not only to its place in the tree.
    if (parent)
        if (ICharacterCrowd* crowd = parent->GetSceneObject().GetComponentInParent<ICharacterCrowd>())
            crowd->Recruit(*this);
}

// Changes only the state: unlike Kill, false neither raises OnDie nor destroys the object, yet
// state listeners such as CharacterExploder still react.
void GameCharacter::SetAlive(bool isAlive) {
    groundedTimer = GroundCheckTime();
    SetCharacterState(isAlive ? CharacterState::Alive : CharacterState::Dead);
}

// Fires the animation only; the startedRunning and running flags that steer OnFrame stay
// untouched.
void GameCharacter::Run() {
    if (IsAlive()) FireTrigger(&CharacterAnimator::Run);
}

void GameCharacter::StopRunning() {
    if (IsAlive()) FireTrigger(&CharacterAnimator::StopRunning);
}

// The hop is in local space and ends at the local position it began from, so the fruit keeps its
// slot while the crowd moves on.
void GameCharacter::JumpTransform() {
    if (!IsAlive()) return;
    jumping = true;
    FireTrigger(&CharacterAnimator::Jump);
    fc::Transform& t = GetTransform();
    // The tween outlasts this call by a second, in which the fruit may be destroyed; the callback
    // therefore holds a Ref and checks it.
    fc::Ref<GameCharacter> self(this);
    fc::tween::LocalJump(t, t.LocalPosition(), kHopHeight, 1, kJumpDuration, false)
        .SetEase(fc::Ease::InQuad)
        .OnComplete([self] {
            if (GameCharacter* c = self.Get()) c->jumping = false;
        });
}

// The target is a world point, so the landing place does not travel with the parent as in
// JumpTransform.
void GameCharacter::JumpToTarget(fc::Vec3 target) {
    if (!IsAlive()) return;
    jumping = true;
    FireTrigger(&CharacterAnimator::Jump);
    fc::Ref<GameCharacter> self(this);
    fc::tween::Jump(GetTransform(), target, kTargetJumpHeight, 1, kJumpDuration, false)
        .SetEase(fc::Ease::InQuad)
        .OnComplete([self] {
            if (GameCharacter* c = self.Get()) {
                // Fired directly, not through StopRunning(), so it is not held back by the alive
                // check.
                c->FireTrigger(&CharacterAnimator::StopRunning);
                c->jumping = false;
            }
        });
}

void GameCharacter::SetColliderTrigger() {
    if (auto* collider = GetComponent<fc::Collider>()) collider->SetIsTrigger(true);
}

void GameCharacter::JumpRigidbody() {
    if (!IsAlive()) return;
    PlayerSettings* s = Settings::Player();
    if (fc::Rigidbody* body = rigidbody.Get()) {
        // A kinematic body ignores forces, so this has to come before AddForce.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->AddForce(s ? s->JumpForce() : kDefaultJumpForce, fc::ForceMode::Impulse);
    }
    SetColliderTrigger();
}

bool GameCharacter::Falling() const {
    const fc::Rigidbody* body = rigidbody.Get();
    return body && body->UseGravity();
}

bool GameCharacter::ActivateRigidbody() {
    fc::Rigidbody* body = rigidbody.Get();
    if (jumping || Falling()) return false;
    ICharacterCrowd* crowd = GetSceneObject().GetComponentInParent<ICharacterCrowd>();
    GetTransform().SetParent(nullptr, true);
    if (crowd) crowd->Release(*this);
    DelayedDestroy();
    if (body) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
    SetColliderTrigger();
    if (body) body->AddForce({0, kFallImpulse, 0}, fc::ForceMode::Impulse);
    if (GroundChecker* checker = groundChecker.Get()) checker->SetEnabled(false);
    return true;
}

// Leaves the state alone and raises no event. If the object is gone before the delay ends, the Ref
// is empty and nothing happens.
void GameCharacter::DelayedDestroy() {
    fc::Ref<fc::SceneObject> self(&GetSceneObject());
    fc::tween::DelayedCall(
        kDelayedDestroySeconds,
        [self] {
            if (fc::SceneObject* o = self.Get()) o->GetWorld().Destroy(o);
        },
        false);
}

// With a maximum of 110, a rate of 0.05 gives 55 and 0.1 gives the full 110; 0.3 would be 330 and
// is held at 110. Negative rates mirror this.
float GameCharacter::LookAngle(float rate, float maxLookAtAngle) {
    return fc::Clamp(maxLookAtAngle * rate * 10.0f, -maxLookAtAngle, maxLookAtAngle);
}

void GameCharacter::Rotate(float rate) {
    PlayerSettings* s = Settings::Player();
    // Holds the target angle, not the one currently shown.
    yRotation = LookAngle(rate, s ? s->MaxLookAtAngle() : kDefaultMaxLookAtAngle);
    fc::Transform& t = GetTransform();
    // The share of the remaining turn made this frame: 0.02 s gives 0.2. From 0.1 s up the clamp
    // lands exactly on the target instead of passing it.
    const float factor = fc::Clamp01(GetTime().deltaTime * 10.0f);
    t.SetLocalRotation(Nlerp(t.LocalRotation(), fc::Quat::Euler(0, yRotation, 0), factor));
}

void GameCharacter::SetCharacterType(CharacterType type) {
    characterType = type;
    fc::SceneObject& o = GetSceneObject();
    // Appended to the current name, so a recruited stranger ends in "(Stranger)(Ally)".
    o.SetName(o.Name() + "(" + CharacterTypeName(type) + ")");
    const int layer = fc::LayerMask::NameToLayer(CharacterTypeName(type));
    // A negative number means no layer has that name; the object then keeps its old layer, and the
    // event is still raised.
    if (layer >= 0)
        o.SetLayer(layer);
    else
        CustomLogger::LogError(this, std::string("Missing physics layer: ") + CharacterTypeName(type));
    OnCharacterTypeChanged.Raise(type);
}

void GameCharacter::SetCharacterState(CharacterState state) {
    characterState = state;
    OnCharacterStateChanged.Raise(state);
}

// Takes the trigger as a member pointer, so the check for an absent animator is in one place.
void GameCharacter::FireTrigger(void (CharacterAnimator::*fire)()) {
    if (CharacterAnimator* a = animator.Get()) (a->*fire)();
}

}  // namespace Characters
