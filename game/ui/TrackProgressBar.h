#pragma once
// The bar along the top that fills as the crowd goes: 0 where the run starts, 1 at the finish
// line or the scale (the track's end when the level has neither), and full once the level is
// completed (the crowd stops a little short of where the finale stands). Sits on the bar's fill,
// whose right edge it moves.
#include <cstdint>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Player::Movement {
class SplineTrackPlayerMover;
}

namespace UI {

class TrackProgressBar final : public fc::Component {
    FC_COMPONENT(TrackProgressBar)
public:
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    float Progress() const { return _progress; }
    float Start() const { return _start; }
    float End() const { return _end; }
    // The share of the way from `start` to `end` that `distance` has come, held in 0..1.
    static float ProgressOf(float distance, float start, float end);

private:
    void Forget() { _found = _completed = false; }
    void Complete() { _completed = true; }
    bool FindTrack();
    Player::Movement::SplineTrackPlayerMover* Mover();

    fc::Ref<Player::Movement::SplineTrackPlayerMover> _mover;
    uint64_t _moverAt = 0;  // the structure revision the mover was found at
    bool _found = false;
    bool _completed = false;
    float _start = 0, _end = 0, _progress = 0;
};

}  // namespace UI
