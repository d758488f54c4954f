#include "game/course/JumpTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupManager.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(JumpTrigger);

JumpTrigger::JumpTrigger() : power(5), duration(1.5f), delay(0), ease(fc::Ease::InBack) {}

void JumpTrigger::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("target", target);
    v.Field("power", power);
    v.Field("duration", duration);
    v.Field("delay", delay);
    v.Field("ease", ease);
    v.Field("onStart", onStart);
    v.Field("onEnd", onEnd);
}

void JumpTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { TriggerEvent(colliderTransform); }

// Moves the fruit's transform only; its own jump state and animation stay as they are. Every
// thrown fruit lands on the same spot, so a fruit of the crowd then goes back to its formation
// point, and the crowd does not run on as one heap.
void JumpTrigger::TriggerEvent(fc::Transform& colliderTransform) {
    fc::Transform* to = target.Get();
    if (!to) return;
    fc::Ref<fc::Transform> thrown(&colliderTransform);
    fc::tween::Jump(colliderTransform, to->Position(), power, 1, duration, false)
        .SetDelay(delay)
        .SetEase(ease)
        .OnComplete([thrown] {
            fc::Transform* t = thrown.Get();
            if (!t) return;
            auto* fruit = t->GetComponent<Characters::GameCharacter>();
            auto* group = t->GetComponentInParent<Player::Group::GroupManager>();
            if (fruit && group) group->ReturnToFormation(fruit);
        });
}

}  // namespace Level::Triggers
