#pragma once
// How the play screen's extras look and move: the crowd counter, the progress bar's colours,
// the first-level hint and the celebration.
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Asset.h"

namespace UI {

class HudSettings final : public fc::Asset {
    FC_ASSET(HudSettings)
public:
    void Fields(fc::FieldVisitor& v) override;
    // The values of a new asset, for a component whose asset is missing.
    static const HudSettings& Defaults();

    float counterHeight = 2.2f;   // units above the crowd's centre
    float counterPunch = 0.35f;   // extra size at the pop
    float counterPopTime = 0.3f;  // seconds
    float flashTime = 0.45f;      // green or red after a change, seconds
    fc::Color gainColor{0.35f, 1, 0.35f, 1};
    fc::Color lossColor{1, 0.3f, 0.25f, 1};
    fc::Color counterColor{1, 1, 1, 1};
    fc::Color badgeColor{0, 0, 0, 0};  // the counter's badge (its UiImage); clear: none
    float counterTopRoom = 0;  // layout units kept clear at the top (the HUD) and, a half, at the sides and the bottom
    float hintSwing = 140;     // pixels either side
    float hintPeriod = 1.6f;   // seconds for one swing there and back
    float failDimAlpha = 0.55f;
    float failDimTime = 0.35f;
    float bannerTime = 0.45f;
};

}  // namespace UI
