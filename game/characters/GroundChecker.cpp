#include "game/characters/GroundChecker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Characters {

FC_REGISTER_COMPONENT(GroundChecker);

void GroundChecker::Fields(fc::FieldVisitor& v) { v.Field("groundLayer", groundLayer); }

void GroundChecker::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("grounded", grounded);
    v.Field("overlaps", overlaps);
}

void GroundChecker::OnFrame() { Probe(); }

// The radius is the probe's own scale Y taken as a world distance: the parents' scale does not
// shrink or grow it.
void GroundChecker::Probe() {
    const fc::Transform& t = GetTransform();
    fc::Physics::OverlapSphere(GetWorld(), t.Position(), t.LocalScale().y, GroundLayer(), _found,
                               fc::QueryTriggers::Collide, &_hint);
    overlaps.resize(_found.size());
    for (size_t i = 0; i < _found.size(); ++i) overlaps[i] = _found[i];
    grounded = !_found.empty();
}

void GroundChecker::OnEditorDraw(fc::Gizmos& g) {
    g.color = grounded ? fc::Color::Green() : fc::Color::Red();
    g.DrawWireSphere(GetTransform().Position(), GetTransform().LocalScale().y);
}

}  // namespace Characters
