/*
 * Reads the world position, limits X and writes it back, leaving Y and Z alone.
 */
#include "game/crowd/TransformConstraints.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(TransformConstraints);

// With a width of 4, 5.2 becomes 4 and -7 becomes -4.
float TransformConstraints::Clamp(float val) const { return fc::Clamp(val, -width, width); }

void TransformConstraints::OnFrame() {
    fc::Transform& t = GetTransform();
    fc::Vec3 p = t.Position();
    p.x = Clamp(p.x);
    t.SetPosition(p);
}

}  // namespace Player::Group
