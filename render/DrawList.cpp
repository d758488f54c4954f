/*
 * Collects one pass's draws, sorts them and merges neighbours into instanced batches. Add only
 * stores items; Build or BuildInOrder then sorts a list of indices and calls Group, which fills
 * the instances and batches that callers read. Items added after that appear only after another
 * build.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace fc::render {

void DrawList::Add(const GpuMesh* mesh, const DrawMaterial& material, const DrawInstance& instance) {
    if (!mesh) return;
    // The current size doubles as the submission number, which later breaks ties in the sort.
    _items.push_back({mesh, material, instance, 0, _items.size()});
}

void DrawList::Clear() {
    _items.clear();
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
    for (Item& item : _items) {
        const float* m = item.instance.model.m;
        // Distance along the view direction, measured to the model's translation: an item 5 units
        // ahead and 3 to the side has depth 5.
        item.depth = Dot(Vec3{m[12], m[13], m[14]} - eye, forward);
    }
    _sorted.resize(_items.size());
    std::iota(_sorted.begin(), _sorted.end(), 0);
    std::stable_sort(_sorted.begin(), _sorted.end(), [this](size_t ia, size_t ib) {
        const Item& a = _items[ia];
        const Item& b = _items[ib];
        if (a.material.queue != b.material.queue) return a.material.queue < b.material.queue;
        if (a.material.Transparent()) return a.depth > b.depth;  // far first
        return std::make_tuple(a.material.shader, a.material.texture, a.mesh, a.order) <
               std::make_tuple(b.material.shader, b.material.texture, b.mesh, b.order);
    });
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
