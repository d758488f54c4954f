/*
 * Turns horizontal input into a sideways shift of the reference transform and passes run, stop,
 * jump and turn on to the subscribed characters. StartMoving and StopMoving switch canMove, which
 * gates steering, running and jumping. On each frame OnFrame measures the crowd's edges and works
 * out the band in clamp, and OnHorizontalInput keeps the reference inside it. A wider crowd
 * therefore gets less room to move.
 */
#include "game/crowd/PlayerCharacterGroupController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/crowd/PlayerCharacterGroupEncapsulation.h"
#include "game/flow/Settings.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(PlayerCharacterGroupController);
FC_UI_ACTION(PlayerCharacterGroupController, StartMoving);
FC_UI_ACTION(PlayerCharacterGroupController, StopMoving);
FC_UI_ACTION(PlayerCharacterGroupController, Run);
FC_UI_ACTION(PlayerCharacterGroupController, Jump);
FC_UI_ACTION(PlayerCharacterGroupController, StopRunning);

namespace {
constexpr float kDefaultSensitivity = 0.3f;
constexpr float kDefaultMaxClamp = 3.2f;
}  // namespace

void PlayerCharacterGroupController::Fields(fc::FieldVisitor& v) {
    v.Field("extentsLeft", extentsLeft);
    v.Field("extentsRight", extentsRight);
    v.Field("positionReference", positionReference);
    v.Field("fruitGroup", fruitGroup);
}

void PlayerCharacterGroupController::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("canMove", canMove);
    v.Field("addedLocalX", addedLocalX);
    v.Field("encapsulation", encapsulation);
    v.Field("distanceFromLeftEdge", distanceFromLeftEdge);
    v.Field("distanceFromRightEdge", distanceFromRightEdge);
    v.Field("clamp", clamp);
    v.Field("targetLocalPos", targetLocalPos);
}

void PlayerCharacterGroupController::OnCreate() {
    // This may still be empty here, as the group adds the encapsulation as a companion; OnFrame
    // looks again until it finds one.
    encapsulation = GetComponent<PlayerCharacterGroupEncapsulation>();
    if (fc::Transform* reference = positionReference.Get()) targetLocalPos = reference->LocalPosition();
}

void PlayerCharacterGroupController::StartMoving() {
    // Set before the callback is raised, so a listener that calls Run or Jump in response is not
    // turned away.
    canMove = true;
    OnRun.Raise();
}

void PlayerCharacterGroupController::StopMoving() {
    canMove = false;
    OnStopRunning.Raise();
}

void PlayerCharacterGroupController::Run() {
    if (canMove) OnRun.Raise();
}

void PlayerCharacterGroupController::Jump() {
    if (canMove) OnJump.Raise();
}

// Not gated by canMove, unlike Run and Jump, so the crowd can be told to stop running even when it
// may not move.
void PlayerCharacterGroupController::StopRunning() { OnStopRunning.Raise(); }

// Unlike the fruit group's steering, the step is a speed: it is scaled by the frame time.
void PlayerCharacterGroupController::OnHorizontalInput(float val) {
    if (!canMove) return;
    PlayerSettings* settings = Settings::Player();
    const float sensitivity = settings ? settings->Sensitivity() : kDefaultSensitivity;
    // With sensitivity 0.3, full input and a frame of 0.02 s, the step is 0.02 * 30 = 0.6 units.
    addedLocalX = GetTime().deltaTime * (sensitivity * 100 * val);
    if (fc::Transform* reference = positionReference.Get()) {
        const fc::Vec3 p = reference->LocalPosition();
        // Only x changes. In a band of -2.2 to 2.2, a reference at 2.0 with a step of 0.6 would
        // reach 2.6 and is held at 2.2.
        targetLocalPos = {fc::Clamp(p.x + addedLocalX, clamp.x, clamp.y), p.y, p.z};
        reference->SetLocalPosition(targetLocalPos);
    }
    // Raised even when the reference is held at the edge or missing, so the characters still turn
    // with the input.
    OnRotate.Raise(val);
}

// With the markers beside the group under one parent, edges e units either side of the group's
// origin give the band [e - MaxClamp, MaxClamp - e]. Without markers the band keeps its last value.
void PlayerCharacterGroupController::OnFrame() {
    if (!encapsulation) encapsulation = GetComponent<PlayerCharacterGroupEncapsulation>();  // added after it
    PlayerCharacterGroupEncapsulation* shape = encapsulation.Get();
    fc::Transform* group = fruitGroup.Get();
    if (!shape || !group) return;
    PlayerSettings* settings = Settings::Player();
    // Read on each frame, so a changed setting takes effect at once; the default applies only
    // without settings.
    const float maxClamp = settings ? settings->MaxClamp() : kDefaultMaxClamp;
    if (fc::Transform* left = extentsLeft.Get()) {
        // The marker is placed in world space first, because the local position read next must
        // already be that of the current edge.
        left->SetPosition(shape->Left());
        distanceFromLeftEdge = group->LocalPosition() - left->LocalPosition();
        // Each side is worked out alone. With a limit of 3.2, a left edge 1.5 units out and a
        // right edge 0.5 out give a band from -1.7 to 2.7, so the side that sticks out further has
        // less room.
        clamp.x = distanceFromLeftEdge.x - maxClamp;
    }
    if (fc::Transform* right = extentsRight.Get()) {
        right->SetPosition(shape->Right());
        // Subtracted the other way round from the left side, so both distances are positive when
        // the edges lie on their own sides of the group.
        distanceFromRightEdge = right->LocalPosition() - group->LocalPosition();
        clamp.y = maxClamp - distanceFromRightEdge.x;
    }
}

}  // namespace Player::Group
