#include "engine/render/MeshRenderer.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("mesh", _mesh);
    // Loading writes _mesh without going through SetMeshName, so the version has to rise here;
    // saving leaves it alone.
    if (v.IsReading()) ++_meshVersion;
}

void MeshRenderer::SetMeshName(std::string name) {
    _mesh = std::move(name);
    ++_meshVersion;
}

void MeshRenderer::SetMesh(MeshData mesh) {
    _generated = std::make_shared<const MeshData>(std::move(mesh));
    ++_meshVersion;
}

void MeshRenderer::ResetForReuse() {
    if (_generated) ClearGeneratedMesh();
}

void MeshRenderer::ClearGeneratedMesh() {
    _generated.reset();
    ++_meshVersion;
}

const MeshData* MeshRenderer::Mesh() const {
    if (_generated) return _generated.get();
    // Every change of the name bumps the version; a name no shape answers is asked again.
    if (_builtinFor != _meshVersion) {
        _builtin = MeshData::Builtin(_mesh);
        _builtinFor = _builtin ? _meshVersion : 0;
    }
    return _builtin;
}

}  // namespace fc
