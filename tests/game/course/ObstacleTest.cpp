// The kitchen tools' movements: start poses, the endless cycles with their pauses, and the freeze
// when the level ends.
#include <gtest/gtest.h>

#include "game/course/CourseFixture.h"
#include "game/course/SlammingObstacle.h"
#include "game/course/SlidingObstacle.h"
#include "game/course/blade/SpinningBlade.h"
#include "game/course/pendulum/SwingingPendulum.h"

namespace coursetest {
namespace {

using Level::Obstacles::SlammingObstacle;
using Level::Obstacles::SlidingObstacle;

// Both files hold nothing but their type, so the poses, distances and times expected below come
// from the settings' own defaults. A test that needs another value writes a further file with just
// that field.
class Obstacles : public Course {
protected:
    void SetUp() override {
        Course::SetUp();
        Write("settings/Obstacles/Slamming.json", Json{{"type", "SlammingObstacleSettings"}});
        Write("settings/Obstacles/Sliding.json", Json{{"type", "SlidingObstacleSettings"}});
    }
    static Json Slammer(const char* start, const char* side,
                        const char* settings = "settings/Obstacles/Slamming.json") {
        return {{{"type", "BoxCollider"}, {"isTrigger", true}},
                {{"type", "SlammingObstacle"}, {"startPosition", start}, {"position", side}, {"settings", settings}}};
    }
    static Json Slider(const char* start, const char* side, const char* settings = "settings/Obstacles/Sliding.json") {
        return {{{"type", "BoxCollider"}, {"isTrigger", true}},
                {{"type", "SlidingObstacle"}, {"startPosition", start}, {"position", side}, {"settings", settings}}};
    }
    fc::Transform& T(const char* name) { return Find(name)->GetTransform(); }
    bool Pose(const char* name, fc::Vec3 euler) {
        return fc::NearlyEqual(T(name).LocalRotation(), fc::Quat::Euler(euler), 1e-3f);
    }
};

// Fruits die by the obstacle layer: the editor puts every obstacle on it, whatever it was made on.
TEST_F(Obstacles, EditorValidationPutsEveryObstacleOnTheObstacleLayer) {
    Write("settings/Blade.json", Json{{"type", "SpinningBladeSettings"}, {"turnClip", ""}});
    Write("settings/Pendulum.json", Json{{"type", "SwingingPendulumSettings"}});
    const Json box = {{"type", "BoxCollider"}, {"isTrigger", true}};
    Load({Obj("Hammer", {0, 0, 10}, Slammer("A", "Left")), Obj("Grater", {0, 0, 20}, Slider("A", "Left")),
          Obj("Blade", {0, 0, 30}, {box, {{"type", "SpinningBlade"}, {"settings", "settings/Blade.json"}}}),
          Obj("Pendulum", {0, 4.6f, 40},
              {box, {{"type", "SwingingPendulum"}, {"settings", "settings/Pendulum.json"}}})});
    const int obstacle = fc::LayerMask::NameToLayer("Obstacle");
    ASSERT_GE(obstacle, 0);
    for (const char* name : {"Hammer", "Grater", "Blade", "Pendulum"}) {
        SCOPED_TRACE(name);
        auto* tool = Get<Level::Obstacles::Obstacle>(name);
        ASSERT_TRUE(tool);
        ASSERT_NE(Find(name)->Layer(), obstacle);
        tool->OnEditorValidate();
        EXPECT_EQ(Find(name)->Layer(), obstacle);
    }
}

TEST_F(Obstacles, SlammersStartInThePoseAndOnTheSideTheyAreGiven) {
    struct Case {
        const char* start;
        const char* side;
        fc::Vec3 euler;
        float x;
        SlammingObstacle::State state;
    };
    // The right side differs in two ways: a half turn about Y and the opposite sign of X. Start A
    // gives -90 about Z and Raised, start B gives 0 and Grounded.
    const Case cases[] = {
        {"A", "Left", {0, 0, -90}, -28, SlammingObstacle::State::Raised},
        {"A", "Right", {0, 180, -90}, 28, SlammingObstacle::State::Raised},
        {"B", "Left", {0, 0, 0}, -28, SlammingObstacle::State::Grounded},
        {"B", "Right", {0, 180, 0}, 28, SlammingObstacle::State::Grounded},
    };
    std::vector<Json> objects;
    // Objects are placed at X 3, so an expected -28 or 28 can only come from the obstacle, while Y
    // 1 and Z 10 must survive. The name joins start and side, as in ALeft, and finds the object
    // again below.
    for (const Case& c : cases)
        objects.push_back(Obj(std::string(c.start) + c.side, {3, 1, 10}, Slammer(c.start, c.side)));
    Load(objects);
    for (const Case& c : cases) {
        std::string name = std::string(c.start) + c.side;
        SCOPED_TRACE(name);
        EXPECT_TRUE(Pose(name.c_str(), c.euler));
        EXPECT_TRUE(fc::NearlyEqual(T(name.c_str()).LocalPosition(), {c.x, 1, 10}));
        EXPECT_EQ(Get<SlammingObstacle>(name)->GetState(), c.state);
    }
}

TEST_F(Obstacles, ASlamCycleLastsFourAndAHalfSecondsAndAdvancesOnlyInThePhysicsStep) {
    Load({Obj("Hammer", {0, 0, 10}, Slammer("A", "Left")), Obj("Lying", {0, 0, 20}, Slammer("B", "Right"))});
    // Lying on the right: still down during its 0.5 s pause, then raising.
    Seconds(0.45);
    EXPECT_TRUE(Pose("Lying", {0, 180, 0}));
    Seconds(0.2);
    EXPECT_FALSE(Pose("Lying", {0, 180, 0}));

    // Raised 2 s, down by 3 s, resting until 3.5 s, up again by 4.5 s: then the same again.
    for (double at : {3.3, 7.8}) {
        // Waiting for the difference to an absolute time keeps rounding in earlier waits from
        // adding up. 7.8 is 3.3 plus one cycle of 4.5, so both passes look at the same 0.5 s rest.
        Seconds(at - tw.world.GetTime().unscaledTime);
        EXPECT_TRUE(Pose("Hammer", {0, 0, 0})) << at;
        EXPECT_EQ(Get<SlammingObstacle>("Hammer")->GetState(), SlammingObstacle::State::Grounded);
        // 3.3 + 1.7 = 5.0 and 7.8 + 1.7 = 9.5, each half a second into the next 2 s raised pause.
        Seconds(1.7);
        EXPECT_TRUE(Pose("Hammer", {0, 0, -90})) << at + 1.7;
    }

    // Mid-slam, frames shorter than the physics step move it only when a physics step runs.
    Seconds(11.5 - tw.world.GetTime().unscaledTime);
    // The third cycle starts at 9.0 s and its slam runs from 11.0 to 12.0 s, so ten frames of 0.01
    // s from 11.5 s stay inside the slam.
    int moves = 0;
    for (int i = 0; i < 10; ++i) {
        fc::Quat before = T("Hammer").LocalRotation();
        tw.world.Step(0.01f);
        if (!fc::NearlyEqual(before, T("Hammer").LocalRotation(), 1e-6f)) ++moves;
    }
    // The bounds fit physics steps of 0.02 s: a tenth of a second holds five, and the fifth may
    // fall just outside, depending on the time left over when the loop starts. A tool moved by
    // frames would count ten.
    EXPECT_GE(moves, 4);
    EXPECT_LE(moves, 5);
}

TEST_F(Obstacles, TheSettingsYRotationIsNeverUsed) {
    // Y 45 stands in neither expected pose: the side alone decides Y, 0 on the left and 180 on the
    // right.
    Write("settings/Tilted.json", Json{{"type", "SlammingObstacleSettings"}, {"raisedRotation", {0, 45, -90}}});
    Load({Obj("Left", {0, 0, 10}, Slammer("A", "Left", "settings/Tilted.json")),
          Obj("Right", {0, 0, 20}, Slammer("A", "Right", "settings/Tilted.json"))});
    EXPECT_TRUE(Pose("Left", {0, 0, -90}));
    EXPECT_TRUE(Pose("Right", {0, 180, -90}));
    Seconds(5.5);  // through one full cycle: raised again
    EXPECT_TRUE(Pose("Left", {0, 0, -90}));
    EXPECT_TRUE(Pose("Right", {0, 180, -90}));
}

TEST_F(Obstacles, SlidersStartInOrOutMirroredOnTheRightAndCycleInFourAndAHalfSeconds) {
    Write("settings/Raised.json", Json{{"type", "SlidingObstacleSettings"}, {"outPosition", {-5, 2, 9}}});
    Load({Obj("Knife", {1, 0, 10}, Slider("A", "Left")), Obj("Out Right", {1, 0, 20}, Slider("B", "Right")),
          Obj("High", {1, 0, 30}, Slider("B", "Left", "settings/Raised.json"))});
    EXPECT_TRUE(fc::NearlyEqual(T("Knife").LocalPosition(), {0, 0, 10}));
    EXPECT_TRUE(fc::NearlyEqual(T("Out Right").LocalPosition(), {5, 0, 20}));
    // The start takes the settings' Y (never its Z); the slides move X only.
    EXPECT_TRUE(fc::NearlyEqual(T("High").LocalPosition(), {-5, 2, 30}));
    EXPECT_TRUE(fc::NearlyEqual(Get<SlidingObstacle>("High")->NewLocalPos(), {-5, 2, 30}));

    Seconds(0.45);
    EXPECT_NEAR(T("Out Right").LocalPosition().x, 5, 1e-4);
    // 0.45 + 1.1 = 1.55 s, just past the 0.5 s pause and the 1 s slide that follow a start in B.
    Seconds(1.1);
    EXPECT_NEAR(T("Out Right").LocalPosition().x, 0, 1e-3);
    EXPECT_TRUE(fc::NearlyEqual(T("High").LocalPosition(), {0, 2, 30}, 1e-3f));
    for (double at : {3.3, 7.8}) {
        Seconds(at - tw.world.GetTime().unscaledTime);
        EXPECT_NEAR(T("Knife").LocalPosition().x, -5, 1e-3) << at;
        EXPECT_EQ(Get<SlidingObstacle>("Knife")->GetState(), SlidingObstacle::State::Out);
        Seconds(1.7);
        EXPECT_NEAR(T("Knife").LocalPosition().x, 0, 1e-3) << at + 1.7;
    }
    EXPECT_NEAR(T("High").LocalPosition().y, 2, 1e-4);
}

TEST_F(Obstacles, TheEndOfTheLevelFreezesEveryEnabledObstacleForGood) {
    Load({Obj("Hammer", {0, 0, 10}, Slammer("A", "Left")), Obj("Knife", {0, 0, 20}, Slider("A", "Left")),
          Obj("Off", {0, 0, 30}, Slider("A", "Left"))});
    // The first move begins at 2 s, so at 2.5 s both tools are half a second into it and a frozen
    // tool differs from either end pose.
    Seconds(2.5);
    Get<SlidingObstacle>("Off")->SetEnabled(false);
    EventManager::Trigger(EventManager::EventType::Completed);
    fc::Quat swing = T("Hammer").LocalRotation();
    float slide = T("Knife").LocalPosition().x;
    EXPECT_FALSE(fc::NearlyEqual(swing, fc::Quat::Euler(0, 0, 0), 1e-2f));  // caught mid-swing
    EXPECT_LT(slide, -0.1f);
    Get<SlidingObstacle>("Off")->SetEnabled(true);  // enabling again restarts nothing either
    // The wait is not a whole cycle: after 4.5 s a tool still running would be back where it was
    // and the check would pass by chance. 5 s more leads to 7.5 s, the point where a cycle has
    // just reached its far end.
    Seconds(5);
    EXPECT_TRUE(fc::NearlyEqual(T("Hammer").LocalRotation(), swing, 1e-6f));
    EXPECT_FLOAT_EQ(T("Knife").LocalPosition().x, slide);
    EXPECT_NE(T("Off").LocalPosition().x, slide);  // not subscribed while disabled: it kept sliding
}

TEST_F(Obstacles, WithoutSettingsNothingMoves) {
    // Neither component gets a side, a start or settings, so the placement must stay as loaded, X
    // 3 included. Within 3 s a tool with the default settings would have made its first move.
    Load({Obj("Hammer", {3, 0, 10}, {{{"type", "SlammingObstacle"}}}),
          Obj("Knife", {3, 0, 20}, {{{"type", "SlidingObstacle"}}})});
    Seconds(3);
    EXPECT_TRUE(fc::NearlyEqual(T("Hammer").LocalRotation(), fc::Quat::Identity()));
    EXPECT_TRUE(fc::NearlyEqual(T("Knife").LocalPosition(), {3, 0, 20}));
}

}  // namespace
}  // namespace coursetest
