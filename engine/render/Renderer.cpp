#include "engine/render/Renderer.h"

namespace fc {

void Renderer::Fields(FieldVisitor& v) {
    v.Field("materials", _materials);
    if (v.IsReading()) _own.clear();
}

void Renderer::RuntimeFields(FieldVisitor& v) {
    // Shown, never taken in: what a material says is set through the material, not here.
    if (v.IsReading() || !HasOwnMaterial()) return;
    v.Field("material", *DrawnMaterial());
}

Material* Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].Get(); }

void Renderer::SetSharedMaterial(Material* m) {
    if (_materials.empty())
        _materials.emplace_back(m);
    else
        _materials[0] = Ref<Material>(m);
    // Pointers that GetMaterial returned earlier for slot 0 end here.
    if (!_own.empty()) _own[0].reset();
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _materials.assign(materials.begin(), materials.end());
    _own.clear();
}

Material* Renderer::OwnInstance(size_t slot) {
    // The list holds pointers, so growing it leaves materials handed out before where they are.
    if (_own.size() <= slot) _own.resize(slot + 1);
    if (!_own[slot]) {
        Material* shared = slot < _materials.size() ? _materials[slot].Get() : nullptr;
        _own[slot] = shared ? shared->Clone() : std::make_unique<Material>();
    }
    return _own[slot].get();
}

Material* Renderer::GetMaterial() {
    // Adds an empty slot, so MaterialCount() includes the white material made for it.
    if (_materials.empty()) _materials.emplace_back();
    return OwnInstance(0);
}

std::vector<Material*> Renderer::GetMaterials() {
    if (_materials.empty()) _materials.emplace_back();
    std::vector<Material*> out;
    for (size_t i = 0; i < _materials.size(); ++i) out.push_back(OwnInstance(i));
    return out;
}

bool Renderer::HasOwnMaterial(size_t slot) const { return slot < _own.size() && _own[slot]; }

Material* Renderer::DrawnMaterial(size_t slot) const {
    if (slot < _own.size() && _own[slot]) return _own[slot].get();
    return slot < _materials.size() ? _materials[slot].Get() : nullptr;
}

}  // namespace fc
