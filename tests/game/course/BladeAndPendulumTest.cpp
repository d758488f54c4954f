// The spinning blade and the swinging pendulum: each moves as its settings say in the physics
// step, freezes when the level ends, tells where it will be dangerous (what the autopilot times
// its passage by), and names what is wrong with its settings (what the validator reports).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/course/CourseFixture.h"
#include "game/course/GateFixture.h"
#include "game/course/blade/SpinningBlade.h"
#include "game/course/pendulum/SwingingPendulum.h"
#include "game/crowd/CrowdFixture.h"

namespace coursetest {
namespace {

using Level::Obstacles::SpinningBlade;
using Level::Obstacles::SwingingPendulum;

class BladeAndPendulum : public Course {
protected:
    void SetUp() override {
        Course::SetUp();
        Write("settings/Blade.json", Json{{"type", "SpinningBladeSettings"}, {"turnSpeed", 90}, {"turnClip", ""}});
        Write("settings/Pendulum.json",
              Json{{"type", "SwingingPendulumSettings"}, {"period", 2}, {"amplitude", 50}, {"armLength", 4}});
    }
    static Json Blade(const char* side) {
        return {{{"type", "BoxCollider"}, {"isTrigger", true}},
                {{"type", "SpinningBlade"}, {"position", side}, {"settings", "settings/Blade.json"}}};
    }
    static Json Pendulum(const char* start, fc::Vec3 pivot, const char* settings = "settings/Pendulum.json") {
        return Obj(
            std::string("Slot ") + start, {0, 0, 10}, Json::array(),
            Json::array({Obj("Arm", pivot,
                             {{{"type", "BoxCollider"}, {"isTrigger", true}, {"centre", {0, -4, 0}}},
                              {{"type", "SwingingPendulum"}, {"startPosition", start}, {"settings", settings}}})}));
    }
    fc::Vec3 Weight(const std::string& arm) {
        fc::Transform& t = Find(arm)->GetTransform();
        return t.Position() + t.Rotation() * fc::Vec3{0, -4, 0};
    }
};

TEST_F(BladeAndPendulum, TheBladeTurnsFlatOverItsHalfAtItsSpeedAndStopsWithTheLevel) {
    Load({Obj("Left", {0, 0, 10}, Blade("Left")), Obj("Right", {0, 0, 20}, Blade("Right"))});
    EXPECT_FLOAT_EQ(Find("Left")->GetTransform().LocalPosition().x, -1.75f);
    EXPECT_FLOAT_EQ(Find("Right")->GetTransform().LocalPosition().x, 1.75f);
    EXPECT_LT(Get<SpinningBlade>("Left")->DangerAcross(3), 0);
    EXPECT_GT(Get<SpinningBlade>("Right")->DangerAcross(3), 0);
    const float before = Find("Left")->GetTransform().LocalEulerAngles().y;
    Step(25);  // half a second of physics steps
    const float turned = Find("Left")->GetTransform().LocalEulerAngles().y;
    EXPECT_NEAR(turned - before, 45, 0.1);  // 90 degrees a second, about the vertical only
    EXPECT_NEAR(Find("Left")->GetTransform().LocalEulerAngles().x, 0, 1e-3);
    EventManager::OnEnded.Raise();
    Seconds(1);
    EXPECT_NEAR(Find("Left")->GetTransform().LocalEulerAngles().y, turned, 2);
}

TEST_F(BladeAndPendulum, ThePendulumIsDangerousWhereItsWeightWillBe) {
    Load({Pendulum("A", {0, 4.6f, 0}), Pendulum("B", {0, 4.6f, 0})});
    for (const char* slot : {"Slot A/Arm", "Slot B/Arm"}) {
        SCOPED_TRACE(slot);
        auto* p = Get<SwingingPendulum>(slot);
        for (float ahead : {0.3f, 0.5f, 1.1f}) {
            const float predicted = p->DangerAcross(ahead);
            Step(static_cast<int>(std::lround(ahead / kStep)));
            EXPECT_NEAR(Weight(slot).x, predicted, 0.01f) << ahead;
        }
    }
    // The second of a pair swings from the other side first.
    EXPECT_NEAR(Get<SwingingPendulum>("Slot A/Arm")->AngleIn(0.5f), -Get<SwingingPendulum>("Slot B/Arm")->AngleIn(0.5f),
                1e-3);
    const fc::Vec3 frozen = Weight("Slot A/Arm");
    EventManager::OnEnded.Raise();
    Seconds(0.7);
    EXPECT_TRUE(fc::NearlyEqual(Weight("Slot A/Arm"), frozen, 1e-3f));
}

// A longer arm is drawn longer and kills round its weight, where the autopilot expects it.
TEST_F(BladeAndPendulum, TheWeightHangsAsFarBelowThePivotAsTheSettingsSay) {
    Write("settings/Long.json",
          Json{{"type", "SwingingPendulumSettings"}, {"period", 2}, {"amplitude", 50}, {"armLength", 6.5f}});
    const Json model = Json::array({Obj("Model", {}, {{{"type", "MeshRenderer"}, {"mesh", "Pendulum"}}})});
    Json usual = Pendulum("A", {0, 4.6f, 0});
    Json longer = Pendulum("B", {0, 7, 0}, "settings/Long.json");
    for (Json* p : {&usual, &longer}) (*p)["children"][0]["children"] = model;
    Load({usual, longer});
    for (auto [slot, arm] : {std::pair{"Slot A/Arm", 4.0f}, {"Slot B/Arm", 6.5f}}) {
        SCOPED_TRACE(slot);
        EXPECT_FLOAT_EQ(Get<fc::BoxCollider>(slot)->Centre().y, -arm);
        const fc::MeshData* mesh = Get<fc::MeshRenderer>(std::string(slot) + "/Model")->Mesh();
        ASSERT_TRUE(mesh);
        fc::Vec3 lo, hi;
        mesh->Bounds(lo, hi);
        EXPECT_NEAR(lo.y, -arm - 0.61f, 0.01f);  // the band round the weight
        const float across = Get<SwingingPendulum>(slot)->DangerAcross(0.3f);
        Step(15);
        fc::Transform& t = Find(slot)->GetTransform();
        EXPECT_NEAR((t.Position() + t.Rotation() * fc::Vec3{0, -arm, 0}).x, across, 0.01f);
    }
    // The usual arm draws the one shared shape.
    EXPECT_FALSE(Get<fc::MeshRenderer>("Slot A/Arm/Model")->HasGeneratedMesh());
}

TEST_F(BladeAndPendulum, SettingsThatSpoilTheBeatAreNamed) {
    Write("settings/Still.json", Json{{"type", "SwingingPendulumSettings"}, {"period", 0}});
    Write("settings/Wide.json", Json{{"type", "SpinningBladeSettings"}, {"hubOffset", 3}, {"turnClip", ""}});
    Load({Pendulum("A", {0, 4.6f, 0}),
          Obj("Low", {0, 0, 30}, Json::array(),
              Json::array({Obj("Arm", {0, 3, 0}, Pendulum("A", {}).at("children")[0]["components"])})),
          Obj("Still", {0, 0, 40}, Json::array(),
              Json::array({Obj(
                  "Arm", {0, 4.6f, 0},
                  {{{"type", "BoxCollider"}}, {{"type", "SwingingPendulum"}, {"settings", "settings/Still.json"}}})})),
          Obj("Wide", {0, 0, 50},
              {{{"type", "BoxCollider"}}, {{"type", "SpinningBlade"}, {"settings", "settings/Wide.json"}}})});
    EXPECT_EQ(Get<SwingingPendulum>("Slot A/Arm")->Problem(), "");
    EXPECT_NE(Get<SwingingPendulum>("Low/Arm")->Problem().find("longer than its pivot is high"), std::string::npos);
    EXPECT_NE(Get<SwingingPendulum>("Still/Arm")->Problem().find("never swing"), std::string::npos);
    EXPECT_NE(Get<SpinningBlade>("Wide")->Problem().find("past the track's edge"), std::string::npos);
}

}  // namespace
}  // namespace coursetest

