#pragma once
// Gathers the draws of every visible render component of the loaded scenes: mesh renderers
// (built-in shapes and generated meshes such as the ground strip), line renderers, sprites,
// 3D texts and particle systems.
#include <unordered_map>

#include "render/MaterialMapping.h"
#include "render/TextMeshCache.h"

namespace fc {
class World;
class SceneObject;
}

namespace fc::render {

class WorldCollector {
public:
    WorldCollector(Renderer& renderer, MaterialMapping& materials) : _renderer(renderer), _materials(materials) {}
    void Collect(World& world, Vec3 eye, DrawList& out);

private:
    void Object(SceneObject& o, Vec3 eye, DrawList& out);
    void Add(const MeshData* mesh, uint64_t version, const DrawMaterial& m, const DrawInstance& i, DrawList& out);

    struct Strip {
        MeshData mesh;
        uint64_t version = 0;
        bool used = false;
    };
    Renderer& _renderer;
    MaterialMapping& _materials;
    TextMeshCache _texts;
    std::unordered_map<const void*, Strip> _strips;  // line renderers' ribbons, rebuilt each frame
    uint64_t _frame = 0;
};

}  // namespace fc::render
