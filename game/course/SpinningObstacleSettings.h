#pragma once
// Marker for a spinning tool; it has no behaviour of its own yet.
#include "engine/scene/Component.h"

namespace Level::Obstacles {

class SpinningObstacleSettings : public fc::Component {
    FC_COMPONENT(SpinningObstacleSettings)

public:
    void OnFirstFrame() override {}
    void OnFrame() override {}
};

}  // namespace Level::Obstacles