namespace crowdtest {
namespace {

class BladeThroughCrowd : public CrowdLevel {};

// The crowd runs straight on through a blade over the right half: some of it dies, the half on
// the left comes through.
TEST_F(BladeThroughCrowd, TheBladeKillsOnItsHalfOnly) {
    coursetest::WriteGateContent(content);
    content.Write("settings/Blade.json", Json{{"type", "SpinningBladeSettings"}, {"turnClip", ""}}.dump());
    Json gate = coursetest::GateObject(
        "Gate", {0, 0.5f, 8}, 100,
        {{"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 8}, {"triggerOnce", true}});
    gate["components"][1]["size"] = {20, 4, 0.5};
    Json blade = coursetest::Obj(
        "Blade", {0, 0, 16},
        {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {3.4, 0.5, 0.45}}, {"centre", {0, 0.5, 0}}},
         {{"type", "SpinningBlade"}, {"position", "Right"}, {"settings", "settings/Blade.json"}}});
    StartLevel({}, {gate, blade});
    Start();
    tw.Seconds(1.0, coursetest::kStep);
    const int before = Count(FruitType::Apple);
    ASSERT_EQ(before, 9);
    tw.Seconds(3.0, coursetest::kStep);
    EXPECT_LT(Count(FruitType::Apple), before);
    EXPECT_GE(Count(FruitType::Apple), 4) << "the four on the left half are spared";
    for (const auto& f : Group()->Fruits()) EXPECT_TRUE(f->IsAlive());
}

}  // namespace
}  // namespace crowdtest
