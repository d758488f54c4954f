#pragma once
// A mesh uploaded to the graphics card: one vertex array with interleaved vertices, indices and
// the instance attributes (model matrix, colour, texture offset) read from the shared instance
// buffer.
#include "render/Gl.h"

#include <cstddef>

#include "engine/base/MeshData.h"

namespace fc::render {

class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the vertex data (dynamic meshes such as text or the ground strip upload again).
    void Upload(const MeshData& data);
    // Points the instance attributes at `instanceBuffer` from byte `offset` on; call with this
    // mesh's vertex array bound.
    void BindInstances(GLuint instanceBuffer, size_t offset) const;
    void Bind() const { glBindVertexArray(_vao); }
    GLsizei IndexCount() const { return _indexCount; }
    size_t TriangleCount() const { return static_cast<size_t>(_indexCount) / 3; }

private:
    GLuint _vao = 0, _vbo = 0, _ebo = 0;
    GLsizei _indexCount = 0;
    mutable bool _instanceAttributes = false;  // the per-copy attributes are switched on
};

}  // namespace fc::render
