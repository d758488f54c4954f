/*
 * A box collider measured by full edge lengths before the object's scale, around the centre
 * Collider holds.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace fc {

class BoxCollider final : public Collider {
    FC_COMPONENT(BoxCollider)
public:
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);
    ShapeDesc Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    Vec3 _size = Vec3::One();
};

}  // namespace fc
