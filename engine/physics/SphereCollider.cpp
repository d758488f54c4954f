/*
 * Describes a sphere to the physics code: Shape() packs the centre and radius into a ShapeDesc,
 * and SetRadius calls ShapeChanged() after storing the new radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Sphere;
    d.centre = _centre;
    d.radius = _radius;
    return d;
}

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("radius", _radius);
}

}  // namespace fc
