// Steering the crowd: the pad and the keyboard read only during a run, the sideways step per
// frame, the smooth follow, the band the crowd's width allows, and the fruits turning with it.
#include "game/crowd/GroupController.h"

#include <gtest/gtest.h>

#include "game/crowd/CrowdFixture.h"
#include "game/crowd/GroupColliderAndBounds.h"
#include "game/crowd/InputUI.h"
#include "game/crowd/UIHandler.h"

namespace crowdtest {
namespace {

using Player::Group::GroupColliderAndBounds;
using Player::Input::UIHandler;

class Steering : public CrowdLevel {
protected:
    fc::Vec2 Band() const { return Controller()->Bounds()->Clamp(); }
    fc::Transform& GroupTransform() const { return Group()->GetTransform(); }
    void Hold(float horizontal) { tw.world.GetInput().SetAxis("Horizontal", horizontal); }
};

TEST_F(Steering, TheInputIsReadOnlyDuringARunAndKeepsItsLastValueAfter) {
    StartLevel();
    Hold(1);
    tw.Frames(3);
    EXPECT_EQ(UIHandler::Input()->TouchInput(), (fc::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, 0);
    Start();
    tw.Frames(2);
    EXPECT_EQ(UIHandler::Input()->TouchInput(), (fc::Vec2{1, 0}));
    EventManager::Trigger(EventManager::EventType::Completed);
    Hold(0);
    tw.Frames(2);
    EXPECT_EQ(UIHandler::Input()->TouchInput(), (fc::Vec2{1, 0}));
}

TEST_F(Steering, HalfAnInputAtSensitivityPointThreeStepsTheTargetAPointFifteenRight) {
    StartLevel();
    EXPECT_EQ(Band(), (fc::Vec2{-3.2f, 3.2f}));  // one fruit in the middle
    Controller()->MoveX(0.5f);
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, 0.15f);
    Controller()->MoveX(0.5f);
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, 0.3f);
}

TEST_F(Steering, HoldingRightStopsAtTheEdgeOfTheBandAndTheGroupFollows) {
    StartLevel();
    Start();
    Hold(1);
    tw.Seconds(1.5);
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, 3.2f);
    EXPECT_NEAR(GroupTransform().LocalPosition().x, 3.2f, 1e-3);
    GameCharacter* fruit = Group()->Fruits()[0].Get();
    EXPECT_NEAR(fruit->GetTransform().LocalEulerAngles().y, 110, 0.5);  // looking to the right
    Hold(0);
    tw.Seconds(1.0);
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, 3.2f);             // the input moves it; no input, no move
    EXPECT_NEAR(fruit->GetTransform().LocalRotation().y, 0, 1e-3);  // ahead again
}

struct FollowCase {
    float dt;
    float fraction;
};

void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.dt << " s frames"; }

class FollowStep : public Steering, public ::testing::WithParamInterface<FollowCase> {};

// At 50 frames per second the crowd covers a fifth of its way to the target each frame; at 10 or
// slower it lands on the target at once.
TEST_P(FollowStep, TheGroupCoversSidewardTimesTheFrameOfItsWay) {
    EXPECT_FLOAT_EQ(GroupController::FollowFraction(10, GetParam().dt), GetParam().fraction);
    StartLevel();
    Target()->SetLocalPosition({2, 0, 0});
    const float before = GroupTransform().LocalPosition().x;
    tw.Frames(1, GetParam().dt);
    EXPECT_NEAR(GroupTransform().LocalPosition().x, before + (2 - before) * GetParam().fraction, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(GroupController, FollowStep,
                         ::testing::Values(FollowCase{0.02f, 0.2f}, FollowCase{0.1f, 1}, FollowCase{0.5f, 1}));

struct ClampCase {
    float value, lower, upper, expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.value << " in [" << c.lower << ", " << c.upper << "]"; }

class ClampRule : public ::testing::TestWithParam<ClampCase> {};

// A band whose lower bound exceeds its upper one (a crowd wider than the track allows) sends
// everything below the lower bound to it and everything else to the upper bound.
TEST_P(ClampRule, LowerBoundFirstThenUpperBound) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(GroupController::ClampX(c.value, c.lower, c.upper), c.expected);
}

INSTANTIATE_TEST_SUITE_P(GroupController, ClampRule,
                         ::testing::Values(ClampCase{3, -2.2f, 2.2f, 2.2f}, ClampCase{-3, -2.2f, 2.2f, -2.2f},
                                           ClampCase{1, -2.2f, 2.2f, 1}, ClampCase{0.5f, 0.8f, -0.8f, 0.8f},
                                           ClampCase{-5, 0.8f, -0.8f, 0.8f}, ClampCase{0.8f, 0.8f, -0.8f, -0.8f},
                                           ClampCase{5, 0.8f, -0.8f, -0.8f}));

struct BandCase {
    float spacing;  // three fruits at -spacing, 0 and +spacing
    float lower, upper;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "crowd " << 2 * c.spacing << " wide"; }

class CrowdBand : public Steering, public ::testing::WithParamInterface<BandCase> {};

TEST_P(CrowdBand, TheOutermostFruitsStayWithinMaxClampOfTheMiddle) {
    CrowdOptions o;
    o.pointSpacing = GetParam().spacing;
    StartLevel(o);
    Start();
    Group()->ModifyGroup(MathOperation::Add, 2, FruitType::Apple);
    tw.Seconds(0.5);
    EXPECT_NEAR(Band().x, GetParam().lower, 1e-4);
    EXPECT_NEAR(Band().y, GetParam().upper, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(GroupColliderAndBounds, CrowdBand,
                         ::testing::Values(BandCase{1, -2.2f, 2.2f}, BandCase{4, 0.8f, -0.8f}));

// Steering right from the lower bound lands on the upper one, and the next step right, now below
// the lower bound, lands back on it: such a crowd cannot be steered, only nudged.
TEST_F(Steering, ACrowdWiderThanTheBandFlipsBetweenItsBounds) {
    CrowdOptions o;
    o.pointSpacing = 4;
    StartLevel(o);
    Start();
    Group()->ModifyGroup(MathOperation::Add, 2, FruitType::Apple);
    Hold(-1);
    tw.Seconds(1);
    EXPECT_NEAR(Target()->LocalPosition().x, 0.8f, 1e-4);
    Hold(0);
    tw.Frames(1);
    Controller()->MoveX(1);
    EXPECT_NEAR(Target()->LocalPosition().x, -0.8f, 1e-4);
    Controller()->MoveX(1);
    EXPECT_NEAR(Target()->LocalPosition().x, 0.8f, 1e-4);
}

TEST_F(Steering, AfterDisablingInputNothingMovesOrTurns) {
    StartLevel();
    Start();
    Hold(1);
    tw.Frames(5);
    Controller()->DisableInput();
    const float target = Target()->LocalPosition().x, group = GroupTransform().LocalPosition().x;
    const fc::Quat turn = Group()->Fruits()[0]->GetTransform().LocalRotation();
    tw.Seconds(0.5);
    EXPECT_FLOAT_EQ(Target()->LocalPosition().x, target);
    EXPECT_FLOAT_EQ(GroupTransform().LocalPosition().x, group);
    EXPECT_EQ(Group()->Fruits()[0]->GetTransform().LocalRotation(), turn);
}

TEST_F(Steering, LeavingTheLevelMidRunLosesNoFruitAndFailsNothing) {
    StartLevel();
    Start();
    Group()->ModifyGroup(MathOperation::Add, 3, FruitType::Orange);
    tw.world.UnloadScene("Level");
    tw.Frames(2);
    EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace crowdtest
