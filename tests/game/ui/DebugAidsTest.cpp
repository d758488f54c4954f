// The debugging aids and small visual components: the event tester's log lines, the animation
// tester, the sway that freezes and resumes where it stopped, and the editor's debug sphere.
#include <gtest/gtest.h>

#include "engine/render/AnimationPlayer.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/EventManager.h"
#include "game/ui/AnimationTester.h"
#include "game/ui/EventTester.h"
#include "game/ui/ObjectGizmo.h"
#include "game/ui/SwayAnimation.h"
#include "support/TestWorld.h"

namespace {

// Exercises small components one at a time in a bare world and reads back what they leave behind:
// log lines, the playing clip, a rotation or recorded editor shapes. Lines keeps just the log
// entries that contain "Test: ", so other logging cannot upset the exact comparisons. RollOf turns
// an angle into a signed one for the sway test. Time passes only where a test advances the world,
// which lets the sway be checked at chosen moments of its swing.
std::vector<std::string> Lines(const fc::test::TestWorld& tw) {
    std::vector<std::string> out;
    for (const auto& e : tw.log->entries)
        if (e.text.find("Test: ") != std::string::npos) out.push_back(e.text);
    return out;
}

TEST(EventTester, LogsEveryEventThroughTheTaggedLoggerInTheOrderTheHubRaisesThem) {
    fc::test::TestWorld tw;
    // The product name becomes the first tag of each line, so it has to be set before the events
    // are raised.
    fc::Log::Main().SetProductName("Fruit Crowd");
    auto* tester = tw.world.CreateObject("Testers")->AddComponent<Managers::_Testers::EventTester>();
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    // Raised through the tester this time; it must produce the same single line as a trigger on
    // the hub.
    tester->TriggerEvent(EventManager::EventType::Started);
    EventManager::Trigger(EventManager::EventType::Completed);
    EventManager::Trigger(EventManager::EventType::Failed);
    const std::string p = "[Fruit Crowd][EventTester] Test: <b>";
    // Four triggers give six lines, because Completed and Failed are each followed by an Ended.
    EXPECT_EQ(Lines(tw), (std::vector<std::string>{p + "SceneLoaded</b>", p + "Started</b>", p + "Completed</b>",
                                                   p + "Ended</b>", p + "Failed</b>", p + "Ended</b>"}));

    // Disabled, it hears nothing more.
    tester->SetEnabled(false);
    // Empties the log so that the earlier lines cannot be taken for new ones.
    tw.log->entries.clear();
    EventManager::Trigger(EventManager::EventType::Completed);
    EXPECT_TRUE(Lines(tw).empty());
}

TEST(AnimationTester, PlaysTheDefaultClipAndNothingWithoutOne) {
    fc::test::TestWorld tw;
    fc::SceneObject* o = tw.world.CreateObject("Dancer");
    auto* player = o->AddComponent<fc::AnimationPlayer>();
    auto* tester = o->AddComponent<Tester::AnimationTester>();
    tester->PlayAnimation();
    // No default clip is set yet, so the call has to leave the player idle.
    EXPECT_FALSE(player->IsPlaying());
    player->AddClip({"Wave", 1, false});
    player->SetDefaultClip("Wave");
    tester->PlayAnimation();
    EXPECT_TRUE(player->IsPlaying("Wave"));

    // Without an animation component at all, nothing happens either.
    auto* lone = tw.world.CreateObject("Lone")->AddComponent<Tester::AnimationTester>();
    lone->PlayAnimation();
}

float RollOf(const fc::SceneObject& o) {
    float z = o.GetTransform().LocalEulerAngles().z;
    // Maps angles above 180 to negative ones, so 350 reads as -10 and values on both sides of zero
    // compare directly.
    return z > 180 ? z - 360 : z;
}

TEST(SwayAnimation, RocksThereAndBackFreezesWhenDisabledAndSwaysOnFromWhereItStopped) {
    fc::test::TestWorld tw;
    fc::SceneObject* sign = tw.world.CreateObject("Sign");
    auto* sway = sign->AddComponent<SwayAnimation>();
    tw.Seconds(0.75);
    // A swing to 35 degrees takes 1.5 seconds, so half the angle is reached at 0.75 and again at
    // 2.25 on the way back.
    EXPECT_NEAR(RollOf(*sign), 17.5f, 0.5f);
    tw.Seconds(0.75);
    EXPECT_NEAR(RollOf(*sign), 35, 0.5f);
    tw.Seconds(0.75);  // on its way back
    EXPECT_NEAR(RollOf(*sign), 17.5f, 0.5f);

    sway->SetEnabled(false);
    // Read after disabling and used as the base for the rest: stopped near 17.5, the next far end
    // lies near 52.5.
    const float frozen = RollOf(*sign);
    tw.Seconds(2);
    EXPECT_NEAR(RollOf(*sign), frozen, 1e-4);

    // The new sway starts from the frozen rotation: its far end is 35 degrees beyond it.
    sway->SetEnabled(true);
    tw.Seconds(1.5);
    EXPECT_NEAR(RollOf(*sign), frozen + 35, 0.5f);
    tw.Seconds(1.5);
    EXPECT_NEAR(RollOf(*sign), frozen, 0.5f);
}

TEST(ObjectGizmo, DrawsAWireSphereAsLargeAsItsLocalYScaleInItsColour) {
    fc::test::TestWorld tw;
    fc::SceneObject* o = tw.world.CreateObject("Marker");
    o->GetTransform().SetPosition({1, 2, 3});
    // Only y differs from 1, so a radius of 0.75 can come from no other axis.
    o->GetTransform().SetLocalScale({1, 0.75f, 1});
    auto* gizmo = o->AddComponent<Utilities::Visuals::ObjectGizmo>();
    fc::Gizmos gizmos;
    gizmo->OnEditorDraw(gizmos);
    ASSERT_EQ(gizmos.shapes.size(), 1u);
    EXPECT_EQ(gizmos.shapes[0].kind, fc::Gizmos::Shape::WireSphere);
    EXPECT_TRUE(fc::NearlyEqual(gizmos.shapes[0].a, {1, 2, 3}));
    EXPECT_FLOAT_EQ(gizmos.shapes[0].radius, 0.75f);
    EXPECT_TRUE(gizmos.shapes[0].color.r == 1 && gizmos.shapes[0].color.g == 0 && gizmos.shapes[0].color.b == 1);
}

}  // namespace
