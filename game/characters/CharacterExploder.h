#pragma once
// Makes a dying fruit burst in its colour and leave a paint splash on the ground below it.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/characters/CharacterState.h"

namespace Characters {

class GameCharacter;

class CharacterExploder : public fc::Component {
    FC_COMPONENT(CharacterExploder)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    fc::Vec3 Offset() const { return offset; }

private:
    void OnCharacterStateChanged(CharacterState state);
    void Explode();

    fc::Vec3 offset{0, 0.5f, 0};
    fc::Ref<GameCharacter> gameCharacter;
};

}  // namespace Characters
