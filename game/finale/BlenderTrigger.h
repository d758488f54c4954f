#pragma once
// Inside the blender's jar: a fruit that lands in it leaves the crowd's hierarchy where it is,
// so it no longer moves with the crowd.
#include "engine/scene/Component.h"

namespace Finale {

class BlenderTrigger : public fc::Component {
    FC_COMPONENT(BlenderTrigger)

public:
    static constexpr const char* PLAYER_TAG = "Player";
    void OnTriggerEntry(fc::Collider& other) override;
};

}  // namespace Finale
