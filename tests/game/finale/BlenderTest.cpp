// The blender: its running state, its list of fruits, the colour it fills with and its stream.
#include <gtest/gtest.h>

#include "JuiceFixture.h"

namespace {

using namespace finale_test;

// The combiner returns transparent black for an empty list, so cyan for a blender without fruit is
// the blender's own choice.
TEST(Blender, FillsWithTheMeanColourOfItsFruitsOrCyanWithoutAny) {
    const struct {
        const char* name;
        std::vector<fc::Color> fruits;
        fc::Color juice;
    } cases[] = {
        {"no fruit", {}, fc::Color::Cyan()},
        {"one fruit", {{0.86f, 0.08f, 0.1f, 1}}, {0.86f, 0.08f, 0.1f, 1}},
        {"red and blue", {fc::Color::Red(), fc::Color::Blue()}, {0.5f, 0, 0.5f, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so that no fruits or running effects carry over.
        JuiceRig r;
        for (fc::Color color : c.fruits) r.blender->ModifyCharacterList(r.Fruit(color), true);
        // Checked before the fill, so that the splash found playing afterwards was started by
        // Fill.
        ASSERT_FALSE(r.splash->IsPlaying());
        r.blender->Fill();
        EXPECT_EQ(r.blender->TargetColor(), c.juice);
        // Stream and splash carry the colour as soon as Fill returns, while the liquid is looked
        // at only after its two-second change has run out.
        EXPECT_EQ(r.blender->Stream()->DrawnMaterial()->GetColor(), c.juice);
        EXPECT_EQ(r.splash->GetRenderer()->DrawnMaterial()->GetColor(), c.juice);
        EXPECT_TRUE(r.splash->IsPlaying());
        r.tw.Seconds(2.05);
        fc::Color tint = Tint(r.BlenderLiquid());
        EXPECT_NEAR(tint.r, c.juice.r, 1e-5);
        EXPECT_NEAR(tint.g, c.juice.g, 1e-5);
        EXPECT_NEAR(tint.b, c.juice.b, 1e-5);
        EXPECT_FLOAT_EQ(FillLevel(r.BlenderLiquid()), -0.3f);
    }
}

TEST(Blender, ListsAFruitOnceAndIgnoresTheRemovalOfOneItDoesNotHold) {
    JuiceRig r;
    auto* apple = r.Fruit(fc::Color::Red());
    auto* kiwi = r.Fruit(fc::Color::Green());
    r.blender->ModifyCharacterList(apple, true);
    r.blender->ModifyCharacterList(apple, true);
    // The kiwi was never added, so this must leave the list at one entry, the apple, whose second
    // add also changed nothing.
    r.blender->ModifyCharacterList(kiwi, false);
    ASSERT_EQ(r.blender->CharacterList().size(), 1u);
    r.blender->ModifyCharacterList(kiwi, true);
    r.blender->ModifyCharacterList(apple, false);
    ASSERT_EQ(r.blender->CharacterList().size(), 1u);
    EXPECT_EQ(r.blender->CharacterList()[0].Get(), kiwi);
    // A listed fruit destroyed before the fill gives no colour.
    r.blender->ModifyCharacterList(apple, true);
    r.world().Destroy(&apple->GetSceneObject());
    // Lets the destruction finish, so the fill meets a list entry whose fruit is gone.
    r.tw.Frames(1);
    r.blender->Fill();
    // Pure green means the kiwi counted alone; had the red apple still taken part, the mean would
    // be (0.5, 0.5, 0).
    EXPECT_EQ(r.blender->TargetColor(), fc::Color::Green());
}

TEST(Blender, RunsFromItsEnableWithTheStreamHiddenAndIsTheLatestInstance) {
    JuiceRig r;
    EXPECT_EQ(Finale::Blender::Instance(), r.blender);
    EXPECT_TRUE(r.blender->IsOn());
    EXPECT_FALSE(r.blender->Stream()->Enabled());
    fc::Quat bladeBefore = r.blade->LocalRotation();
    // Eight frames turn the blade 96 degrees. The angle between two rotations cannot exceed 180,
    // so a count past half a turn would no longer read as frames times 12.
    r.tw.Frames(8);
    // A full turn every 0.5 s: 12 degrees a frame.
    EXPECT_NEAR(fc::Quat::Angle(bladeBefore, r.blade->LocalRotation()), 96, 0.5);
    EXPECT_TRUE(fc::tween::IsTweening(r.blender->GetTransform()));
    r.world().Destroy(&r.blender->GetSceneObject());
    r.tw.Frames(1);
    // The static instance is reset with its blender, so later callers get null and not a dead
    // object.
    EXPECT_EQ(Finale::Blender::Instance(), nullptr);
}

TEST(Blender, StoppingTogglesTheParticlesOnlyWhenItShakes) {
    for (bool shake : {true, false}) {
        SCOPED_TRACE(shake ? "shaking" : "not shaking");
        JuiceRig r(Json{{"shake", shake}});
        // Whether the body is being tweened shows whether it shakes; the blade turns in both
        // cases.
        EXPECT_EQ(fc::tween::IsTweening(r.blender->GetTransform()), shake);
        // Starts the splash, so that the toggle below has running particles to act on.
        r.blender->Fill();
        ASSERT_TRUE(r.splash->IsPlaying());
        r.blender->ToggleState();
        EXPECT_FALSE(r.blender->IsOn());
        EXPECT_FALSE(fc::tween::IsTweening(*r.blade));
        EXPECT_FALSE(fc::tween::IsTweening(r.blender->GetTransform()));
        // Only the shaking blender stops its splash; the other one goes on emitting although it is
        // off and its blade stands still.
        EXPECT_EQ(r.splash->IsEmitting(), !shake);
    }
}

TEST(Blender, TheStreamRunsFromTheSpoutDownToTheTargetAndHidesItself) {
    // The target is in local space, as the checks below compare it with local positions; the line
    // itself holds world positions.
    JuiceRig r(Json{{"endPointTarget", {-2, -3, 0}}, {"shake", false}});
    r.blender->StartPouring();
    fc::LineRenderer& line = *r.blender->Stream();
    EXPECT_TRUE(line.Enabled());
    r.tw.Frames(1);
    EXPECT_TRUE(fc::NearlyEqual(line.GetPosition(0), r.start->Position()));
    r.tw.Seconds(0.55);
    // The lower end got there at 0.5 s; the upper end waits until 1.8 s.
    EXPECT_TRUE(fc::NearlyEqual(r.end->LocalPosition(), {-2, -3, 0}));
    EXPECT_TRUE(fc::NearlyEqual(line.GetPosition(1), r.end->Position()));
    // The upper end has not left the spout yet, so the stream is at its full length here.
    EXPECT_TRUE(fc::NearlyEqual(r.start->LocalPosition(), {-2, 5, 0}));
    r.tw.Seconds(1.8);
    // About 2.4 s after the start both ends lie on the target; the stream has shrunk to nothing
    // and is switched off.
    EXPECT_TRUE(fc::NearlyEqual(r.start->LocalPosition(), {-2, -3, 0}));
    EXPECT_FALSE(line.Enabled());
}

TEST(Cup, TakesTheBlendersColourAndRestartsItsRisingParticles) {
    // The cup starts out white, so the orange expected below can only have come from the blender.
    JuiceRig r(Json{{"targetColor", {1, 1, 1, 1}}});
    r.blender->ModifyCharacterList(r.Fruit({1, 0.5f, 0, 1}), true);
    // The fill works out the blender's colour, so it has to come before the cup copies it.
    r.blender->Fill();
    r.cup->SetColor();
    EXPECT_EQ(r.cup->TargetColor(), fc::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(r.bubbles->GetRenderer()->DrawnMaterial()->GetColor(), fc::Color(1, 0.5f, 0, 1));
    r.cup->PlayParticles();
    EXPECT_TRUE(r.bubbles->IsEmitting());
    r.tw.Seconds(1);
    // Asked again while playing: it stops at once and plays again when the rise completes; the
    // second rise's own completion stops it.
    r.cup->PlayParticles();
    EXPECT_FALSE(r.bubbles->IsEmitting());
    // Counted from the first call, the bubbles emit again at 2.05 s and have stopped for good at
    // 3.05 s.
    r.tw.Seconds(1.05);
    EXPECT_TRUE(r.bubbles->IsEmitting());
    r.tw.Seconds(1.0);
    EXPECT_FALSE(r.bubbles->IsEmitting());
    EXPECT_NEAR(r.bubbles->GetTransform().LocalPosition().y, 0.5f, 1e-4);
}

}  // namespace
