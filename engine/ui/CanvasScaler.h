#pragma once
// Scales an interface laid out for one screen to the screen it is shown on, so a button is as big
// a share of a phone's screen (at its device pixel ratio, upright or sideways) as of the window it
// was placed in. The whole reference layout always fits: the factor is the smaller of the width
// and height ratios, within [minScale, maxScale]. Sits on the root element of an interface.
#include "engine/scene/Component.h"

namespace fc {

class CanvasScaler final : public Component {
    FC_COMPONENT(CanvasScaler)
public:
    void Fields(FieldVisitor& v) override;
    void RuntimeFields(FieldVisitor& v) override;

    // Layout units to screen pixels for a screen of `screen` pixels.
    float FactorFor(Vec2 screen) const;

private:
    Vec2 referenceResolution{1280, 720};
    float minScale = 0.25f;
    float maxScale = 8;
    mutable float _scaleFactor = 1;  // the last factor used, for probes
};

}  // namespace fc
