/*
 * Fits a reference layout to a screen with one limited scale factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(CanvasScaler);

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
}

void CanvasScaler::RuntimeFields(FieldVisitor& v) { v.Field("_scaleFactor", _scaleFactor); }

float CanvasScaler::FactorFor(Vec2 screen) const {
    // An unusable size gives 1 and leaves the recorded factor as it was.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // A 1920x1440 screen against 1280x720 gives ratios 1.5 and 2, so 1.5 is used.
    float f = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    f = std::clamp(f, std::max(minScale, 1e-3f), std::max(maxScale, minScale));
    _scaleFactor = f;
    return f;
}

}  // namespace fc
