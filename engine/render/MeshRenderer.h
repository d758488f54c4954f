#pragma once
// Draws a mesh with its materials: a built-in shape by name ("cube", "sphere", "capsule",
// "cylinder", "plane", "quad") or a mesh generated in code (the ground strip).
#include <memory>
#include <string>

#include "engine/base/MeshData.h"
#include "engine/render/Renderer.h"

namespace fc {

class MeshRenderer final : public Renderer {
    FC_COMPONENT(MeshRenderer)
public:
    void Fields(FieldVisitor& v) override;
    void ResetForReuse() override;

    const std::string& MeshName() const { return _mesh; }
    void SetMeshName(std::string name);
    // A generated mesh takes the place of the built-in one until cleared.
    void SetMesh(MeshData mesh);
    void ClearGeneratedMesh();
    bool HasGeneratedMesh() const { return _generated != nullptr; }

    // The mesh drawn: the generated one, else the built-in by name; null when neither.
    const MeshData* Mesh() const;
    // Goes up with every mesh change, so the window renderer knows when to upload again.
    uint64_t MeshVersion() const { return _meshVersion; }

private:
    std::string _mesh;
    std::shared_ptr<const MeshData> _generated;
    uint64_t _meshVersion = 1;
    // The built-in shape found for the name at that version (shapes live as long as the program).
    mutable const MeshData* _builtin = nullptr;
    mutable uint64_t _builtinFor = 0;
};

}  // namespace fc
