// The course elements with the real crowd running through them: gates change the fruit group,
// pickups add their kind, tools kill, water swallows, fall, run-stop and hop triggers act on the
// fruits.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/AnimationStateMachine.h"
#include "game/core/CourseElement.h"
#include "game/course/FruitCollectible.h"
#include "game/course/Gate.h"
#include "game/course/GateFixture.h"
#include "game/course/GatePopupText.h"
#include "game/crowd/CrowdFixture.h"

namespace crowdtest {
namespace {

using Characters::CharacterState;
using coursetest::GateObject;
using coursetest::Obj;

// Runs the fixture's crowd through course elements written as level JSON. Each test places its
// elements along z in the order the crowd meets them, lets time pass, and then reads the group's
// counts and the fruits' state.
class CrowdThroughCourse : public CrowdLevel {
protected:
    // The gate files are written here because the level that uses them is loaded later, by each
    // test's StartLevel.
    void SetUp() override {
        CrowdLevel::SetUp();
        coursetest::WriteGateContent(content);
        EventManager::OnEnded.Add([this] { ++ended; });
    }
    // A once-only gate across the track.
    static Json OnceGate(const std::string& name, float z, int id, const char* fruit, const char* op, int value) {
        Json g = GateObject(
            name, {0, 0.5f, z}, id,
            {{"fruit", fruit}, {"operation", op}, {"overrideValue", true}, {"value", value}, {"triggerOnce", true}});
        // Relies on GateObject putting the collider second in its component list. The box is 20
        // wide so that the crowd cannot pass beside it.
        g["components"][1]["size"] = {20, 4, 0.5};
        return g;
    }
    // Builds a level object whose trigger box comes first in its component list, followed by the
    // given components in their order.
    static Json Volume(const std::string& name, fc::Vec3 p, fc::Vec3 size, Json components) {
        Json all = {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size.x, size.y, size.z}}}};
        for (auto& c : components) all.push_back(c);
        return Obj(name, p, all);
    }
    // Time starts with the run, so the seconds decide how far along z the crowd gets. The tests'
    // durations depend on the running speed and on where their elements stand.
    void RunFor(double seconds) {
        Start();
        tw.Seconds(seconds, coursetest::kStep);
    }
    // Copies the apple template without a parent, so the fruit starts outside the crowd's group.
    fc::SceneObject* LooseApple(fc::Vec3 at) {
        fc::SceneObject* proto = db->LoadTemplate("templates/Apple.json");
        return tw.world.Instantiate(*proto, at, fc::Quat::Identity(), nullptr);
    }
    int ended = 0;
};

TEST_F(CrowdThroughCourse, GatesInARowAddToTheirKindAndAnAllGateMultipliesEveryKind) {
    StartLevel({}, {OnceGate("Gate 1", 10, 100, "Apple", "Add", 1), OnceGate("Gate 2", 14, 110, "Orange", "Add", 3),
                    OnceGate("Gate 3", 18, 120, "All", "Multiply", 2)});
    RunFor(2.0);
    // One apple at the start plus 1 makes 2, the second gate adds 3 oranges, and doubling every
    // kind gives 4 and 6. Kinds with no fruit stay at zero.
    EXPECT_EQ(Counts(), (std::vector<int>{4, 6, 0, 0, 0}));
    // The group's total weight must still match the sum over its members after the gates have
    // added fruits.
    EXPECT_FLOAT_EQ(Group()->TotalWeight(), MemberWeights());
    // Each gate dropped out of the way and left its pop-up.
    EXPECT_NEAR(tw.world.FindObject("Level:Gate 3")->GetTransform().Position().y, 0.5f - 15, 1e-3);
    EXPECT_EQ(tw.world.FindObjectsOfType<::Level::Gates::GatePopupText>().size(), 3u);
}

// The autopilot chooses among gates by what each says it does to the crowd: that must be what the
// crowd becomes.
struct GateStep {
    const char* fruit;
    const char* op;
    int value;
};
using GateRow = std::vector<GateStep>;
void PrintTo(const GateStep& s, std::ostream* os) { *os << s.fruit << " " << s.op << " " << s.value; }

