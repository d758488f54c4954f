// The main camera's height, distance, angle and field of view follow the screen's shape: wide
// screens and upright phones each get their own, set when the shape changes, never during a
// camera flight, and never the sideways place the follower keeps.
#include "game/camera/CameraFraming.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "support/TestWorld.h"

namespace {

using SceneCamera::CameraFraming;

class Framing : public ::testing::Test {
protected:
    void SetUp() override {
        fc::SceneObject* rig = tw.world.CreateObject("Player");
        object = tw.world.CreateObject("Main Camera", &rig->GetTransform());
        object->GetTransform().SetLocalPosition({2, 5, -5});
        camera = object->AddComponent<fc::Camera>();
        framing = object->AddComponent<CameraFraming>();
    }
    void Screen(float w, float h) { tw.world.GetInput().SetScreenSize({w, h}); }
    fc::Vec3 Local() const { return object->GetTransform().LocalPosition(); }

    fc::test::TestWorld tw;
    fc::SceneObject* object = nullptr;
    fc::Camera* camera = nullptr;
    CameraFraming* framing = nullptr;
};

}  // namespace

TEST_F(Framing, EachScreenShapeGetsItsFramingAndTheSidewaysPlaceIsKept) {
    struct Case {
        float w, h;
        bool upright;
    } cases[] = {{1280, 720, false}, {585, 1266, true}, {0, 0, false}, {1024, 1024, false}, {390, 844, true}};
    for (const Case& c : cases) {
        Screen(c.w, c.h);
        tw.Frames(1);
        const SceneCamera::Framing& f = framing->For({c.w, c.h});
        EXPECT_EQ(framing->Upright(), c.upright) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(Local().x, 2);
        EXPECT_FLOAT_EQ(Local().y, f.offset.x);
        EXPECT_FLOAT_EQ(Local().z, f.offset.y);
        EXPECT_NEAR(object->GetTransform().LocalEulerAngles().x, f.pitch, 1e-3f);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), f.fieldOfView);
    }
    EXPECT_NE(framing->For({585, 1266}).fieldOfView, framing->For({1280, 720}).fieldOfView);
}

TEST_F(Framing, ACameraFlightIsNeverUndone) {
    Screen(1280, 720);
    tw.Frames(1);
    // The finale's flight to its view: the framing stays out of it, and after it too while the
    // screen keeps its shape.
    fc::tween::Move(object->GetTransform(), {30, 9, 40}, 0.5f);
    Screen(585, 1266);
    tw.Seconds(0.2);
    EXPECT_FALSE(framing->Upright());
    Screen(1280, 720);
    tw.Seconds(1);
    EXPECT_NEAR(object->GetTransform().Position().x, 30, 1e-3f);
    EXPECT_NEAR(object->GetTransform().Position().z, 40, 1e-3f);
}
