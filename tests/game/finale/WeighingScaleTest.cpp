// The weighing of a crowd: the count on the scale's text, the sinking platform, the grade, the
// camera flight and the completed event 2.5 s after the count begins.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "FinaleFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Text3D.h"
#include "engine/scene/EditorCommands.h"
#include "game/camera/CameraFollowLocalPosition.h"
#include "game/finale/WeighingScale.h"
#include "game/flow/EventManager.h"

namespace {

using namespace finale_test;
using Finale::WeighingScale;

// A scale with its texts, platform and camera target, and a main camera following a rig.
struct ScaleRig {
    // The scale is active from the start, but its references are all wired before the first frame
    // is stepped, so it finds them when it starts. Settings left out of the JSON keep their
    // defaults, among them a maximum of 100.
    explicit ScaleRig(const Json& settingsFields = Json::object(), bool mainCamera = true) {
        EditAsset(settings, settingsFields);
        fc::SceneObject* root = tw.world.CreateObject("Scale");
        root->GetTransform().SetPosition({10, 0, 40});
        scale = root->AddComponent<WeighingScale>();
        weight = tw.world.CreateObject("Weight Text", &root->GetTransform())->AddComponent<fc::Text3D>();
        result = tw.world.CreateObject("Result Text", &root->GetTransform())->AddComponent<fc::Text3D>();
        platform = &tw.world.CreateObject("Platform", &root->GetTransform())->GetTransform();
        platform->SetLocalPosition({0, 1.5f, 0});
        target = tw.world.CreateObject("Camera Target", &root->GetTransform());
        target->GetTransform().SetLocalPosition({0, 12, -15});
        target->GetTransform().SetLocalEulerAngles({30, 0, 0});
        // The target has a camera of its own, which the scale must switch off so that it does not
        // compete with the main one.
        target->AddComponent<fc::Camera>();
        if (mainCamera) {
            fc::SceneObject* rig = tw.world.CreateObject("Player");
            // The camera's parent stands away from the origin, so its local and world positions
            // differ and leaving the parent can be seen.
            rig->GetTransform().SetPosition({10, 0, 20});
            camera = tw.world.CreateObject("Main Camera", &rig->GetTransform());
            camera->SetTag(fc::Camera::kMainTag);
            camera->GetTransform().SetLocalPosition({0, 10, -12});
            camera->AddComponent<fc::Camera>();
            follow = camera->AddComponent<SceneCamera::CameraFollowLocalPosition>();
        }
        Wire(*scale, "settings", &settings);
        Wire(*scale, "weightText", weight);
        Wire(*scale, "resultText", result);
        Wire(*scale, "platform", platform);
        Wire(*scale, "cameraTarget", &target->GetTransform());
        // The time is kept relative to the latest weighing. Without an event the optional stays
        // empty, which is how tests tell that the level did not complete.
        token = EventManager::OnCompleted.Add([this] { completedAt = tw.world.GetTime().time - startedAt; });
        tw.Frames(1);
    }
    // The event is static and outlives the rig, while the handler holds a pointer to the rig. Left
    // in place, it would be called on a destroyed object by a later test.
    ~ScaleRig() { EventManager::OnCompleted.Remove(token); }

    void Weigh(std::optional<float> w) {
        startedAt = tw.world.GetTime().time;
        if (w)
            scale->InteractWeight(*w);
        else  // as a designer weighs from the editor or edit mode: the scale's command
            EXPECT_TRUE(fc::EditorCommands::Invoke(*scale, "DebugInteract"));
    }
    // Steps to `t` seconds after the weighing began.
    void At(double t) { tw.Seconds(t - (tw.world.GetTime().time - startedAt)); }
    float Sunk() const { return 1.5f - platform->LocalPosition().y; }

