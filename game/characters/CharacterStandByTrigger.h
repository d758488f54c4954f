#pragma once
// The pick-up sphere of a character standing on the track: the first ally to touch it takes the
// character into its crowd. Characters of the player's crowd carry it switched off.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace fc {
class SphereCollider;
}

namespace Characters {

class GameCharacter;

class CharacterStandByTrigger : public fc::Component {
    FC_COMPONENT(CharacterStandByTrigger)

public:
    void AddCompanions(fc::SceneObject& o) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnTriggerEntry(fc::Collider& other) override;

    GameCharacter* Character() const;

private:
    fc::Ref<fc::SphereCollider> sphereCollider;
    int allyLayer = 0;  // the layer's number, not a mask
    fc::Ref<GameCharacter> character;
};

}  // namespace Characters
