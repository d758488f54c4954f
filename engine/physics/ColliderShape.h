#pragma once
// The Bullet shape behind one collider. Sizes and the object's scale change in place, so moving,
// scaling or editing a collider during play builds nothing new.
#include <memory>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

class btCollisionShape;
class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace fc {

class ColliderShape {
public:
    // `creations` counts every Bullet object built here.
    ColliderShape(const ShapeDesc& desc, Vec3 scale, int64_t& creations);
    ~ColliderShape();
    ColliderShape(const ColliderShape&) = delete;
    ColliderShape& operator=(const ColliderShape&) = delete;

    btCollisionShape* Get() const { return _shape; }
    ShapeKind Kind() const { return _desc.kind; }
    // New sizes of the same kind (a mesh keeps its triangles). False when nothing changed.
    bool Resize(const ShapeDesc& desc, Vec3 scale);
    // The shape's centre in the object's frame, scale applied.
    Vec3 ScaledCentre() const { return Scale(_desc.centre, _scale); }
    // Half of the smallest extent: the step a body may take before it could pass through.
    float ThinHalfExtent() const;

private:
    void Apply();

    ShapeDesc _desc;
    Vec3 _scale = Vec3::One();
    btCollisionShape* _shape = nullptr;
    // Mesh storage: the vertex array and the tree must outlive the scaled wrapper.
    std::vector<float> _vertices;
    std::vector<int> _indices;
    std::unique_ptr<btTriangleIndexVertexArray> _meshArray;
    std::unique_ptr<btBvhTriangleMeshShape> _meshTree;
};

}  // namespace fc
