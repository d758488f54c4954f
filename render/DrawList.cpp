#include "render/DrawList.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace fc::render {

void DrawList::Add(const GpuMesh* mesh, const DrawMaterial& material, const DrawInstance& instance) {
    if (!mesh) return;
    _items.push_back({mesh, material, instance});
}

void DrawList::Clear() {
    _items.clear();
    _keys.clear();
    _sorted.clear();
    _ordered.clear();
    _batches.clear();
}

bool DrawList::SameState(const DrawMaterial& a, const DrawMaterial& b) {
    if (a.shader != b.shader || a.queue != b.queue || a.texture != b.texture || a.doubleSided != b.doubleSided)
        return false;
    // Only the liquid values are compared beyond this point, because they belong to the batch;
    // colour and texture offset sit in each instance and need not match.
    if (a.shader != ShaderKind::Liquid) return true;
    return a.fillAmount == b.fillAmount && a.tint == b.tint && a.wobbleX == b.wobbleX && a.wobbleZ == b.wobbleZ;
}

void DrawList::Build(Vec3 eye, Vec3 forward) {
    // The order is worked out on small keys side by side, not on the items themselves.
    _keys.resize(_items.size());
    for (size_t i = 0; i < _items.size(); ++i) {
        const Item& item = _items[i];
        const float* m = item.instance.model.m;
        _keys[i] = {item.material.queue,
                    item.material.Transparent(),
                    item.material.shader,
                    static_cast<uint32_t>(i),
                    Dot(Vec3{m[12], m[13], m[14]} - eye, forward),
                    item.material.texture,
                    item.mesh};
    }
    std::stable_sort(_keys.begin(), _keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.transparent) return a.depth > b.depth;  // far first
        return std::make_tuple(a.shader, a.texture, a.mesh, a.index) <
               std::make_tuple(b.shader, b.texture, b.mesh, b.index);
    });
    _sorted.resize(_keys.size());
    for (size_t i = 0; i < _keys.size(); ++i) _sorted[i] = _keys[i].index;
    Group();
}

void DrawList::BuildInOrder() {
    _sorted.resize(_items.size());
    std::iota(_sorted.begin(), _sorted.end(), 0);
    std::stable_sort(_sorted.begin(), _sorted.end(),
                     [this](size_t a, size_t b) { return _items[a].material.queue < _items[b].material.queue; });
    Group();
}

void DrawList::Group() {
    _ordered.clear();
    _batches.clear();
    for (size_t index : _sorted) {
        const Item& item = _items[index];
        // Only the last batch is tested, since joining an earlier one would break the sorted
        // order.
        bool joins = !_batches.empty() && _batches.back().mesh == item.mesh &&
                     SameState(_batches.back().material, item.material);
        if (joins) {
            ++_batches.back().count;
        } else {
            _batches.push_back({item.mesh, item.material, _ordered.size(), 1});
        }
        _ordered.push_back(item.instance);
    }
}

}  // namespace fc::render
