/*
 * Forwards its character's join and death events to the current ICharacterRegister, as an add and
 * a remove. The subscriptions last from OnEnable to OnDisable and go through the reference taken
 * in OnCreate. With no current register an event is dropped, not kept for later.
 */
#include "game/characters/CharacterGroupInteraction.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/ICharacterRegister.h"

namespace Characters {

FC_REGISTER_COMPONENT(CharacterGroupInteraction);

void CharacterGroupInteraction::RuntimeFields(fc::FieldVisitor& v) { v.Field("character", character); }

void CharacterGroupInteraction::OnCreate() { character = GetComponent<GameCharacter>(); }

void CharacterGroupInteraction::OnEnable() {
    if (GameCharacter* c = character.Get()) {
        c->OnJoinGroup.Add(this, &CharacterGroupInteraction::Join);
        c->OnDie.Add(this, &CharacterGroupInteraction::Leave);
    }
}

void CharacterGroupInteraction::OnDisable() {
    if (GameCharacter* c = character.Get()) {
        c->OnJoinGroup.Remove(this, &CharacterGroupInteraction::Join);
        c->OnDie.Remove(this, &CharacterGroupInteraction::Leave);
    }
}

void CharacterGroupInteraction::Join(fc::Transform*) {
    if (ICharacterRegister* blender = ICharacterRegister::Current())
        blender->ModifyCharacterList(character.Get(), true);
}

// Kill raises OnDie before it destroys the object, so the register still gets a usable pointer.
// SetAlive(false) raises no OnDie and leaves the character listed.
void CharacterGroupInteraction::Leave(GameCharacter*) {
    if (ICharacterRegister* blender = ICharacterRegister::Current())
        blender->ModifyCharacterList(character.Get(), false);
}

}  // namespace Characters
