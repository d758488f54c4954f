/*
 * Takes a snapshot of the object's children on the first frame, so children attached afterwards
 * are not in the points list.
 */
#include "game/crowd/GroupFormation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(GroupFormation);

void GroupFormation::RuntimeFields(fc::FieldVisitor& v) { v.Field("_points", _points); }

void GroupFormation::OnFirstFrame() {
    _points.clear();
    for (fc::Transform* child : GetTransform().Children()) _points.emplace_back(child);
}

}  // namespace Player::Group
