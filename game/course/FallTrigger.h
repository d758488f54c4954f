#pragma once
// The edge of a ramp or gap: a fruit that runs in leaves the crowd's hierarchy and falls.
#include "game/course/LevelTrigger.h"

namespace Level::Triggers {

class FallTrigger : public LevelTrigger {
    FC_COMPONENT(FallTrigger)

public:
    void TriggerEvent(fc::Transform& colliderTransform);

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;
};

}  // namespace Level::Triggers
