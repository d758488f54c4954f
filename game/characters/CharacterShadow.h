#pragma once
// A soft round shadow under a character, kept on the ground of the crowd while the character hops
// and shrinking with its height, so a jump reads as a jump and not as a step forward.
#include "engine/base/Object.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace fc {
class Renderer;
}

namespace Characters {

class GameCharacter;

class CharacterShadow : public fc::Component {
    FC_COMPONENT(CharacterShadow)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float lift = 0.02f;      // above the ground, clear of it
    float fadeHeight = 4;    // height at which it is smallest
    float smallest = 0.45f;  // its size there, of its own

    fc::Ref<GameCharacter> _character;
    fc::Ref<fc::Renderer> _renderer;
    fc::Vec3 _size = fc::Vec3::One();
    float _groundY = 0;  // where it lies when the character has no crowd below it
};

}  // namespace Characters
