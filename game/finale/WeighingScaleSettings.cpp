#include "game/finale/WeighingScaleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Finale {

FC_REGISTER_ASSET(WeighingScaleSettings);

void WeighingScaleSettings::Fields(fc::FieldVisitor& v) {
    v.Field("max", max);
    v.Field("countDelay", countDelay);
    v.Field("countCountDuration", countCountDuration);
    v.Field("cameraMoveDelay", cameraMoveDelay);
    v.Field("cameraMoveDuration", cameraMoveDuration);
    v.Field("cameraMoveEase", cameraMoveEase);
    v.Field("unit", unit);
    v.Field("textExcellent", textExcellent);
    v.Field("textGood", textGood);
    v.Field("textOkay", textOkay);
}

}  // namespace Finale
