#pragma once
// A plainer driver of the track mover: moves on started, stops on ended, and logs both. It never
// places the mover at its start; a scene using it alone must initialise the mover otherwise.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/crowd/SplineTrackPlayerMover.h"

namespace Player::Movement {

class PlayerEvents : public fc::Component {
    FC_COMPONENT(PlayerEvents)

public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStarted();
    void OnEnded();

    fc::Ref<SplineTrackPlayerMover> _trackMover;
};

}  // namespace Player::Movement
