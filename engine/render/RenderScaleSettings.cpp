#include "engine/render/RenderScaleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_ASSET(RenderScaleSettings);

void RenderScaleTuning::Fields(FieldVisitor& v) {
    v.Field("maxScale", maxScale);
    v.Field("frameBudget", frameBudget);
    v.Field("slowSeconds", slowSeconds);
    v.Field("recoverSeconds", recoverSeconds);
}

void RenderScaleSettings::Fields(FieldVisitor& v) { tuning.Fields(v); }

}  // namespace fc
