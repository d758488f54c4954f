#pragma once
// Uploaded copies of meshes, keyed by their vertex data's address. A dynamic mesh (text, the
// ground strip) passes a version that changes with its contents and is uploaded again.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/GpuMesh.h"

namespace fc::render {

class MeshCache {
public:
    const GpuMesh* Get(const MeshData* data, uint64_t version = 0);
    // Drops meshes not asked for since the last call (their data may be gone).
    void Sweep();
    size_t Size() const { return _meshes.size(); }
    void Clear() { _meshes.clear(); }

private:
    struct Entry {
        std::unique_ptr<GpuMesh> mesh;
        uint64_t version = 0;
        size_t vertices = 0, indices = 0;
        bool used = true;
    };
    std::unordered_map<const MeshData*, Entry> _meshes;
};

}  // namespace fc::render
