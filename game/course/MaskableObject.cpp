#include "game/course/MaskableObject.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(MaskableObject);

void MaskableObject::Fields(fc::FieldVisitor& v) {
    v.Field("renderQueue", renderQueue);
    v.Field("meshRenderer", meshRenderer);
}

void MaskableObject::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::MeshRenderer>()) o.AddComponent<fc::MeshRenderer>();
}

void MaskableObject::OnFirstFrame() {
    // A renderer assigned in the data wins, which lets the component act on another object's mesh.
    if (!meshRenderer) meshRenderer = GetComponent<fc::MeshRenderer>();
    fc::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return;
    for (fc::Material* m : renderer->GetMaterials()) m->SetRenderQueue(renderQueue);
}

}  // namespace Level::Triggers
