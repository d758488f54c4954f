#pragma once
// How a spinning blade turns: how fast, which way, and how far from the track's middle its hub
// stands (the middle of the half it sweeps).
#include <string>

#include "engine/scene/Asset.h"

namespace Level::Obstacles {

class SpinningBladeSettings : public fc::Asset {
    FC_ASSET(SpinningBladeSettings)

public:
    void Fields(fc::FieldVisitor& v) override;

    float turnSpeed = 200;                 // degrees a second
    bool clockwise = true;                 // seen from above
    float hubOffset = 1.75f;               // metres from the track's middle to the hub
    std::string turnClip = "blade_whirr";  // heard once a turn
    float volume = 0.35f;
};

}  // namespace Level::Obstacles
