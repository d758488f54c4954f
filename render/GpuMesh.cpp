#include "render/GpuMesh.h"

#include <vector>

#include "render/DrawMaterial.h"

namespace fc::render {

namespace {

struct Vertex {
    float pos[3], normal[3], uv[2], color[4];
};

// The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER at that moment, so bind
// the right one before calling.
void Attribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh::GpuMesh() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &_ebo);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

// The positions set the vertex count. Shorter or absent arrays are filled in per vertex: normal
// up, default uv, white.
void GpuMesh::Upload(const MeshData& data) {
    std::vector<Vertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        Vec3 p = data.positions[i];
        Vec3 n = i < data.normals.size() ? data.normals[i] : Vec3{0, 1, 0};
        Vec2 uv = i < data.uvs.size() ? data.uvs[i] : Vec2{};
        Color c = i < data.colors.size() ? data.colors[i] : Color::White();
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    // The vertex array comes first because it stores the index buffer binding and the attribute
    // set-up. It is left bound on return.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    Attribute(0, 3, stride, offsetof(Vertex, pos));
    Attribute(1, 3, stride, offsetof(Vertex, normal));
    Attribute(2, 2, stride, offsetof(Vertex, uv));
    Attribute(3, 4, stride, offsetof(Vertex, color));
    _indexCount = static_cast<GLsizei>(data.indices.size());
}

void GpuMesh::BindInstances(GLuint instanceBuffer, size_t offset) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(DrawInstance);
    // Which attributes are per copy stays with the vertex array; only where they start changes.
    if (!_instanceAttributes) {
        for (GLuint index = 4; index <= 9; ++index) {
            glEnableVertexAttribArray(index);
            glVertexAttribDivisor(index, 1);
        }
        _instanceAttributes = true;
    }
    auto at = [&](GLuint index, size_t from) {
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset + from));
    };
    for (GLuint column = 0; column < 4; ++column) at(4 + column, column * 4 * sizeof(float));
    at(8, offsetof(DrawInstance, color));
    at(9, offsetof(DrawInstance, uvOffsetScale));
}

}  // namespace fc::render
