#pragma once
// The player object's driver: starts the track mover when the run starts and stops it when the
// level is completed or failed. The crowd sits below the player object and so follows the track.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "game/characters/CrowdCarrier.h"
#include "game/crowd/SplineTrackPlayerMover.h"

namespace Player::Movement {

class Player : public Characters::CrowdCarrier {
    FC_COMPONENT(Player)

public:
    SplineTrackPlayerMover* Mover() const { return _splineTrackMover.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() final;

    virtual void OnStarted();
    virtual void OnFailed();
    virtual void OnCompleted();

private:
    fc::Ref<SplineTrackPlayerMover> _splineTrackMover;
};

}  // namespace Player::Movement