class GatesSaid : public CrowdThroughCourse, public ::testing::WithParamInterface<GateRow> {};

TEST_P(GatesSaid, WhatAGateSaysItDoesToTheCrowdIsWhatTheCrowdBecomes) {
    const GateRow& row = GetParam();
    const Level::Course::ElementDeclaration* gate = nullptr;
    for (const auto& d : Level::Course::CourseElements::All())
        if (std::string(d.type) == "Gate") gate = &d;
    ASSERT_TRUE(gate && gate->changesCrowd);
    std::vector<Json> gates;
    for (size_t i = 0; i < row.size(); ++i)
        gates.push_back(OnceGate("Gate " + std::to_string(i), 10 + 4.0f * i, 100 + 10 * static_cast<int>(i),
                                 row[i].fruit, row[i].op, row[i].value));
    StartLevel({}, gates);
    Level::Course::CrowdCount said{1, 0, 0, 0, 0};  // the crowd starts as one apple
    for (size_t i = 0; i < row.size(); ++i)
        gate->changesCrowd(
            *tw.world.FindObject("Level:Gate " + std::to_string(i))->GetComponent<::Level::Gates::Gate>(), said);
    RunFor(2.0);
    EXPECT_EQ(Counts(), std::vector<int>(said.begin(), said.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GatesSaid,
    ::testing::Values(GateRow{{"Apple", "Add", 4}, {"Orange", "Add", 3}, {"All", "Multiply", 2}},
                      GateRow{{"Apple", "Add", 6}, {"Apple", "Divide", 2}, {"Orange", "Subtract", 5}},
                      GateRow{{"Strawberry", "Add", 5}, {"All", "Subtract", 3}, {"Apple", "Multiply", 0}},
                      GateRow{{"Watermelon", "Add", 2}, {"Watermelon", "Divide", 0}, {"All", "Add", 1}}));

// A crowd running between the two gates of a pair touches both, and takes one.
TEST_F(CrowdThroughCourse, ACrowdBetweenTheGatesOfAPairTakesOneOfThem) {
    Json left = GateObject(
        "Left", {-1.2f, 0.5f, 16}, 200,
        {{"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 5}, {"triggerOnce", true}});
    Json right = GateObject(
        "Right", {1.2f, 0.5f, 16}, 210,
        {{"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 7}, {"triggerOnce", true}});
    Json pair = Obj(
        "Pair", {0, 0.5f, 16},
        {{{"type", "GateDouble"},
          {"a", {{"gate", 200}, {"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 5}}},
          {"b", {{"gate", 210}, {"fruit", "Apple"}, {"operation", "Add"}, {"overrideValue", true}, {"value", 7}}}}});
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 19), left, right, pair});
    RunFor(2.5);
    const int n = Count(FruitType::Apple);
    EXPECT_TRUE(n == 25 || n == 27) << n << " (both would make 32)";
    EXPECT_EQ(tw.world.FindObjectsOfType<::Level::Gates::GatePopupText>().size(),
              2u);  // the first gate's, one of the pair's
}

TEST_F(CrowdThroughCourse, APickupTouchedByTwoFruitsAtOnceAddsOneOfItsOwnKindAndVanishes) {
    // The box is 4 wide, so both apples reach it. Two pineapples would mean that each touch had
    // counted.
    Json pickup = Volume("Pickup", {0, 0.5f, 16}, {4, 2, 0.5f},
                         {{{"type", "FruitCollectible"}, {"fruit", "Pineapple"}, {"triggerOnce", true}}});
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 1), pickup});
    RunFor(1.5);
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 1, 0, 0}));
    EXPECT_FALSE(tw.world.FindObject("Level:Pickup")->ActiveSelf());
}

TEST_F(CrowdThroughCourse, ATwentyFruitCrowdThroughARunStopTriggerStopsEachFruitAndChangesNothingElse) {
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 19),
                    Volume("Stop", {0, 0.5f, 16}, {30, 4, 0.5f}, {{{"type", "GameStateTrigger"}}})});
    RunFor(1.5);
    ASSERT_EQ(Count(FruitType::Apple), 20);
    for (const auto& f : Group()->Fruits()) {
        auto* machine = f->GetComponent<fc::AnimationStateMachine>();
        ASSERT_NE(machine, nullptr);
        // Each fruit's own machine must have been told 20 times, as often as there are fruits in
        // the crowd, and not once.
        EXPECT_EQ(machine->SetCount("Stop Running"), 20);
        EXPECT_TRUE(f->IsAlive());
    }
    // Stopping the running is not the end of the level, so no end event may have been raised.
    EXPECT_EQ(ended, 0);
}

