// The camera follows its target's place within their shared moving frame, axis by axis, smoothly
// and within limits.
#include "game/camera/CameraFollowLocalPosition.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using SceneCamera::CameraFollowLocalPosition;
using Json = nlohmann::json;

// Passes the JSON through the component's own Fields(), so a test can set values by their keys in
// the data. An empty object changes nothing, and the tests without fields rely on the component's
// defaults.
void Edit(fc::Component& c, const Json& fields) {
    fc::DataErrors errors("edit");
    fc::RefCodec codec;
    fc::JsonFieldReader reader(fields, "", errors, codec);
    c.Fields(reader);
}

// Derived cameras read the target list and the offset; so does the test.
class ProbedFollow : public CameraFollowLocalPosition {
public:
    using GameCamera::Offset;
    using GameCamera::Targets;
};

// Shared scene for the follow tests. Build has to run first in a test, because the three pointers
// are null until then. The objects belong to the world, not to the fixture.
class CameraFollow : public ::testing::Test {
protected:
    // A rig (the frame moving along the track) holding the camera and its target.
    void Build(fc::Vec3 targetAt, const Json& fields = Json::object(), bool withTarget = true) {
        fc::SceneObject* rig = tw.world.CreateObject("Rig");
        // The rig stands away from the origin and is turned a quarter, so local and world
        // coordinates differ. A follow that mixed them up would miss the expected numbers.
        rig->GetTransform().SetPosition({50, 0, 80});
        rig->GetTransform().SetEulerAngles({0, 90, 0});
        // Target and camera are siblings under the rig, which makes their local positions directly
        // comparable.
        target = tw.world.CreateObject("Target", &rig->GetTransform());
        target->GetTransform().SetLocalPosition(targetAt);
        camera = tw.world.CreateObject("Camera", &rig->GetTransform());
        // Placed before the component is added, since enabling takes the offset from the local
        // position at that moment.
        camera->GetTransform().SetLocalPosition(kStart);
        follow = camera->AddComponent<ProbedFollow>();
        Edit(*follow, fields);
        // Without this the target object still exists, but the follow's list stays empty until a
        // test adds it.
        if (withTarget) follow->AddTarget(&target->GetTransform());
    }
    fc::Vec3 Local() const { return camera->GetTransform().LocalPosition(); }

    // Y and z are far from the places the targets take, so an axis moved by mistake shows at once.
    static constexpr fc::Vec3 kStart{0, 10, -12};
    fc::test::TestWorld tw;
    fc::SceneObject* target = nullptr;
    fc::SceneObject* camera = nullptr;
    ProbedFollow* follow = nullptr;
};

// Runs on the default settings: x is followed up to 6, so a target at 9 settles the camera at 6,
// while the target's y of 3 and z of 4 are ignored.
TEST_F(CameraFollow, ATargetPastTheLimitIsApproachedToTheLimitWithoutOvershootAndOtherAxesStay) {
    Build({9, 3, 4});
    float last = Local().x;
    for (int i = 0; i < 240; ++i) {
        tw.Frames(1);
        ASSERT_LE(Local().x, 6 + 1e-5f) << "frame " << i;
        // Together with the upper bound this rules out swinging past the limit and coming back,
        // which a check of the final place alone would miss.
        ASSERT_GE(Local().x, last) << "frame " << i;
        // Compared exactly: an axis that is not followed keeps its value rather than being
        // smoothed toward itself.
        ASSERT_EQ(Local().y, kStart.y);
        ASSERT_EQ(Local().z, kStart.z);
        last = Local().x;
    }
    EXPECT_NEAR(Local().x, 6, 1e-3);
}

// The camera starts at x 0 and comes down to -2.5, so overshoot would show as a value below the
// target.
TEST_F(CameraFollow, ATargetInsideTheLimitsIsReachedWithoutOvershootAndHeldExactly) {
    Build({-2.5f, 0, 0});
    for (int i = 0; i < 600; ++i) {
        tw.Frames(1);
        ASSERT_GE(Local().x, -2.5f - 1e-5f) << "frame " << i;
    }
    EXPECT_NEAR(Local().x, -2.5f, 1e-5);
    // The stored velocity has to die out too, or the camera would carry a leftover push into the
    // next move.
    EXPECT_NEAR(follow->Velocity().x, 0, 1e-4);
    // The target steps back: followed again from where the camera stands.
    target->GetTransform().SetLocalPosition({1, 0, 0});
    // A quarter of a second is enough to leave -2.5 but too short to arrive at 1, so the camera
    // must be somewhere between.
    tw.Seconds(0.25);
    EXPECT_GT(Local().x, -2.5f);
    EXPECT_LT(Local().x, 1);
}

// Disabling pauses the follow; the smoothing picks up with the speed it had.
TEST_F(CameraFollow, TheVelocitySurvivesDisablingAndEnabling) {
    Build({5, 0, 0});
    tw.Seconds(0.2);
    const fc::Vec3 paused = Local();
    const float speed = follow->Velocity().x;
    // Makes sure the pause falls in mid-move; with a speed near zero the checks below would prove
    // nothing.
    ASSERT_GT(speed, 1);
    follow->SetEnabled(false);
    tw.Seconds(0.5);
    EXPECT_EQ(Local(), paused);
    follow->SetEnabled(true);
    // Enabling takes a new offset but must leave the velocity alone.
    EXPECT_FLOAT_EQ(follow->Velocity().x, speed);
    tw.Frames(1);
    // Had the speed been reset, one frame from rest would cover far less than this.
    EXPECT_GT(Local().x - paused.x, 0.8f * speed / 60);
}

