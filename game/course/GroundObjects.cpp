/*
 * Stores the templates that GroundObjectUnit::ChosenTemplate picks from; an entry left empty
 * yields an empty slot. The strings are the keys of the saved data, so a renamed key no longer
 * matches assets saved under the old one.
 */
#include "game/course/GroundObjects.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Grounds {

FC_REGISTER_ASSET(GroundObjects);

void GroundObjects::Fields(fc::FieldVisitor& v) {
    v.Field("apple", apple);
    v.Field("orange", orange);
    v.Field("strawberry", strawberry);
    v.Field("pineapple", pineapple);
    v.Field("watermelon", watermelon);
    v.Field("hammerLeft", hammerLeft);
    v.Field("hammerRight", hammerRight);
    v.Field("knifeLeft", knifeLeft);
    v.Field("knifeRight", knifeRight);
    v.Field("graterLeft", graterLeft);
    v.Field("graterRight", graterRight);
    v.Field("singleGate", singleGate);
    v.Field("doubleGate", doubleGate);
    v.Field("ramp", ramp);
}

}  // namespace Level::Grounds