TEST_F(CrowdThroughCourse, AToolKillsTheFruitItTouchesAndTheLastOneFailsTheLevelOnce) {
    Write("settings/Obstacles/Sliding.json", Json{{"type", "SlidingObstacleSettings"}, {"outPosition", {0, 0, 0}}});
    Json knife = Volume("Knife", {0, 0.5f, 14}, {0.4f, 2, 1},
                        {{{"type", "SlidingObstacle"}, {"settings", "settings/Obstacles/Sliding.json"}}});
    // Moves the blade off the centre line: 0.4 wide around x = 0.6, it covers 0.4 to 0.8. The
    // fruit beside the middle meets it and the first one gets past.
    knife["position"] = {0.6, 0.5, 14};
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 1), knife});
    RunFor(1.2);
    EXPECT_EQ(Count(FruitType::Apple), 1);  // the fruit on point 1 ran into the blade
    EXPECT_EQ(failed, 0);

    // The survivor is steered into the blade by hand.
    fc::SceneObject* last = &Group()->Fruits()[0]->GetSceneObject();
    // Placed right inside the blade, since running on would not bring it there. The frames that
    // follow let physics report the contact.
    last->GetTransform().SetPosition(tw.world.FindObject("Level:Knife")->GetTransform().Position());
    tw.Frames(2, coursetest::kStep);
    EXPECT_EQ(Count(FruitType::Apple), 0);
    // Losing one of two fruits did not fail the level, but losing the last one does. The failure
    // and the end are each counted exactly once.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(CrowdThroughCourse, AFrozenToolStillKills) {
    Write("settings/Obstacles/Slamming.json", Json{{"type", "SlammingObstacleSettings"}, {"positionXRange", {-3, 3}}});
    Json hammer = Volume("Hammer", {0, 0.5f, 40}, {1, 1, 1},
                         {{{"type", "SlammingObstacle"}, {"settings", "settings/Obstacles/Slamming.json"}}});
    StartLevel({}, {hammer});
    // Lets the hammer swing for a while, so that it is stopped somewhere in its movement.
    tw.Seconds(2.5, coursetest::kStep);
    EventManager::Trigger(EventManager::EventType::Completed);
    // Read after the finish event has stopped the tool. The same rotation at the end shows that it
    // stayed still while it killed.
    fc::Quat frozen = tw.world.FindObject("Level:Hammer")->GetTransform().LocalRotation();
    // A Ref, because the apple is destroyed by its death and the test has to see that afterwards.
    // It starts 40 units beyond the hammer, so it cannot touch it before it is moved.
    fc::Ref<fc::SceneObject> apple = LooseApple({0, 0, 80});
    tw.Frames(1, coursetest::kStep);
    auto* character = apple->GetComponent<GameCharacter>();
    CharacterState seen = CharacterState::Alive;
    // Subscribed before the apple is moved into the hammer, so the change to Dead is seen while
    // the character still exists.
    character->OnCharacterStateChanged.Add([&](CharacterState s) { seen = s; });
    apple->GetTransform().SetPosition(tw.world.FindObject("Level:Hammer")->GetTransform().Position());
    tw.Frames(2, coursetest::kStep);
    EXPECT_EQ(seen, CharacterState::Dead);
    EXPECT_FALSE(apple);
    EXPECT_TRUE(fc::NearlyEqual(tw.world.FindObject("Level:Hammer")->GetTransform().LocalRotation(), frozen, 1e-6f));
}

