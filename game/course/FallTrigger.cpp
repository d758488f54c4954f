/*
 * Takes the transform handed over by the base trigger and activates the rigidbody of the character
 * on it. A transform without a GameCharacter is left as it is.
 */
#include "game/course/FallTrigger.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(FallTrigger);

void FallTrigger::OnTriggerEvent(fc::Transform& colliderTransform) { TriggerEvent(colliderTransform); }

void FallTrigger::TriggerEvent(fc::Transform& colliderTransform) {
    if (auto* character = colliderTransform.GetComponent<Characters::GameCharacter>()) character->ActivateRigidbody();
}

}  // namespace Level::Triggers
