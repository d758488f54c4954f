#pragma once
// A tool that slides across its side of the track and back, over and over, in the frame update.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSlot.h"
#include "game/course/Obstacle.h"
#include "game/course/SlidingObstacleSettings.h"

namespace Level::Obstacles {

class SlidingObstacle : public Obstacle {
    FC_COMPONENT(SlidingObstacle)

public:
    enum class State { In = 0, Out = 1 };
    SlidingObstacleSettings* Settings() const { return settings.Get(); }
    State GetState() const { return state; }
    fc::Vec3 NewLocalPos() const { return newLocalPos; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnEditorValidate() override;
    void Stop() override;

private:
    // Must come before StartCycle, which reads the state set here.
    void SetInitialState();
    void StartCycle();
    void SlideOut();
    void SlideIn();
    // Takes a target as written for the left side and uses only its X, negated for Right.
    void DoLocalPosition(fc::Vec3 localTarget, float duration, float delay, fc::Ease ease,
                         fc::TweenCold::Fn onComplete);

    fc::Ref<SlidingObstacleSettings> settings;
    State state = State::In;
    fc::Vec3 newLocalPos{0, 0, 0};
};

}  // namespace Level::Obstacles

FC_ENUM_NAMES(Level::Obstacles::SlidingObstacle::State, {"In", 0}, {"Out", 1});
