#include "game/course/LevelTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(LevelTrigger);

void LevelTrigger::Fields(fc::FieldVisitor& v) {
    v.Field("targetTag", targetTag);
    v.Field("triggerOnce", triggerOnce);
    v.Field("showGizmo", showGizmo);
    v.Field("gizmo", gizmo);
}

void LevelTrigger::RuntimeFields(fc::FieldVisitor& v) { v.Field("_triggered", _triggered); }

void LevelTrigger::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::BoxCollider>()) o.AddComponent<fc::BoxCollider>();
}

// Only a box is turned into a trigger volume; another shape on the object keeps colliding.
void LevelTrigger::OnCreate() {
    if (auto* box = GetComponent<fc::BoxCollider>()) box->SetIsTrigger(true);
}

// Enabling re-arms a once-only trigger; a derived class that overrides this must call it to keep
// that.
void LevelTrigger::OnEnable() { _triggered = false; }

void LevelTrigger::OnTriggerEntry(fc::Collider& other) {
    if (triggerOnce) {
        if (_triggered) return;
        _triggered = true;
    }
    if (other.CompareTag(targetTag)) OnTriggerEvent(other.GetTransform());
}

void LevelTrigger::OnTriggerEvent(fc::Transform&) {}

void LevelTrigger::OnEditorDraw(fc::Gizmos& gizmos) {
    if (!showGizmo) return;
    gizmos.color = gizmo;
    // The unit cube takes the object's position, rotation and scale; the collider's own size and
    // centre are not read.
    gizmos.matrix = GetTransform().LocalToWorld();
    gizmos.DrawCube(fc::Vec3::Zero(), fc::Vec3::One());
    // Back to identity, so that later drawing does not inherit this object's space.
    gizmos.matrix = fc::Mat4{};
}

}  // namespace Level::Triggers
