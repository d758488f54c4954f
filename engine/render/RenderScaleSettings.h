#pragma once
// How finely a phone's browser draws the world: at the screen's own pixels up to `maxScale`
// pixels per page unit, one step coarser while frames stay over `frameBudget`, back once they
// keep under it. The interface is drawn at the screen's pixels whatever the scale.
#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {

// The values themselves, for the code that applies them; Fields is the asset's field list, and
// also reads them straight from the file where no asset object may be made.
struct RenderScaleTuning {
    void Fields(FieldVisitor& v);

    float maxScale = 2;         // pixels per page unit at most (the device pixel ratio's cap)
    float frameBudget = 0.02f;  // seconds a frame may take (50 frames a second)
    float slowSeconds = 2;      // frames over budget this long: one step down
    float recoverSeconds = 5;   // frames within budget this long: one step back up
};

class RenderScaleSettings final : public Asset {
    FC_ASSET(RenderScaleSettings)
public:
    void Fields(FieldVisitor& v) override;

    RenderScaleTuning tuning;
};

}  // namespace fc
