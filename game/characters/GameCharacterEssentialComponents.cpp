/*
 * Stateless: its whole work is AddCompanions, which completes a character's scene object.
 * GameCharacter requests this component in its own AddCompanions.
 */
#include "game/characters/GameCharacterEssentialComponents.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/CharacterExploder.h"
#include "game/characters/CharacterGroupInteraction.h"

namespace Characters {

FC_REGISTER_COMPONENT(GameCharacterEssentialComponents);

// Each type is looked up first, so a capsule or exploder already on the object keeps its settings
// and is not doubled.
void GameCharacterEssentialComponents::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::CapsuleCollider>()) o.AddComponent<fc::CapsuleCollider>();
    if (!o.GetComponent<CharacterExploder>()) o.AddComponent<CharacterExploder>();
    if (!o.GetComponent<CharacterGroupInteraction>()) o.AddComponent<CharacterGroupInteraction>();
}

}  // namespace Characters
