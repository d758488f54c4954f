#pragma once
// Water beside the track: a fruit that falls in is gone at once, without bursting.
#include "engine/scene/Component.h"

namespace Level::Triggers {

class WaterTrigger : public fc::Component {
    FC_COMPONENT(WaterTrigger)

public:
    void OnTriggerEntry(fc::Collider& other) override;
};

}  // namespace Level::Triggers
