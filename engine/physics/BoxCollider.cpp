/*
 * Stores the box's size and describes it to physics as a ShapeDesc; a new size goes through
 * ShapeChanged, which updates the live shape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.centre = _centre;
    d.size = _size;
    return d;
}

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("size", _size);
}

}  // namespace fc
