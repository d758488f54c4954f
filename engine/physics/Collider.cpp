#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc {

Collider::~Collider() {
    if (_system) _system->Forget(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (_system) _system->Simulation().SetTrigger(_handle, isTrigger);
}

void Collider::SetCentre(Vec3 centre) {
    _centre = centre;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

void Collider::Fields(FieldVisitor& v) {
    v.Field("isTrigger", _isTrigger);
    v.Field("centre", _centre);
}

void Collider::OnEnable() { PhysicsSystem::Of(GetWorld()).Add(*this); }

void Collider::OnDisable() {
    if (_system) _system->Remove(*this);
}

void Collider::OnDestroyStep() {
    if (!_system) return;
    // A pooled copy keeps its body, out of the simulation, for its next life.
    if (GetSceneObject().IsRecycling())
        _parked = true;
    else
        _system->Forget(*this);
}

// The field visitor writes members directly, past the setters, so the trigger flag and the shape
// are both pushed again here.
void Collider::OnEditorValidate() {
    if (!_system) return;
    _system->Simulation().SetTrigger(_handle, _isTrigger);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // The virtual Shape() supplies the derived class's current sizes, and the handle stays the
    // same.
    if (_system) _system->Simulation().SetShape(_handle, Shape());
}

void Collider::Rebuild() {
    if (_system) _system->Rebuild(*this);
}

}  // namespace fc
