// Liquids: the level and tint of a container's liquid and the slosh of its surface.
#include <gtest/gtest.h>

#include <cmath>

#include "FinaleFixture.h"
#include "game/finale/LiquidContainer.h"

namespace {

using namespace finale_test;
using Finale::Liquid;
using Finale::Wobble;

// The base container as the blender and cup use it.
class PlainContainer : public Finale::LiquidContainer {
    FC_COMPONENT(PlainContainer)
public:
    using LiquidContainer::SetTargetColor;
};

// One way of moving the liquid, repeated for the whole run of a case.
struct WobbleCase {
    const char* name;
    fc::Vec3 startAt;   // where the liquid stands at its first frame
    fc::Vec3 stepMove;  // moved this far every frame
    fc::Vec3 stepTurn;  // turned this far (Euler degrees) every frame
};

TEST(Wobble, NoFrameAddsMoreThanMaxWobbleOnEitherAxisHoweverLargeTheJump) {
    const WobbleCase cases[] = {
        {"still at the origin", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"placed far away", {500, 0, -800}, {0, 0, 0}, {0, 0, 0}},
        {"slow drift", {0, 0, 0}, {0.001f, 0, 0.001f}, {0, 0, 0}},
        {"huge jumps", {0, 0, 0}, {1000, 0, -1000}, {0, 0, 0}},
        {"fast turns", {0, 0, 0}, {0, 0, 0}, {45, 0, 45}},
    };
    for (const WobbleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so no amplitude carries over from the case before.
        fc::test::TestWorld tw;
        Liquid* liquid = AddLiquid(tw.world, nullptr);
        Wobble& w = *liquid->GetWobble();
        fc::Transform& t = liquid->GetTransform();
        // Set before the first frame, so a liquid placed far away sees the whole distance as one
        // jump.
        t.SetPosition(c.startAt);
        float lastX = 0, lastZ = 0;
        for (int frame = 0; frame < 120; ++frame) {
            tw.Frames(1);
            // The old amplitude first decays by one frame's share, 1/60, and then the new movement
            // is added. Taking the decayed part away leaves the addition alone, which may be 0.03
            // at most. From 0.03 the decay leaves 0.0295, so the next amplitude can reach 0.0595
            // without breaking the rule.
            ASSERT_LE(std::fabs(w.AmplitudeX() - lastX * (1 - 1.0f / 60)), 0.03f + 1e-6f) << "frame " << frame;
            ASSERT_LE(std::fabs(w.AmplitudeZ() - lastZ * (1 - 1.0f / 60)), 0.03f + 1e-6f) << "frame " << frame;
            // What is drawn swings within the amplitude before this frame's addition.
            ASSERT_LE(std::fabs(w.AmountX()), std::fabs(lastX) + 1e-6f);
            lastX = w.AmplitudeX();
            lastZ = w.AmplitudeZ();
            // Moved after the checks, so the next frame is the first to see the step.
            t.SetPosition(t.Position() + c.stepMove);
            t.SetEulerAngles(t.EulerAngles() + c.stepTurn);
        }
    }
}

TEST(Wobble, ALiquidAwayFromTheOriginStartsWithFullAmplitudeThatDiesAwayWhenItStandsStill) {
    fc::test::TestWorld tw;
    Liquid* liquid = AddLiquid(tw.world, nullptr);
    liquid->GetTransform().SetPosition({-40, 3, 25});
    tw.Frames(1);
    // Last position still zero at the first frame: the whole jump counts as movement.
    EXPECT_FLOAT_EQ(liquid->GetWobble()->AmplitudeX(), 0.03f);
    // The push is opposite to the movement on both axes: going to -40 in x gives +0.03 and going
    // to 25 in z gives -0.03, each held to the limit.
    EXPECT_FLOAT_EQ(liquid->GetWobble()->AmplitudeZ(), -0.03f);
    float previous = std::fabs(liquid->GetWobble()->AmplitudeX());
    for (int i = 0; i < 600; ++i) {
        tw.Frames(1);
        float now = std::fabs(liquid->GetWobble()->AmplitudeX());
        // With the liquid at rest nothing is added, so the amplitude has to shrink in each single
        // frame and not just on the whole.
        ASSERT_LT(now, previous) << "frame " << i;
        previous = now;
    }
    // After 600 frames of losing a sixtieth, about 0.00004 of the start is left, far below the one
    // percent allowed.
    EXPECT_LT(previous, 0.03f * 0.01f);
    // The shader reads the values from the liquid's own material.
    const fc::Material* m = liquid->GetComponent<fc::MeshRenderer>()->DrawnMaterial();
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleX"), liquid->GetWobble()->AmountX());
    EXPECT_FLOAT_EQ(m->GetFloat("_WobbleZ"), liquid->GetWobble()->AmountZ());
}

TEST(Wobble, APausedFrameKeepsTheSurfaceFinite) {
    fc::test::TestWorld tw;
    Liquid* liquid = AddLiquid(tw.world, nullptr);
    tw.Frames(3);
    // A time scale of 0 makes the frame's time step zero, and a speed taken as distance over time
    // would then be infinite. The liquid is moved during the pause so that there is a distance to
    // divide.
    tw.world.SetTimeScale(0);
    liquid->GetTransform().SetPosition({2, 0, 0});
    tw.Frames(3);
    tw.world.SetTimeScale(1);
    tw.Frames(3);
    // Checked after time runs again, because the amplitude carries over from frame to frame and a
    // value that is not finite would stay.
    EXPECT_TRUE(std::isfinite(liquid->GetWobble()->AmplitudeX()));
    EXPECT_TRUE(std::isfinite(liquid->GetWobble()->AmountZ()));
}

TEST(FillColor, AnInstantChangeTintsAtOnceButKeepsTheColourOfTheLastTweenedChange) {
    fc::test::TestWorld tw;
    Liquid* liquid = AddLiquid(tw.world, nullptr);
    Finale::FillColor& color = *liquid->GetFillColor();
    // The second argument chooses between an instant change and a tween. The tween needs its time,
    // and 2.1 s outlasts it at the default settings.
    color.Set(fc::Color::Red(), false);
    tw.Seconds(2.1);
    EXPECT_EQ(Tint(*liquid), fc::Color::Red());
    color.Set(fc::Color::Blue(), true);
    EXPECT_EQ(Tint(*liquid), fc::Color::Blue());
    EXPECT_EQ(color.CurrentColor(), fc::Color::Red());
}

// With a delay of 0.5 s and a linear second from 2 to 0, the level is still 2 at 0.45 s, about 1
// at 1.0 s and exactly 0 after 1.5 s.
TEST(FillAmount, ATweenedChangeWaitsForItsDelayAndEndsExactlyOnTheLevel) {
    fc::test::TestWorld tw;
    Liquid* liquid = AddLiquid(tw.world, nullptr);
    Edit(*liquid->GetFillAmount(), {{"duration", 1.0}, {"delay", 0.5}, {"ease", "Linear"}});
    liquid->GetFillAmount()->Set(2, true);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), 2);
    liquid->GetFillAmount()->Set(0, false);
    tw.Seconds(0.45);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), 2);
    tw.Seconds(0.55);
    // One frame moves the level by 2 / 60, about 0.033, so the tolerance allows for being a frame
    // off.
    EXPECT_NEAR(FillLevel(*liquid), 1, 0.05);
    tw.Seconds(0.6);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), 0);
}