    fc::test::TestWorld tw;
    Finale::WeighingScaleSettings settings;
    WeighingScale* scale = nullptr;
    fc::Text3D* weight = nullptr;
    fc::Text3D* result = nullptr;
    fc::Transform* platform = nullptr;
    fc::SceneObject* target = nullptr;
    fc::SceneObject* camera = nullptr;
    SceneCamera::CameraFollowLocalPosition* follow = nullptr;
    uint64_t token = 0;
    double startedAt = 0;
    std::optional<double> completedAt;
};

TEST(Weighing, AtStartTheTextsAreHiddenAndTheTargetCameraIsOff) {
    ScaleRig r;
    EXPECT_FALSE(r.weight->Enabled());
    EXPECT_EQ(r.result->GetTransform().LocalScale(), fc::Vec3(0, 0, 0));
    EXPECT_FALSE(r.target->GetComponent<fc::Camera>()->Enabled());
    // With the target's camera off, the tagged camera on the player's rig is the main one.
    EXPECT_EQ(fc::Camera::Main(r.tw.world), r.camera->GetComponent<fc::Camera>());
}

TEST(Weighing, WithTheDefaultsTheCountShowsAtHalfASecondGradesAtOneAndAHalfAndCompletesAtThree) {
    ScaleRig r(Json{{"max", 90}});
    // With a maximum of 90, a weight of 60 is exactly two thirds, which already earns the best
    // grade.
    r.Weigh(60);
    r.At(0.45);
    // Nothing moves during the first half second: no text, no count and no sinking.
    EXPECT_FALSE(r.weight->Enabled());
    EXPECT_FLOAT_EQ(r.scale->CurrentWeight(), 0);
    EXPECT_FLOAT_EQ(r.Sunk(), 0);
    r.At(1.0);
    EXPECT_TRUE(r.weight->Enabled());
    EXPECT_GT(r.scale->CurrentWeight(), 1);
    EXPECT_LT(r.scale->CurrentWeight(), 60);
    EXPECT_EQ(r.weight->Text(), WeighingScale::WeightText(r.scale->CurrentWeight()));
    // The grade stays blank while the count is still running, which ends at 0.5 + 1 = 1.5 s.
    EXPECT_EQ(r.result->Text(), "");
    r.At(1.6);
    EXPECT_EQ(r.weight->Text(), "60kg");
    EXPECT_EQ(r.result->Text(), "EXCELLENT!");
    EXPECT_EQ(r.result->GetColor(), fc::Color::Green());
    r.At(2.0);
    EXPECT_NEAR(r.result->GetTransform().LocalScale().x, 1, 1e-5);
    // Two thirds of the maximum sink the platform two thirds of the way.
    EXPECT_NEAR(r.Sunk(), 18.5f * 60 / 90, 1e-3);
    r.At(2.95);
    EXPECT_FALSE(r.completedAt);
    r.At(3.05);
    ASSERT_TRUE(r.completedAt);
    // The event can only fall on a frame, so it may be one frame off.
    EXPECT_NEAR(*r.completedAt, 3.0, 1.0 / 60 + 1e-6);
}

// The sink is the weight's share of the maximum, held to 1: 45 of 90 gives half, while 150 of 90
// gives the full depth and still shows 150kg. The weight of 30 sits on the lower limit and is
// graded okay. A maximum of 0 counts as fully loaded.
TEST(Weighing, TheCountTheGradeAndTheSinkFollowTheWeightAgainstTheMaximum) {
    const struct {
        std::optional<float> w;  // none: the debug weight
        Json settings;
        const char* text;
        const char* grade;
        float sink;  // of the full depth
    } cases[] = {
        {150, {{"max", 90}}, "150kg", "EXCELLENT!", 1},        {45, {{"max", 90}}, "45kg", "GOOD!!", 0.5f},
        {30, {{"max", 90}}, "30kg", "OKAY!", 1.0f / 3},        {0, {{"max", 90}}, "0kg", "OKAY!", 0},
        {0.75f, {{"max", 90}}, "0.75kg", "OKAY!", 0.75f / 90}, {std::nullopt, Json::object(), "100kg", "EXCELLENT!", 1},
        {12, {{"max", 0}}, "12kg", "EXCELLENT!", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScaleRig r(c.settings);
        r.Weigh(c.w);
        r.At(1.6);
        EXPECT_EQ(r.weight->Text(), c.text);
        EXPECT_EQ(r.result->Text(), c.grade);
        EXPECT_NEAR(r.Sunk(), 18.5f * c.sink, 1e-3);
        // With a maximum of 0 a plain division would give an infinite height.
        EXPECT_TRUE(std::isfinite(r.platform->LocalPosition().y));
    }
}

TEST(Weighing, TheDebugWeightIsClampedToTheMaximumForGood) {
    ScaleRig r;
    Edit(*r.scale, {{"debugWeightVal", 150}});
    r.Weigh(std::nullopt);
    // The stored field itself is changed from 150 to the default maximum of 100, not just the
    // weight used for this count.
    EXPECT_FLOAT_EQ(r.scale->DebugWeight(), 100);
    r.At(1.6);
    EXPECT_EQ(r.weight->Text(), "100kg");
    // A crowd's weighing clamps it too, and the crowd's weight is counted in full.
    Edit(*r.scale, {{"debugWeightVal", 500}});
    r.Weigh(130);
    EXPECT_FLOAT_EQ(r.scale->DebugWeight(), 100);
    r.At(1.6);
    EXPECT_EQ(r.weight->Text(), "130kg");
}

TEST(Weighing, ALightCrowdIsCountedInDecimalsUntilItPassesOne) {
    ScaleRig r;
    r.Weigh(1.6f);
    std::vector<std::string> shown;
    // 80 frames are about 1.33 s, so the loop stops before the count ends at 1.5 s. By then it has
    // passed 1 but cannot exceed 1.6, which shows as 1kg.
    for (int i = 0; i < 80; ++i) {
        r.tw.Frames(1);
        // A text is stored only when it differs from the one before, so the list holds the steps
        // of the count and not one entry per frame.
        if (r.weight->Enabled() && (shown.empty() || shown.back() != r.weight->Text()))
            shown.push_back(r.weight->Text());
    }
    ASSERT_FALSE(shown.empty());
    for (const std::string& text : shown) {
        bool decimal = text.find('.') != std::string::npos;
        // The conversion stops at the unit, so "0.75kg" reads as 0.75.
        float value = std::stof(text);
        // Works in both directions: values between 0 and 1 need a decimal point, and 0 or anything
        // from 1 up must not have one.
        EXPECT_EQ(decimal, value < 1 && value > 0) << text;
    }
    EXPECT_EQ(shown.back(), "1kg");
}

// The count would run from 0.5 s to 4.5 s, but completion is timed from the start of the count and
// not from its end. The grade still waits for the end, so it appears only after the level has
// completed.
TEST(Weighing, ACountLongerThanTheWaitCompletesTheLevelBeforeItEnds) {
    ScaleRig r(Json{{"countCountDuration", 4}});
    r.Weigh(80);
    r.At(3.05);
    ASSERT_TRUE(r.completedAt);
    EXPECT_NEAR(*r.completedAt, 3.0, 1.0 / 60 + 1e-6);
    EXPECT_LT(r.scale->CurrentWeight(), 80);
    EXPECT_EQ(r.result->Text(), "");
    r.At(4.6);
    EXPECT_EQ(r.result->Text(), "EXCELLENT!");
}

TEST(Weighing, TheMainCameraLeavesItsRigStopsFollowingAndFliesToTheTarget) {
    ScaleRig r;
    r.Weigh(10);
    // Both hold right after the call, before another frame. A camera still following its rig would
    // work against the flight.
    EXPECT_EQ(r.camera->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(r.follow->Enabled());
    r.At(0.6);
    // Compared in world space, because the camera has no parent any more while the target is still
    // a child of the scale.
    EXPECT_TRUE(fc::NearlyEqual(r.camera->GetTransform().Position(), r.target->GetTransform().Position(), 1e-3f));
    EXPECT_TRUE(fc::NearlyEqual(r.camera->GetTransform().Rotation(), r.target->GetTransform().Rotation(), 1e-3f));
}

TEST(Weighing, WithoutAMainCameraTheScaleWarnsOnceAndStillWeighs) {
    ScaleRig r(Json::object(), false);
    // The warning is already there before the weighing. The count at the end shows that weighing
    // does not repeat it.
    EXPECT_TRUE(r.tw.log->Contains("Main Camera Not Found"));
    r.Weigh(20);
    r.At(3.05);
    EXPECT_EQ(r.weight->Text(), "20kg");
    EXPECT_TRUE(r.completedAt);
    EXPECT_EQ(r.tw.log->Count("Main Camera Not Found"), 1);
}

TEST(Weighing, WeighingAgainRestartsTheCountFromTheStartHeight) {
    ScaleRig r(Json{{"max", 90}});
    r.Weigh(90);
    r.At(2.0);
    EXPECT_NEAR(r.Sunk(), 18.5f, 1e-3);
    r.Weigh(45);
    // The reset happens in the call itself, with no frame in between.
    EXPECT_FLOAT_EQ(r.scale->CurrentWeight(), 0);
    EXPECT_FLOAT_EQ(r.Sunk(), 0);
    r.At(2.0);
    // Measured from the start height, 45 of 90 sinks 9.25. Had the second weighing gone on from
    // the sunken platform, the depth would be greater than the full 18.5.
    EXPECT_NEAR(r.Sunk(), 18.5f / 2, 1e-3);
}

}  // namespace

namespace {

TEST(Weighing, AScaleLeftMidWeighingCompletesNothingAfterwards) {
    ScaleRig r;
    r.Weigh(10);
    r.At(1.0);
    // Removed after the count has begun but 2 s before completion is due, so a completion is still
    // pending at this point.
    r.tw.world.Destroy(&r.scale->GetSceneObject());
    // A second past the time at which the event would have come.
    r.At(4.0);
    EXPECT_FALSE(r.completedAt);
}

}  // namespace
