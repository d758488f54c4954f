#pragma once
// A tool at the side of the track that swings down onto it and back up, over and over. The swing
// advances in the physics step, so the kill volume moves in step with the simulation.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSlot.h"
#include "game/course/Obstacle.h"
#include "game/course/SlammingObstacleSettings.h"

namespace Level::Obstacles {

class SlammingObstacle : public Obstacle {
    FC_COMPONENT(SlammingObstacle)

public:
    enum class State { Raised = 0, Grounded = 1 };
    SlammingObstacleSettings* Settings() const { return settings.Get(); }
    State GetState() const { return state; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnEditorValidate() override;
    void Stop() override;

private:
    void SetInitialState();
    void StartCycle();
    void Slam();
    void Raise();
    void DoRotate(fc::Vec3 eulerTarget, float duration, float delay, fc::Ease ease, fc::TweenCold::Fn onComplete);

    fc::Ref<SlammingObstacleSettings> settings;
    State state = State::Raised;
};

}  // namespace Level::Obstacles

FC_ENUM_NAMES(Level::Obstacles::SlammingObstacle::State, {"Raised", 0}, {"Grounded", 1});
