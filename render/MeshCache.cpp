/*
 * Keeps one GPU copy per mesh address, uploading on first use or change and dropping copies left
 * unused between two sweeps.
 */
#include "render/MeshCache.h"

namespace fc::render {

const GpuMesh* MeshCache::Get(const MeshData* data, uint64_t version) {
    if (!data || data->Empty()) return nullptr;
    Entry& e = _meshes[data];
    // The counts catch a mesh that grew or shrank under an unchanged version; an edit that keeps
    // both counts needs a new version to be seen.
    bool stale =
        !e.mesh || e.version != version || e.vertices != data->positions.size() || e.indices != data->indices.size();
    if (stale) {
        if (!e.mesh) e.mesh = std::make_unique<GpuMesh>();
        e.mesh->Upload(*data);
        e.version = version;
        e.vertices = data->positions.size();
        e.indices = data->indices.size();
    }
    e.used = true;
    return e.mesh.get();
}

void MeshCache::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (!it->second.used) {
            it = _meshes.erase(it);
        } else {
            // Cleared here, so the mesh must be asked for again to survive the next sweep.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace fc::render
