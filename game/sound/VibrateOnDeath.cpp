/*
 * Listens to the state changes of the character on the same object while enabled, and asks the
 * input system for a vibration when the new state is Dead. Without a character there is nothing to
 * listen to and the component stays idle.
 */
#include "game/sound/VibrateOnDeath.h"

#include "engine/input/Input.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/characters/GameCharacter.h"

namespace Sound {

FC_REGISTER_COMPONENT(VibrateOnDeath);

void VibrateOnDeath::Fields(fc::FieldVisitor& v) { v.Field("milliseconds", milliseconds); }

void VibrateOnDeath::RuntimeFields(fc::FieldVisitor& v) { v.Field("_buzzes", _buzzes); }

void VibrateOnDeath::OnEnable() {
    if (auto* c = GetComponent<Characters::GameCharacter>())
        c->OnCharacterStateChanged.Add(this, &VibrateOnDeath::StateChanged);
}

void VibrateOnDeath::OnDisable() {
    if (auto* c = GetComponent<Characters::GameCharacter>())
        c->OnCharacterStateChanged.Remove(this, &VibrateOnDeath::StateChanged);
}

void VibrateOnDeath::StateChanged(Characters::CharacterState state) {
    if (state != Characters::CharacterState::Dead) return;
    // Counts requests, so it also rises for a death whose buzz the device does not play.
    ++_buzzes;
    GetWorld().GetInput().Vibrate(milliseconds);
}

}  // namespace Sound
