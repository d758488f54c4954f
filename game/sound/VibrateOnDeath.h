#pragma once
// Touch feedback for a fruit lost: a short buzz when the character on the same object dies,
// where the phone can buzz. Deaths of one frame are one buzz.
#include "engine/scene/Component.h"
#include "game/characters/CharacterState.h"

namespace Sound {

class VibrateOnDeath final : public fc::Component {
    FC_COMPONENT(VibrateOnDeath)
public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    int Buzzes() const { return _buzzes; }

private:
    void StateChanged(Characters::CharacterState state);

    int milliseconds = 30;
    int _buzzes = 0;  // deaths this one asked a buzz for
};

}  // namespace Sound
