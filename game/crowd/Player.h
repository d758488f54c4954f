#pragma once
// The player object's driver: starts the track mover when the run starts and stops it when the
// level is completed or failed. The crowd sits below the player object and so follows the track.
// A crowd still running once the track has ended has missed its finale and cannot finish: the
// run fails a moment later, so no run is left without an end.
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
    void OnFrame() override;
    void RuntimeFields(fc::FieldVisitor& v) override;

    // Seconds a run may go on at the end of the track before it counts as failed.
    static constexpr float kOutOfTrackGrace = 1.5f;

    virtual void OnStarted();
    virtual void OnFailed();
    virtual void OnCompleted();

private:
    fc::Ref<SplineTrackPlayerMover> _splineTrackMover;
    float _pastTrackEnd = 0;  // seconds run at the end of the track
};

}  // namespace Player::Movement
