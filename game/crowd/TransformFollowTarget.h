#pragma once
// Moves its object toward a target's world position every frame, by speed x frame time (at most
// the whole way), on all three axes.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Player::Group {

class TransformFollowTarget : public fc::Component {
    FC_COMPONENT(TransformFollowTarget)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override { v.Field("velocity", velocity); }
    void OnFrame() override;
    void SetTarget(fc::Transform* value) { target = value; }

private:
    fc::Ref<fc::Transform> target;
    float speed = 10;
    fc::Vec3 velocity;  // kept for scenes that set it; no step reads it
};

}  // namespace Player::Group
