#pragma once
// The list of characters whose juice a level's blender mixes. The characters only see this side
// of the blender; the latest blender created registers itself as the one to report to.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Characters {

class GameCharacter;

class ICharacterRegister {
public:
    virtual ~ICharacterRegister() = default;
    // Adds a character once, or takes it out if it is listed.
    virtual void ModifyCharacterList(GameCharacter* character, bool add) = 0;

    // The latest registered list whose scene object still exists; null otherwise.
    static ICharacterRegister* Current();

protected:
    static void Register(fc::Component& self);
};

}  // namespace Characters
