/*
 * Runs one endless rotation tween on its own transform while enabled.
 */
#include "game/ui/SwayAnimation.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"

FC_REGISTER_COMPONENT(SwayAnimation);

void SwayAnimation::Fields(fc::FieldVisitor& v) {
    v.Field("rotation", rotation);
    v.Field("duration", duration);
}

void SwayAnimation::OnEnable() {
    // With the defaults it turns 35 degrees about z in 1.5 s and back in the next 1.5 s.
    fc::tween::LocalRotate(GetTransform(), rotation, duration)
        .SetRelative()
        .SetEase(fc::Ease::Linear)
        .SetLoops(-1, fc::LoopType::Yoyo);
}

// The loop has no end of its own, so it must be stopped here.
void SwayAnimation::OnDisable() { fc::tween::Kill(GetTransform()); }
