/*
 * Eases its object toward the target, covering a share of the remaining gap each frame.
 */
#include "game/crowd/TransformFollowTarget.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(TransformFollowTarget);

void TransformFollowTarget::Fields(fc::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("speed", speed);
}

void TransformFollowTarget::OnFrame() {
    const fc::Transform* to = target.Get();
    if (!to) return;
    fc::Transform& t = GetTransform();
    // Speed 10 at 0.02 s closes a fifth of the gap; from 0.1 s on, the clamp prevents
    // overshooting.
    t.SetPosition(fc::Lerp(t.Position(), to->Position(), fc::Clamp01(speed * GetTime().deltaTime)));
}

}  // namespace Player::Group
