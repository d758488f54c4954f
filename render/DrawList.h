#pragma once
// One pass's drawing, collected then ordered: by render queue; within the opaque queues by drawing
// state, within the transparent ones back to front. Neighbouring copies that share a mesh and a
// material's drawing state become one batch, drawn with one instanced call.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/DrawMaterial.h"

namespace fc::render {

class GpuMesh;

struct DrawBatch {
    const GpuMesh* mesh = nullptr;
    DrawMaterial material;
    size_t first = 0, count = 0;  // range in the ordered instances
};

class DrawList {
public:
    void Add(const GpuMesh* mesh, const DrawMaterial& material, const DrawInstance& instance);
    void Clear();
    bool Empty() const { return _items.empty(); }
    size_t Size() const { return _items.size(); }

    // Orders the items for a camera at `eye` looking along `forward` and groups them.
    void Build(Vec3 eye, Vec3 forward);
    // Keeps the order of submission within each queue (the interface: later is on top).
    void BuildInOrder();
    const std::vector<DrawBatch>& Batches() const { return _batches; }
    const std::vector<DrawInstance>& Instances() const { return _ordered; }

    // Whether two materials draw alike, so their copies can share a call.
    static bool SameState(const DrawMaterial& a, const DrawMaterial& b);

private:
    void Group();
    struct Item {
        const GpuMesh* mesh;
        DrawMaterial material;
        DrawInstance instance;
    };
    // What the order of one item is decided by; `index` is its place in submission order.
    struct SortKey {
        int queue;
        bool transparent;
        ShaderKind shader;
        uint32_t index;
        float depth;
        const Texture* texture;
        const GpuMesh* mesh;
    };
    std::vector<Item> _items;
    std::vector<SortKey> _keys;
    std::vector<uint32_t> _sorted;
    std::vector<DrawInstance> _ordered;
    std::vector<DrawBatch> _batches;
};

}  // namespace fc::render
