/*
 * Passes a trigger hit on to the entering transform's GameCharacter as a JumpTransform call; the
 * protected hook and the public TriggerEvent share this one path.
 */
#include "game/course/RampTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"

namespace Level::Collectibles {

FC_REGISTER_COMPONENT(RampTrigger);

void RampTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { TriggerEvent(colliderTransform); }

void RampTrigger::TriggerEvent(fc::Transform& colliderTransform) {
    // A transform without a GameCharacter is ignored.
    if (auto* character = colliderTransform.GetComponent<Characters::GameCharacter>()) character->JumpTransform();
}

}  // namespace Level::Collectibles
