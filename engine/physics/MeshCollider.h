#pragma once
// A static triangle mesh, such as the ground strip. The triangles come from code (SetMesh) or,
// in data files, from a built-in mesh named in `mesh`.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/MeshData.h"
#include "engine/physics/Collider.h"

namespace fc {

struct MeshTree;

class MeshCollider final : public Collider {
    FC_COMPONENT(MeshCollider)
public:
    // A real track's ground needs a few thousand triangles; more than this is cut off.
    static constexpr size_t kMaxTriangles = 131'072;
    // Keeps at most kMaxTriangles triangles, with a warning.
    void SetMesh(const MeshData& mesh);
    // Builds the collision tree of a mesh that SetMesh will be given, ahead of time (a level
    // built before its load), so that SetMesh finds it built.
    void PrepareMesh(const MeshData& mesh);
    const std::string& MeshName() const { return _mesh; }
    size_t TriangleCount() const { return _indices.size() / 3; }
    ShapeDesc Shape() const override;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;

private:
    std::string _mesh;  // built-in mesh name, or empty
    std::vector<Vec3> _positions;
    std::vector<uint32_t> _indices;
    std::shared_ptr<const MeshTree> _preparedTree;  // kept until the mesh arrives
};

}  // namespace fc
