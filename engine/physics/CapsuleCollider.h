#pragma once
// A capsule standing along the object's y axis; its height spans both caps.
#include "engine/physics/Collider.h"

namespace fc {

class CapsuleCollider final : public Collider {
    FC_COMPONENT(CapsuleCollider)
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    ShapeDesc Shape() const override;
    void Fields(FieldVisitor& v) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace fc
