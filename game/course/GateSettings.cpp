#include "game/course/GateSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Gates {

FC_REGISTER_ASSET(GateSettings);

void GateSettings::Fields(fc::FieldVisitor& v) {
    v.Field("apple", apple);
    v.Field("orange", orange);
    v.Field("pineapple", pineapple);
    v.Field("strawberry", strawberry);
    v.Field("watermelon", watermelon);
    v.Field("all", all);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("popUpTextTemplate", popUpTextTemplate);
    v.Field("add", add);
    v.Field("multiply", multiply);
    v.Field("subtract", subtract);
    v.Field("divide", divide);
    v.Field("multiplyKick", multiplyKick);
}

}  // namespace Level::Gates
