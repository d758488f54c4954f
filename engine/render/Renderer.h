#pragma once
// Base of everything drawn with materials: mesh, line, sprite and particle renderers. Each slot
// holds a shared material (an asset) and, once asked for, the renderer's own instance of it.
// Writes to the own instance never reach the shared material or another renderer.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace fc {

class Renderer : public Component {
public:
    void Fields(FieldVisitor& v) override;
    // "material": the fields of slot 0's own instance once it has one (what play changes on it:
    // a flash, a fade, a scrolling texture), for the probes and the properties panel. A renderer
    // that draws its shared material has nothing of its own to show: the asset is `materials`.
    void RuntimeFields(FieldVisitor& v) override;

    // Slot 0's shared material (null when none).
    Material* SharedMaterial() const;
    // Replaces slot 0's shared material; an own instance of the old one is dropped.
    void SetSharedMaterial(Material* m);
    const std::vector<Ref<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(const std::vector<Material*>& materials);
    size_t MaterialCount() const { return _materials.size(); }

    // Slot 0's own instance, copied from the shared material the first time (a plain white
    // material when there is none). Later calls return the same instance.
    Material* GetMaterial();
    // Own instances of every slot (at least one).
    std::vector<Material*> GetMaterials();
    bool HasOwnMaterial(size_t slot = 0) const;

    // What is drawn for a slot: the own instance when made, else the shared material.
    Material* DrawnMaterial(size_t slot = 0) const;

    // Drawn at all: enabled on an active object.
    bool IsVisible() const { return IsActiveAndEnabled() || IsShownWhileEditing(); }

private:
    Material* OwnInstance(size_t slot);

    std::vector<Ref<Material>> _materials;
    std::vector<std::unique_ptr<Material>> _own;  // by slot; null where none was made
};

}  // namespace fc
