#pragma once
// The lip of a ramp: each fruit that runs onto it hops.
#include "game/course/ITriggerEvent.h"
#include "game/course/LevelTrigger.h"

namespace Level::Collectibles {

class RampTrigger : public Level::Triggers::LevelTrigger, public Level::Triggers::ITriggerEvent {
    FC_COMPONENT(RampTrigger)

public:
    void TriggerEvent(fc::Transform& colliderTransform) override;

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;
};

}  // namespace Level::Collectibles
