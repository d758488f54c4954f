#pragma once
// Makes the colliders of its object (and of its children) one body. Dynamic bodies move under
// gravity and forces and write their pose to the transform; kinematic ones follow the transform.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace fc {

class Collider;

class Rigidbody final : public Component {
    FC_COMPONENT(Rigidbody)
public:
    bool RunsInEditMode() const override { return true; }  // its colliders take part in editing
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float SleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float threshold);

    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Only a dynamic body takes forces; a kinematic one ignores them.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    BodyKind Kind() const { return _isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDestroyStep() override;

private:
    friend class PhysicsSystem;
    ColliderHandle Body() const;

    float _mass = 1;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _sleepThreshold = 0.005f;
    Ref<Collider> _primary;  // the collider that carries the body
};

}  // namespace fc
