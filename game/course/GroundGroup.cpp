/*
 * Keeps a list of the GroundObject components found in the object's hierarchy and stores it as a
 * field.
 */
#include "game/course/GroundGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/course/GroundObject.h"

namespace Level::Grounds {

FC_REGISTER_COMPONENT(GroundGroup);

void GroundGroup::Fields(fc::FieldVisitor& v) { v.Field("grounds", grounds); }

void GroundGroup::OnEditorValidate() {
    std::vector<GroundObject*> found;
    GetSceneObject().GetComponentsInChildren(found);
    // The list is replaced, not extended, so entries edited by hand do not survive validation.
    grounds.assign(found.begin(), found.end());
}

}  // namespace Level::Grounds
