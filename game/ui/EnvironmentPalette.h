#pragma once
// An environment's colours, for whatever celebrates in it (the confetti of a won level).
#include <vector>

#include "engine/scene/Component.h"

namespace UI {

class EnvironmentPalette final : public fc::Component {
    FC_COMPONENT(EnvironmentPalette)
public:
    void Fields(fc::FieldVisitor& v) override { v.Field("colors", colors); }
    const std::vector<fc::Color>& Colors() const { return colors; }

private:
    std::vector<fc::Color> colors;
};

}  // namespace UI
