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

// A triangle mesh's collision tree with the arrays it reads.
struct MeshTree {
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    ~MeshTree();
};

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
    // Builds a mesh's collision tree ahead (a level made before its load): a collider made later
    // with the same triangles finds it built.
    static std::shared_ptr<const MeshTree> KeepTree(const ShapeDesc& desc);

private:
    void Apply();

    ShapeDesc _desc;
    Vec3 _scale = Vec3::One();
    btCollisionShape* _shape = nullptr;
    // Mesh storage, shared by every collider with the same triangles: the tree must outlive the
    // scaled wrapper, and an unchanged mesh loaded again finds its tree already built.
    std::shared_ptr<const MeshTree> _meshTree;
};

}  // namespace fc
