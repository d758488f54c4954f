#pragma once
// A weight on an arm hanging from a frame over the track, swinging from one side of the track to
// the other and back: a fruit it touches dies. The arm turns in the physics step, so the kill
// volume round the weight moves in step with the simulation. Where the weight will be is known
// ahead (the swing is regular), which is how a player, and the autopilot, times the passage.
#include <string>

#include "engine/base/Object.h"
#include "game/course/Obstacle.h"
#include "game/course/pendulum/SwingingPendulumSettings.h"

namespace Level::Obstacles {

class SwingingPendulum : public Obstacle {
    FC_COMPONENT(SwingingPendulum)

public:
    SwingingPendulumSettings* Settings() const { return settings.Get(); }
    // The arm's angle from hanging straight down, `seconds` from now (degrees, + to the right).
    float AngleIn(float seconds) const;
    float DangerAcross(float seconds) const override;
    std::string Problem() const override;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnEditorValidate() override;
    void Stop() override;

private:
    void Pose();
    void FitArm();

    fc::Ref<SwingingPendulumSettings> settings;
    float _time = 0;  // seconds of swinging, within one period
    bool _swinging = false;
};

}  // namespace Level::Obstacles
