#pragma once
// Base of the collider components: a shape on its scene object, solid or a trigger volume.
// The collider takes part in physics while it is enabled and its object is active.
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace fc {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;
    // The level tools' ray casts and overlaps see colliders while a scene is edited.
    bool RunsInEditMode() const override { return true; }

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vec3 Centre() const { return _centre; }
    void SetCentre(Vec3 centre);
    // The rigid body this collider moves with (on its object or an ancestor), if any.
    Rigidbody* AttachedRigidbody() const;

    // The shape in the object's local space, centre included.
    virtual ShapeDesc Shape() const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyStep() override;
    void OnEditorValidate() override;

    ColliderHandle Handle() const { return _handle; }

protected:
    // Sizes changed: the physics shape follows.
    void ShapeChanged();
    // The shape must be built anew (a new mesh).
    void Rebuild();

    bool _isTrigger = false;
    Vec3 _centre;

private:
    friend class PhysicsSystem;
    PhysicsSystem* _system = nullptr;
    ColliderHandle _handle;
    int _registryIndex = -1;
    Ref<Rigidbody> _boundBody;  // the body this collider was built for
    bool _isPrimary = false;    // the body's own shape (not a part that follows)
    bool _parked = false;       // its body waits out of the simulation, made over when enabled
    Vec3 _writtenPosition;      // a dynamic body's pose as last written to the transform
    Quat _writtenRotation;
};

}  // namespace fc