TEST_F(CameraFollow, TheSmoothingDoesNotDependOnTheFrameRate) {
    std::vector<float> reached;
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        // A fresh world per frame rate gives the three runs the same start. The half second is cut
        // into 15, 30 and 72 steps, and the camera should end at nearly the same x.
        fc::test::TestWorld own;
        fc::SceneObject* rig = own.world.CreateObject("Rig");
        fc::SceneObject* t = own.world.CreateObject("Target", &rig->GetTransform());
        t->GetTransform().SetLocalPosition({4, 0, 0});
        fc::SceneObject* cam = own.world.CreateObject("Camera", &rig->GetTransform());
        cam->AddComponent<CameraFollowLocalPosition>()->AddTarget(&t->GetTransform());
        own.Seconds(0.5, dt);
        reached.push_back(cam->GetTransform().LocalPosition().x);
    }
    // Half a second at the default smoothing covers well over half of the step.
    EXPECT_GT(reached[1], 2.0f);
    EXPECT_LT(reached[1], 4.0f);
    // The tolerance of 0.05 is little more than one percent of the 4 unit step.
    EXPECT_NEAR(reached[0], reached[1], 0.05f);
    EXPECT_NEAR(reached[2], reached[1], 0.05f);
}

// Which axes are followed, and where the camera comes to rest for the one target place the test
// uses.
struct AxisCase {
    const char* name;
    bool x, y, z;
    fc::Vec3 settled;
};

class CameraFollowAxes : public CameraFollow, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(CameraFollowAxes, FollowedAxesAreClampedToTheirOwnLimitsAndTheOthersKeepTheirValue) {
    const AxisCase& c = GetParam();
    // No x limit is given, so the default of 6 applies. With everything followed, 9 becomes 6, -8
    // becomes -6 and 2 becomes 1; an axis left out keeps its part of the start, 0, 10 or -12.
    Build({9, -8, 2}, {{"xFollow", c.x}, {"yFollow", c.y}, {"zFollow", c.z}, {"yClamp", {-6, 5}}, {"zClamp", {-1, 1}}});
    tw.Seconds(5);
    EXPECT_NEAR(Local().x, c.settled.x, 1e-3);
    EXPECT_NEAR(Local().y, c.settled.y, 1e-3);
    EXPECT_NEAR(Local().z, c.settled.z, 1e-3);
}

// Following one axis at a time shows up limits or values swapped between axes, which the combined
// row could not pin down.
INSTANTIATE_TEST_SUITE_P(CameraFollow, CameraFollowAxes,
                         ::testing::Values(AxisCase{"XOnly", true, false, false, {6, 10, -12}},
                                           AxisCase{"YOnly", false, true, false, {0, -6, -12}},
                                           AxisCase{"ZOnly", false, false, true, {0, 10, 1}},
                                           AxisCase{"All", true, true, true, {6, -6, 1}},
                                           AxisCase{"None", false, false, false, {0, 10, -12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFollow, WithoutALiveFirstTargetTheCameraStaysPut) {
    Build({4, 0, 0}, Json::object(), /*withTarget=*/false);
    tw.Seconds(1);
    EXPECT_EQ(Local(), kStart);

    follow->AddTarget(&target->GetTransform());
    tw.world.Destroy(target);
    tw.Frames(1);  // the target goes at the end of this frame
    // Read after the frame in which the target goes, because the camera may still have moved
    // during it.
    fc::Vec3 left = Local();
    tw.Seconds(1);
    EXPECT_EQ(Local(), left);
}

TEST_F(CameraFollow, TargetsAreListedOnceAndRemovingAnAbsentOneDoesNothing) {
    Build({0, 0, 0});
    fc::SceneObject* other = tw.world.CreateObject("Other");
    // Build has already added this target, so this is the second time and must not lengthen the
    // list.
    follow->AddTarget(&target->GetTransform());
    follow->RemoveTarget(&other->GetTransform());
    ASSERT_EQ(follow->Targets().size(), 1u);
    follow->AddTarget(&other->GetTransform());
    follow->RemoveTarget(&target->GetTransform());
    ASSERT_EQ(follow->Targets().size(), 1u);
    EXPECT_EQ(follow->Targets()[0].Get(), &other->GetTransform());
}

TEST_F(CameraFollow, TheOffsetIsTheLocalPositionAtEnablingUnlessSetByHand) {
    Build({0, 0, 0});
    EXPECT_EQ(follow->Offset(), kStart);
    follow->SetEnabled(false);
    // Moved while disabled, so the follow cannot alter the place before enabling reads it.
    camera->GetTransform().SetLocalPosition({1, 2, 3});
    follow->SetEnabled(true);
    EXPECT_EQ(follow->Offset(), (fc::Vec3{1, 2, 3}));

    follow->SetEnabled(false);
    // The camera still stands at {1, 2, 3}, so the offset set by hand would be overwritten if
    // enabling ignored the switch.
    Edit(*follow, {{"automaticOffset", false}, {"offset", {0, 4, -6}}});
    follow->SetEnabled(true);
    EXPECT_EQ(follow->Offset(), (fc::Vec3{0, 4, -6}));
}

}  // namespace
