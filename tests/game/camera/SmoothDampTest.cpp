// The camera's smoothing step against values worked out by hand from the published critically
// damped formula (coefficients 0.48 and 0.235), overshoot guard on the whole vector.
#include "game/camera/SmoothDamp.h"

#include <gtest/gtest.h>

namespace {

struct StepCase {
    const char* name;
    fc::Vec3 current, target, velocity;
    float smoothTime, deltaTime;
    fc::Vec3 output, velocityAfter;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class SmoothDampStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(SmoothDampStep, OneStepGivesTheFormulasPositionAndVelocity) {
    const StepCase& c = GetParam();
    fc::Vec3 velocity = c.velocity;
    fc::Vec3 out = SceneCamera::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(out[axis], c.output[axis], 1e-4) << "position, axis " << axis;
        EXPECT_NEAR(velocity[axis], c.velocityAfter[axis], 1e-3) << "velocity, axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmoothDamp, SmoothDampStep,
    ::testing::Values(
        StepCase{"FromRest", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.5f, 0.1f, {0.0615616f, 0, 0}, {1.0725011f, 0, 0}},
        StepCase{"MovingAwayAtSixtyFrames",
                 {0, 2, 0},
                 {0, 0, 0},
                 {0, -1, 0},
                 0.25f,
                 1.0f / 60,
                 {0, 1.9694969f, 0},
                 {0, -2.6259959f, 0}},
        // Fast enough to pass the goal in one step: stops on it, at rest.
        StepCase{"PastTheGoalStopsOnIt", {0, 0, 0}, {0, 0, 1}, {0, 0, 100}, 0.5f, 0.1f, {0, 0, 1}, {0, 0, 0}},
        // One axis passes its goal, but the step as a whole does not: no guard.
        StepCase{"OneAxisPastButNotTheWholeStep",
                 {0, 0, 0},
                 {1, 1, 0},
                 {30, -40, 0},
                 0.5f,
                 0.1f,
                 {2.0725011f, -2.6196911f, 0},
                 {13.138138f, -15.015015f, 0}},
        // A zero smoothing time counts as 0.0001 s: all but there in one frame, no division by zero.
        StepCase{
            "ZeroSmoothingTime", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0, 1.0f / 60, {0.9999618f, 0, 0}, {0.7612634f, 0, 0}},
        StepCase{"ZeroFrameTimeLeavesEverything", {3, 0, 0}, {-1, 0, 0}, {2, 0, 0}, 0.5f, 0, {3, 0, 0}, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
