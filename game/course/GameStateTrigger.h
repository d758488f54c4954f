#pragma once
// Where the crowd should stop running: every fruit of the entering fruit's group stops its run
// animation. The game's state is not changed.
#include "game/course/LevelTrigger.h"

namespace Level::Triggers {

class GameStateTrigger : public LevelTrigger {
    FC_COMPONENT(GameStateTrigger)

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;
};

}  // namespace Level::Triggers
