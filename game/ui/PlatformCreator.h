#pragma once
// Placeholder kept for scenes that carry it; it has no fields and no behaviour.
#include "engine/scene/Component.h"

class PlatformCreator : public fc::Component {
    FC_COMPONENT(PlatformCreator)
};
