#include "game/course/Mask3D.h"

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(Mask3D);

void Mask3D::Fields(fc::FieldVisitor& v) {
    v.Field("renderQueue", renderQueue);
    v.Field("gizmo", gizmo);
}

// Own material instances only: the shared ground material of other pieces keeps its queue.
void Mask3D::OnTriggerEntry(fc::Collider& other) {
    fc::SceneObject& o = other.GetSceneObject();
    // Layer and renderer are both looked up on the collider's own object, so a mesh on a child is
    // not affected.
    if (o.Layer() != fc::LayerMask::NameToLayer("Ground")) return;
    auto* renderer = o.GetComponent<fc::MeshRenderer>();
    if (!renderer) return;
    // The new queue stays after the piece has left the volume.
    for (fc::Material* m : renderer->GetMaterials()) m->SetRenderQueue(renderQueue);
}

void Mask3D::OnEditorDraw(fc::Gizmos& gizmos) {
    gizmos.color = gizmo;
    gizmos.matrix = GetTransform().LocalToWorld();
    gizmos.DrawCube(fc::Vec3::Zero(), fc::Vec3::One());
    gizmos.matrix = fc::Mat4{};
}

}  // namespace Level::Triggers
