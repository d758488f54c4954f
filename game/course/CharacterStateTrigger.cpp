/*
 * Turns the object's collider into a trigger at creation, then makes a character that enters it do
 * its jump.
 */
#include "game/course/CharacterStateTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"

namespace Level::Triggers {

FC_REGISTER_COMPONENT(CharacterStateTrigger);

// Whatever its shape, the object's collider becomes the volume.
void CharacterStateTrigger::OnCreate() {
    if (auto* collider = GetComponent<fc::Collider>()) collider->SetIsTrigger(true);
}

void CharacterStateTrigger::OnTriggerEntry(fc::Collider& other) {
    // Both tests must pass: a collider tagged "Player" but without a GameCharacter is ignored, as
    // is a character whose collider has another tag.
    if (!other.CompareTag("Player")) return;
    if (auto* character = other.GetComponent<Characters::GameCharacter>()) character->JumpTransform();
}

}  // namespace Level::Triggers
