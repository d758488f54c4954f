#pragma once
// Put on every fruit the group makes: remembers the fruit's kind and takes the fruit out of the
// group when its scene object is destroyed, wherever in the game it died.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/characters/GameCharacter.h"
#include "game/core/FruitType.h"

namespace Player::Group {

class GroupMember : public fc::Component {
    FC_COMPONENT(GroupMember)

public:
    void Init(Utilities::Enums::FruitType type);
    Utilities::Enums::FruitType Type() const { return _type; }

    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnDestroyStep() override;

private:
    Utilities::Enums::FruitType _type = Utilities::Enums::FruitType::Apple;
    fc::Ref<Characters::GameCharacter> _gameCharacter;
};

}  // namespace Player::Group
