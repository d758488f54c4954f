#pragma once
// A fruit's splat: plays its object's sound when the character on the same object dies.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "game/characters/CharacterState.h"

namespace Sound {

class SoundOnDeath final : public fc::Component {
    FC_COMPONENT(SoundOnDeath)
public:
    void AddCompanions(fc::SceneObject& o) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StateChanged(Characters::CharacterState state);
};

}  // namespace Sound
