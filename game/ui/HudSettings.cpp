#include "game/ui/HudSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace UI {

FC_REGISTER_ASSET(HudSettings);

const HudSettings& HudSettings::Defaults() {
    // Built on first use and shared by every caller. It holds the initial values from the header,
    // such as a hintSwing of 140, and is handed out const.
    static HudSettings d;
    return d;
}

void HudSettings::Fields(fc::FieldVisitor& v) {
    v.Field("counterHeight", counterHeight);
    v.Field("counterPunch", counterPunch);
    v.Field("counterPopTime", counterPopTime);
    v.Field("flashTime", flashTime);
    v.Field("gainColor", gainColor);
    v.Field("lossColor", lossColor);
    v.Field("counterColor", counterColor);
    v.Field("badgeColor", badgeColor);
    v.Field("counterTopRoom", counterTopRoom);
    v.Field("hintSwing", hintSwing);
    v.Field("hintPeriod", hintPeriod);
    v.Field("failDimAlpha", failDimAlpha);
    v.Field("failDimTime", failDimTime);
    v.Field("bannerTime", bannerTime);
}

}  // namespace UI
