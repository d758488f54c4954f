#pragma once
// Timing of one fade of a panel.
#include "engine/scene/FieldVisitor.h"

namespace Mashtro::UI {

struct GameUISettings {
    float delay = 0;         // seconds before the fade starts
    float duration = 0.25f;  // seconds the fade lasts

    void Fields(fc::FieldVisitor& v) {
        v.Field("delay", delay);
        v.Field("duration", duration);
    }
};

}  // namespace Mashtro::UI
