#pragma once
// Steers the character group: raises run, stop, jump and turn to every member, moves the sideways
// target by the input scaled with the frame time, and keeps that target within the band that
// holds the crowd's edges on the track. The scene drives it (buttons bind its actions).
#include "engine/base/Callbacks.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Player::Group {

class PlayerCharacterGroupEncapsulation;

class PlayerCharacterGroupController : public fc::Component {
    FC_COMPONENT(PlayerCharacterGroupController)

public:
    fc::Callbacks<> OnRun;
    fc::Callbacks<> OnStopRunning;
    fc::Callbacks<> OnJump;
    fc::Callbacks<float> OnRotate;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    void SetCanMove(bool value) { canMove = value; }
    bool CanMove() const { return canMove; }
    void StartMoving();
    void StopMoving();
    void Run();
    void Jump();
    // Reaches the members whether or not the group may move.
    void StopRunning();
    void OnHorizontalInput(float val);

    // The scene's references: edge markers, sideways target, the object measured against them.
    void SetReferences(fc::Transform* left, fc::Transform* right, fc::Transform* reference, fc::Transform* group) {
        extentsLeft = left;
        extentsRight = right;
        positionReference = reference;
        fruitGroup = group;
    }
    fc::Vec2 ClampRange() const { return clamp; }
    fc::Vec3 TargetLocalPos() const { return targetLocalPos; }
    float AddedLocalX() const { return addedLocalX; }

private:
    fc::Ref<fc::Transform> extentsLeft;
    fc::Ref<fc::Transform> extentsRight;
    fc::Ref<fc::Transform> positionReference;
    fc::Ref<fc::Transform> fruitGroup;
    bool canMove = false;
    float addedLocalX = 0;
    fc::Ref<PlayerCharacterGroupEncapsulation> encapsulation;
    fc::Vec3 distanceFromLeftEdge;
    fc::Vec3 distanceFromRightEdge;
    fc::Vec2 clamp;
    fc::Vec3 targetLocalPos;
};

}  // namespace Player::Group
