#pragma once
// Declares what every character's scene object needs beside the character itself: a capsule
// collider, the death effect and the crowd interaction.
#include "engine/scene/Component.h"

namespace Characters {

class GameCharacterEssentialComponents : public fc::Component {
    FC_COMPONENT(GameCharacterEssentialComponents)

public:
    void AddCompanions(fc::SceneObject& o) override;
};

}  // namespace Characters
