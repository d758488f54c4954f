/*
 * Listens to the state changes of the GameCharacter on the same object and plays the object's
 * AudioSource when the state becomes Dead.
 */
#include "game/sound/SoundOnDeath.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/characters/GameCharacter.h"

namespace Sound {

FC_REGISTER_COMPONENT(SoundOnDeath);

// A source already on the object is kept, so a second one is not added beside it.
void SoundOnDeath::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::audio::AudioSource>()) o.AddComponent<fc::audio::AudioSource>();
}

// Without a character on the object nothing is subscribed and the component stays silent.
void SoundOnDeath::OnEnable() {
    if (auto* c = GetComponent<Characters::GameCharacter>())
        c->OnCharacterStateChanged.Add(this, &SoundOnDeath::StateChanged);
}

void SoundOnDeath::OnDisable() {
    if (auto* c = GetComponent<Characters::GameCharacter>())
        c->OnCharacterStateChanged.Remove(this, &SoundOnDeath::StateChanged);
}

void SoundOnDeath::StateChanged(Characters::CharacterState state) {
    if (state != Characters::CharacterState::Dead) return;
    if (auto* source = GetComponent<fc::audio::AudioSource>()) source->Play();
}

}  // namespace Sound
