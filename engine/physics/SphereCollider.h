/*
 * Adds a radius to Collider and supplies the sphere description that the base class's shape
 * handling works from.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace fc {

class SphereCollider final : public Collider {
    FC_COMPONENT(SphereCollider)
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ShapeDesc Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    float _radius = 0.5f;
};

}  // namespace fc
