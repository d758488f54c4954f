#pragma once
// Steers the crowd: each frame the horizontal input shifts the sideways target, clamped to the
// band of the crowd's bounds; the group follows smoothly and every fruit looks toward the side.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/crowd/GroupColliderAndBounds.h"
#include "game/crowd/GroupInputEvents.h"

namespace Player::Group {

class GroupManager;

class GroupController : public fc::Component {
    FC_COMPONENT(GroupController)

public:
    // Within [lower, upper]; when lower exceeds upper (a crowd wider than the band) every value at
    // or above the lower bound gives the upper bound.
    static float ClampX(float value, float lower, float upper);
    // The share of the remaining distance the group covers in a frame of `deltaTime`.
    static float FollowFraction(float sideward, float deltaTime);

    void DisableInput() { _canTakeInput = false; }
    bool CanTakeInput() const { return _canTakeInput; }
    fc::Transform* HorizontalMovementTarget() const { return horizontalMovementTarget.Get(); }
    GroupColliderAndBounds* Bounds() const { return _bounds.Get(); }
    float TargetX() const { return _targetX; }

    void MoveX(float val);

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void Jump();

    fc::Ref<GroupColliderAndBounds> _bounds;
    fc::Ref<fc::Transform> horizontalMovementTarget;
    fc::Ref<GroupInputEvents> _inputEvents;
    bool _canTakeInput = true;
    float _minClampX = 0, _maxClampX = 0;
    float _targetX = 0;
    fc::Vec3 _targetLocalPos;
    fc::Vec3 _currentLocalPos;
    fc::Vec2 _input;
    fc::Ref<GroupManager> _groupManager;
};

}  // namespace Player::Group