class Container : public ::testing::Test {
protected:
    void SetUp() override {
        fc::SceneObject* jar = tw.world.CreateObject("Jar");
        // The container is added before it has a liquid, so it cannot find one while it is being
        // added. The test steps a frame before it asks.
        container = jar->AddComponent<PlainContainer>();
        liquid = AddLiquid(tw.world, &jar->GetTransform());
        // Two liquids deep: the first one found belongs to the container.
        AddLiquid(tw.world, &liquid->GetTransform());
    }
    fc::test::TestWorld tw;
    PlainContainer* container = nullptr;
    Liquid* liquid = nullptr;
};

// Filling is done within 2.05 s. Emptying is given 1 s, so halfway the level lies strictly between
// full at -0.3 and empty at 2, and it is back at 2 by 1.05 s.
TEST_F(Container, StartsEmptyFillsInItsColourAndEmptyingKeepsTheTint) {
    tw.Frames(1);
    EXPECT_EQ(container->GetLiquid(), liquid);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), 2);
    container->SetTargetColor({1, 0.5f, 0, 1});
    container->Fill();
    tw.Seconds(2.05);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), -0.3f);
    EXPECT_EQ(Tint(*liquid), fc::Color(1, 0.5f, 0, 1));
    container->Empty(1);
    tw.Seconds(0.5);
    EXPECT_GT(FillLevel(*liquid), -0.3f);
    EXPECT_LT(FillLevel(*liquid), 2);
    tw.Seconds(0.55);
    EXPECT_FLOAT_EQ(FillLevel(*liquid), 2);
    EXPECT_EQ(Tint(*liquid), fc::Color(1, 0.5f, 0, 1));
}

TEST(ContainerWithoutLiquid, IgnoresFillAndEmpty) {
    fc::test::TestWorld tw;
    auto* container = tw.world.CreateObject("Empty Jar")->AddComponent<PlainContainer>();
    tw.Frames(1);
    container->Fill();
    container->Empty(1);
    // Long enough for a delayed fill or emptying to run, so a late warning would also be in the
    // log.
    tw.Seconds(2.5);
    EXPECT_EQ(container->GetLiquid(), nullptr);
    EXPECT_TRUE(tw.log->entries.empty());
}

}  // namespace
