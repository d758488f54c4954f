#include "game/course/JumpTrigger.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CourseElement.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(JumpTrigger);
FC_COURSE_ELEMENT(JumpTrigger, {.kind = Level::Course::ElementKind::JumpPad, .what = "a jump pad"});

void JumpTrigger::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("target", target, fc::FieldHints::Required("a jump pad without its landing target"));
    v.Field("power", power);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
    v.Field("onStart", onStart);
    v.Field("onEnd", onEnd);
}

void JumpTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { TriggerEvent(colliderTransform); }

// Moves the fruit's transform only; its own jump state and animation stay as they are.
void JumpTrigger::TriggerEvent(fc::Transform& colliderTransform) {
    fc::Transform* to = target.Get();
    if (!to) return;
    // The target's position is taken at entry, before the delay runs.
    fc::tween::Jump(colliderTransform, to->Position(), power, 1, duration, false).SetDelay(delay).SetEase(ease);
}

}  // namespace Level::Triggers
