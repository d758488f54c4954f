/*
 * Draws the sphere in the chosen colour.
 */
#include "game/ui/ObjectGizmo.h"

#include "engine/scene/Gizmos.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Utilities::Visuals {

FC_REGISTER_COMPONENT(ObjectGizmo);

void ObjectGizmo::OnEditorDraw(fc::Gizmos& gizmos) {
    gizmos.color = color;
    // The size comes from the object's own scale, so a parent's scale is not counted.
    gizmos.DrawWireSphere(GetTransform().Position(), GetTransform().LocalScale().y);
}

}  // namespace Utilities::Visuals
