#pragma once
// Crowd callbacks offered to the scenes: run, stop, jump, sideways moves and turns.
#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"

namespace Player::Group {

class GroupInputEvents : public fc::Component {
    FC_COMPONENT(GroupInputEvents)

public:
    fc::Callbacks<> OnRun;
    fc::Callbacks<> OnStopRunning;
    fc::Callbacks<> OnJump;
    fc::Callbacks<float> OnMoveHorizontally;
    fc::Callbacks<float> OnRotate;

    void Run() { OnRun.Raise(); }
    void Jump() { OnJump.Raise(); }
    void StopRunning() { OnStopRunning.Raise(); }
    void OnMoveHorizontal(float val) { OnRotate.Raise(val); }
};

}  // namespace Player::Group
