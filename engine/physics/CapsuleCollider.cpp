/*
 * Describes a capsule by radius and full height, and passes each change on to the live shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.centre = _centre;
    d.radius = _radius;
    // Passed on unclamped: ColliderShape takes the radius off half the height, so 0.5 and 2 at
    // unit scale give a straight half of 0.5.
    d.height = _height;
    return d;
}

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("radius", _radius);
    v.Field("height", _height);
}

}  // namespace fc
