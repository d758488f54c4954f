#include "game/course/FinishlineTrigger.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/CustomLogger.h"
#include "game/course/IFinishFill.h"
#include "game/flow/EventManager.h"

namespace Level::Triggers {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(FinishlineTrigger);

void FinishlineTrigger::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("target", target,
            fc::FieldHints::Required("a finish line without its target: the crossing fruits have nowhere to jump"));
    v.Field("power", power);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
}

void FinishlineTrigger::RuntimeFields(fc::FieldVisitor& v) {
    LevelTrigger::RuntimeFields(v);
    v.Field("_changedState", _changedState);
}

void FinishlineTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { JumpToTarget(colliderTransform); }

void FinishlineTrigger::JumpToTarget(fc::Transform& colliderTransform) {
    fc::Transform* to = target.Get();
    // Without a target the method stops before the flag is set, so neither the event nor the fill
    // happens.
    if (!to) {
        CustomLogger::LogWarning(this, "missing jumpTarget reference");
        return;
    }
    // The call only starts the jump. With the default duration of 2, Completed is raised as the
    // first fruit takes off, not when it lands.
    fc::tween::Jump(colliderTransform, to->Position(), power, 1, duration, false).SetDelay(delay).SetEase(ease);
    if (_changedState) return;
    // Set before the event is raised, so a listener that leads back here cannot complete the level
    // twice.
    _changedState = true;
    EventManager::Trigger(EventManager::EventType::Completed);
    if (IFinishFill* fill = GetWorld().FindObjectOfType<IFinishFill>()) fill->Fill();
}

}  // namespace Level::Triggers
