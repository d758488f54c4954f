/*
 * Pushes two variants into their gates, once at creation and again at editor validation when the
 * object is active.
 */
#include "game/course/GateDouble.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Level::Gates {

FC_REGISTER_COMPONENT(GateDouble);

void GateDouble::Fields(fc::FieldVisitor& v) {
    v.Field("a", a);
    v.Field("b", b);
}

void GateDouble::OnCreate() {
    a.Set();
    b.Set();
}

void GateDouble::OnEditorValidate() {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    a.Set();
    b.Set();
}

}  // namespace Level::Gates
