/*
 * Looks for a GroupManager from the entering transform upwards and has it stop the run animation;
 * without one, nothing happens.
 */
#include "game/course/GameStateTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/crowd/GroupManager.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(GameStateTrigger);

void GameStateTrigger::OnTriggerEvent(fc::Transform& colliderTransform) {
    if (auto* group = colliderTransform.GetComponentInParent<Player::Group::GroupManager>()) group->StopRunAnimation();
}

}  // namespace Level::Triggers
