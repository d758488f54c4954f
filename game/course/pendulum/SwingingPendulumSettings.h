#pragma once
// How a pendulum swings: one full swing (there and back) takes `period` seconds, out to
// `amplitude` degrees either side of hanging straight down, its weight `armLength` metres below
// the pivot.
#include "engine/scene/Asset.h"

namespace Level::Obstacles {

class SwingingPendulumSettings : public fc::Asset {
    FC_ASSET(SwingingPendulumSettings)

public:
    void Fields(fc::FieldVisitor& v) override;

    float period = 3.2f;
    float amplitude = 55;
    float armLength = 4;
};

}  // namespace Level::Obstacles
