#pragma once
// The character group: a crowd that starts from the character placed under it and is steered
// through the controller's callbacks, to which every member subscribes. A stranger recruited by a
// member joins it too.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/characters/GameCharacter.h"
#include "game/characters/ICharacterCrowd.h"

namespace Player::Group {

class PlayerCharacterGroupController;

class PlayerCharacterGroup : public fc::Component, public Characters::ICharacterCrowd {
    FC_COMPONENT(PlayerCharacterGroup)

public:
    using GameCharacter = Characters::GameCharacter;

    const std::vector<fc::Ref<GameCharacter>>& Characters() const { return characters; }
    int Count() const { return static_cast<int>(characters.size()); }

    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;

    // A missing character is ignored; one already in the group is not subscribed twice.
    void Add(GameCharacter* gameCharacter);
    void Remove(GameCharacter* gameCharacter);
    void Recruit(GameCharacter& character) override { Add(&character); }
    void Release(GameCharacter& character) override { Remove(&character); }
    // No member can be killed any more.
    void OnTransitionToEnd();

private:
    void Init();
    void Subscribe(GameCharacter& c);
    void Unsubscribe(GameCharacter& c);

    std::vector<fc::Ref<GameCharacter>> characters;
    int count = 0;
    fc::Ref<PlayerCharacterGroupController> groupController;
};

}  // namespace Player::Group
