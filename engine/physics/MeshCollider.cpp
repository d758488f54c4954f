#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(MeshCollider);

void MeshCollider::SetMesh(const MeshData& mesh) {
    _positions = mesh.positions;
    _indices = mesh.indices;
    if (_indices.size() / 3 > kMaxTriangles) {
        // Wrong data, not a real ground: the physics tree of millions of triangles would cost seconds.
        Log::Main().Warning("The mesh collider of '" + GetSceneObject().Name() + "' keeps " +
                            std::to_string(kMaxTriangles) + " of its " + std::to_string(_indices.size() / 3) +
                            " triangles, the most one collider may have");
        _indices.resize(kMaxTriangles * 3);
    }
    Rebuild();
    _preparedTree.reset();
}

void MeshCollider::PrepareMesh(const MeshData& mesh) {
    std::vector<uint32_t> indices(
        mesh.indices.begin(),
        mesh.indices.begin() + static_cast<std::ptrdiff_t>(std::min(mesh.indices.size(), kMaxTriangles * 3)));
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.positions = &mesh.positions;
    d.indices = &indices;
    _preparedTree = ColliderShape::KeepTree(d);
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeKind::Mesh;
    d.centre = _centre;
    // These point into the collider's own vectors, so the description must not outlive them.
    d.positions = &_positions;
    d.indices = &_indices;
    return d;
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v.Field("mesh", _mesh);
}

void MeshCollider::OnEnable() {
    // Triangles already present win over the name, which also spares a later enable the lookup.
    if (_indices.empty() && !_mesh.empty()) {
        if (const MeshData* m = MeshData::Builtin(_mesh)) {
            _positions = m->positions;
            _indices = m->indices;
        } else {
            Log::Main().Warning("No built-in mesh \"" + _mesh + "\" for the mesh collider of '" + Name() + "'");
        }
    }
    Collider::OnEnable();
}

}  // namespace fc