TEST_F(CrowdThroughCourse, WaterSwallowsAFruitWithoutItsDeathAndTheCrowdShrinksByOne) {
    // Covers x from 0.6 to 1.0, to the side of the track's centre, so just one of the two apples
    // gets into it.
    Json water = Volume("Water", {0.8f, 0.5f, 14}, {0.4f, 2, 1}, {{{"type", "WaterTrigger"}}});
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 1), water});
    Start();
    // Long enough to pass the gate but not to reach the water, so both apples are still there to
    // be listened to.
    tw.Seconds(0.6, coursetest::kStep);
    ASSERT_EQ(Count(FruitType::Apple), 2);
    int deaths = 0;
    for (const auto& f : Group()->Fruits())
        f->OnCharacterStateChanged.Add([&](CharacterState s) { deaths += s == CharacterState::Dead; });
    tw.Seconds(0.6, coursetest::kStep);
    EXPECT_EQ(Count(FruitType::Apple), 1);
    // The count drops without a Dead state being announced, so code that listens for deaths does
    // not hear of a fruit lost to water.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(failed, 0);
}

// The fallen fruit is lost to the crowd at once, as a killed one is, and goes once out of sight;
// it is not killed (no death effects).
TEST_F(CrowdThroughCourse, AFallTriggerDropsTheFruitOutOfTheCrowdAndItIsGoneASecondLater) {
    Json fall = Volume("Fall", {0.6f, 0.5f, 14}, {0.4f, 2, 1}, {{{"type", "FallTrigger"}}});
    StartLevel({}, {OnceGate("Gate", 8, 100, "Apple", "Add", 1), fall});
    std::vector<fc::Ref<GameCharacter>> fallen;
    for (int i = 0; i < 200 && fallen.empty(); ++i) {
        RunFor(0.02);
        for (const auto& f : Group()->Fruits()) ASSERT_NE(f->GetTransform().Parent(), nullptr);
        for (GameCharacter* c : tw.world.FindObjectsOfType<GameCharacter>())
            if (!c->GetTransform().Parent()) fallen.emplace_back(c);
    }
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(Count(FruitType::Apple), 1);
    EXPECT_TRUE(fallen[0]->Body()->UseGravity());
    EXPECT_TRUE(fallen[0]->IsAlive());
    tw.Seconds(0.9);
    EXPECT_TRUE(fallen[0]);
    tw.Seconds(0.2);
    EXPECT_FALSE(fallen[0]) << "gone a second after the fall";
    EXPECT_EQ(Count(FruitType::Apple), 1);
}

TEST_F(CrowdThroughCourse, HopTriggersOfAnyShapeAndRampTriggersMakeEveryFruitHop) {
    // A sphere of radius 3 around z = 10 is met from about z = 7. The JSON does not ask for a
    // trigger, yet the loaded collider must be one.
    Json bump =
        Obj("Bump", {0, 0.5f, 10}, {{{"type", "SphereCollider"}, {"radius", 3}}, {{"type", "CharacterStateTrigger"}}});
    Json lip = Volume("Lip", {0, 0.5f, 30}, {10, 2, 0.5f}, {{{"type", "RampTrigger"}}});
    StartLevel({}, {OnceGate("Gate", 7, 100, "Apple", "Add", 2), bump, lip});
    EXPECT_TRUE(tw.world.FindObject("Level:Bump")->GetComponent<fc::SphereCollider>()->IsTrigger());
    Start();
    for (float z : {10.0f, 30.0f}) {
        int hops = 0;
        // Steps one frame at a time until some fruit hops. If none does, the loop ends once the
        // first fruit is half a unit past the element's centre, and the check below then fails.
        while (Group()->Fruits()[0]->GetTransform().Position().z < z + 0.5f) {
            tw.Frames(1, coursetest::kStep);
            for (const auto& f : Group()->Fruits()) hops += f->Jumping() ? 1 : 0;
            if (hops) break;
        }
        // Fruits further back arrive later. The short wait lets them take off while the first is
        // still in the air, so all three are seen jumping at once.
        tw.Seconds(0.2, coursetest::kStep);
        int jumping = 0;
        for (const auto& f : Group()->Fruits()) jumping += f->Jumping() ? 1 : 0;
        EXPECT_EQ(jumping, 3) << z;
        // Gives them time to land before the ramp, or a hop left over from the bump would count as
        // one of the ramp's.
        tw.Seconds(1.2, coursetest::kStep);
    }
}

}  // namespace
}  // namespace crowdtest
