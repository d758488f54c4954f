#pragma once
// Keeps the level's blender listing exactly the crowd's living fruits: a fruit is registered
// when it joins the crowd and taken out when it dies, is subtracted or falls off the track. The
// list stops changing when the level completes, so the finish line's fill blends the crowd that
// reached the finish.
#include <cstdint>
#include <vector>

#include "engine/base/Object.h"

#include "engine/scene/Component.h"

namespace Characters {
class GameCharacter;
}
namespace Player::Group {
class GroupManager;
}

namespace Finale {

class Blender;

class BlenderRegistration : public fc::Component {
    FC_COMPONENT(BlenderRegistration)

public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Brings the blender's list in line with the crowd now.
    void Sync();
    bool Frozen() const { return _frozen; }

private:
    void OnCompleted();
    void OnFailed() { _frozen = true; }

    bool _frozen = false;
    // Kept between frames so that a sync allocates nothing once the crowd has stopped growing.
    std::vector<Characters::GameCharacter*> _listed;
    std::vector<Characters::GameCharacter*> _sorted;
    // The listing as last set, and the tree it was checked against.
    std::vector<Characters::GameCharacter*> _previous;
    uint64_t _revision = 0;
    fc::Ref<Player::Group::GroupManager> _group;
};

}  // namespace Finale
