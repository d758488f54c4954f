// The pour: its timeline from the call, with the defaults and with a cup that fills early.
#include <gtest/gtest.h>

#include "JuiceFixture.h"
#include "game/finale/PourLiquidSequence.h"

namespace {

using namespace finale_test;
using Finale::PourLiquidSequence;

// Adds a camera and the pour to the juice rig, fills the blender with a single fruit and calls
// Pour, so a test begins with the sequence already running. With one fruit the mean colour is
// simply that fruit's colour.
struct PourRig : JuiceRig {
    explicit PourRig(const Json& pourFields = Json::object(), bool withCup = true) {
        camera = world().CreateObject("Camera");
        camera->GetTransform().SetLocalPosition({0, 10, -12});
        fc::SceneObject* o = world().CreateObject("Pour");
        // Kept inactive until its fields and references are set, like the blender.
        o->SetActive(false);
        pour = o->AddComponent<PourLiquidSequence>();
        Edit(*pour, {{"targetLocalPos", {-3, 6, 10}}, {"targetLocalRot", {0, 0, 100}}});
        // Applied after the target pose, so a test can change the pose as well as the timing.
        Edit(*pour, pourFields);
        Wire(*pour, "blender", blender);
        if (withCup) Wire(*pour, "cup", cup);
        Wire(*pour, "cam", &camera->GetTransform());
        o->SetActive(true);
        blender->ModifyCharacterList(Fruit({1, 0.5f, 0, 1}), true);
        blender->Fill();
        // Outlasts the filling, so the pour starts from a full blender at -0.3.
        tw.Seconds(2.1);
        calledAt = world().GetTime().time;
        pour->Pour();
    }
    // Steps to t seconds after the call to Pour. Only the difference from the time already passed
    // is stepped, so successive times do not add up.
    void At(double t) { tw.Seconds(t - (world().GetTime().time - calledAt)); }
    fc::Transform& B() { return blender->GetTransform(); }
    // Compares in the blender's local space, and compares rotations as quaternions, so the Euler
    // angles need not come back in the same form.
    bool AtPose(fc::Vec3 pos, fc::Vec3 euler) {
        return fc::NearlyEqual(B().LocalPosition(), pos, 1e-3f) &&
               fc::NearlyEqual(B().LocalRotation(), fc::Quat::Euler(euler), 1e-3f);
    }

    fc::SceneObject* camera = nullptr;
    PourLiquidSequence* pour = nullptr;
    double calledAt = 0;
    const fc::Vec3 home{0, 0, 10}, poured{-3, 6, 10}, tipped{0, 0, 100};
};

// The checks sit about 0.05 s to either side of the steps. The move runs from 1 s to 2.5 s, the
// stream opens at about 1.7 s, the cup starts to fill at 3 s and the way home begins at 4.2 s and
// takes about a second.
TEST(PourLiquidSequence, WithTheDefaultsFollowsItsTimelineAndReturnsTheBlenderHome) {
    PourRig r;
    EXPECT_FALSE(r.blender->IsOn());
    r.At(0.75);
    EXPECT_FLOAT_EQ(r.camera->GetTransform().LocalPosition().y, 10);
    r.At(0.95);
    EXPECT_TRUE(fc::NearlyEqual(r.B().LocalPosition(), r.home, 1e-3f));
    r.At(1.65);
    EXPECT_FALSE(r.blender->Stream()->Enabled());
    // The blender is already moving here but must not lose any juice before the stream opens.
    EXPECT_FLOAT_EQ(FillLevel(r.BlenderLiquid()), -0.3f);
    r.At(1.75);
    EXPECT_TRUE(r.blender->Stream()->Enabled());
    EXPECT_GT(FillLevel(r.BlenderLiquid()), -0.3f);
    r.At(1.7);
    EXPECT_NEAR(r.camera->GetTransform().LocalPosition().y, 15, 1e-3);
    r.At(2.55);
    EXPECT_TRUE(r.AtPose(r.poured, r.tipped));
    r.At(2.95);
    // White is the cup's colour until its filling begins, when it takes over the blender's.
    EXPECT_EQ(r.cup->TargetColor(), fc::Color::White());
    EXPECT_FALSE(r.bubbles->IsEmitting());
    r.At(3.05);
    EXPECT_EQ(r.cup->TargetColor(), fc::Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(r.bubbles->IsEmitting());
    r.At(3.75);
    EXPECT_FLOAT_EQ(FillLevel(r.BlenderLiquid()), 2);
    r.At(4.05);
    EXPECT_FALSE(r.blender->Stream()->Enabled());
    r.At(4.15);
    EXPECT_TRUE(r.AtPose(r.poured, r.tipped));
    r.At(4.7);
    // Neither at the pouring pose nor at home, so the return is a movement and not a jump.
    EXPECT_FALSE(r.AtPose(r.poured, r.tipped));
    EXPECT_FALSE(r.AtPose(r.home, {0, 0, 0}));
    r.At(5.25);
    EXPECT_TRUE(r.AtPose(r.home, {0, 0, 0}));
    r.At(5.3);
    EXPECT_NEAR(Tint(*r.cupLiquid).g, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(FillLevel(*r.cupLiquid), -0.3f);
}

TEST(PourLiquidSequence, ACupFillingBeforeTheMoveEndsLetsTheMoveDecideTheReturn) {
    PourRig r(Json{{"cupFillDelay", 1.0}});
    // The cup's delay counts from the start of the move at 1 s, so it fills at 2 s, before the
    // move ends at 1 + 1.5 = 2.5 s. The return follows the later of the two by 1.2 s, which makes
    // 3.7 s.
    EXPECT_FLOAT_EQ(r.pour->ReturnTime(), 1 + 1.5f + 1.2f);
    r.At(1.95);
    EXPECT_FALSE(r.bubbles->IsEmitting());
    r.At(2.05);
    EXPECT_TRUE(r.bubbles->IsEmitting());
    r.At(3.65);
    EXPECT_TRUE(r.AtPose(r.poured, r.tipped));
    r.At(4.75);
    EXPECT_TRUE(r.AtPose(r.home, {0, 0, 0}));
}

TEST(PourLiquidSequence, OnAStoppedBlenderItStartsTheBladeAndShakeInstead) {
    PourRig r;
    // The first pour stopped it; the second one starts it again.
    r.At(5.3);
    ASSERT_FALSE(r.blender->IsOn());
    r.pour->Pour();
    EXPECT_TRUE(r.blender->IsOn());
    // The switch alone would not show that the blade turns, so its tween is checked too.
    EXPECT_TRUE(fc::tween::IsTweening(*r.blade));
}

TEST(PourLiquidSequence, WithoutACupItWarnsAndLeavesTheBlenderAlone) {
    PourRig r(Json::object(), false);
    EXPECT_TRUE(r.tw.log->Contains("missing blender or cup reference"));
    EXPECT_TRUE(r.blender->IsOn());
    // With the defaults the move would be over by 2.5 s, so a blender still at home now was never
    // moved.
    r.At(3);
    EXPECT_TRUE(fc::NearlyEqual(r.B().LocalPosition(), r.home, 1e-3f));
}

}  // namespace
