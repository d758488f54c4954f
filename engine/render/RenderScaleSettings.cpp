#include "engine/render/RenderScaleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_ASSET(RenderScaleSettings);

void RenderScaleSettings::Fields(FieldVisitor& v) {
    v.Field("maxScale", tuning.maxScale);
    v.Field("frameBudget", tuning.frameBudget);
    v.Field("slowSeconds", tuning.slowSeconds);
    v.Field("recoverSeconds", tuning.recoverSeconds);
}

}  // namespace fc
