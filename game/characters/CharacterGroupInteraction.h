#pragma once
// On every character: keeps the level's blender list in step with the crowd. A recruit that joins
// a crowd is listed, a character that dies is taken out, so the blender mixes the fruits that
// reached it.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class Transform;
}

namespace Characters {

class GameCharacter;

class CharacterGroupInteraction : public fc::Component {
    FC_COMPONENT(CharacterGroupInteraction)

public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Join(fc::Transform* parent);
    // The argument is the dying character, which is always this one's own.
    void Leave(GameCharacter* gameCharacter);

private:
    fc::Ref<GameCharacter> character;
};

}  // namespace Characters
