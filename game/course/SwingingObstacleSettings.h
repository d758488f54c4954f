#pragma once
// Marker for a swinging tool; it has no behaviour of its own yet.
#include "engine/scene/Component.h"

namespace Level::Obstacles {

class SwingingObstacleSettings : public fc::Component {
    FC_COMPONENT(SwingingObstacleSettings)

public:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};

}  // namespace Level::Obstacles
