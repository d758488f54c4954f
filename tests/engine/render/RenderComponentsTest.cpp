/*
 * Checks how the main camera is chosen and how a line renderer treats its points. Camera::Main is
 * asked again after each change to a camera, its object or its tag, because its answer must keep
 * up with the scene. The line tests cover an index out of range and the conversion of local points
 * to world space.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

TEST(Camera, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    test::TestWorld t;
    EXPECT_EQ(Camera::Main(), nullptr);
    // An enabled camera without the tag, made first, so that simply taking the first camera would
    // give the wrong answer.
    t.world.CreateObject("Side")->AddComponent<Camera>();
    SceneObject* o = t.world.CreateObject("Main Camera");
    o->SetTag(Camera::kMainTag);
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.world), nullptr);
    // Enabled again, so that the next check depends on the inactive object alone.
    cam->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(Camera::Main(t.world), nullptr);
}

TEST(Camera, TheMainCameraKeptBetweenFramesFollowsEveryChange) {
    test::TestWorld t;
    SceneObject* first = t.world.CreateObject("First");
    first->SetTag(Camera::kMainTag);
    auto* a = first->AddComponent<Camera>();
    SceneObject* second = t.world.CreateObject("Second");
    auto* b = second->AddComponent<Camera>();
    Camera* made = nullptr;
    t.Frames(1);
    // The cases build on one another: each change starts from the state the last one left, so
    // their order matters. When both cameras qualify, the one made first wins. The expected camera
    // is a function because made stays null until the last change has run.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<Camera*()> expected;
    };
    const Case cases[] = {
        {"asked again, nothing changed", [] {}, [&] { return a; }},
        {"the first switched off", [&] { a->SetEnabled(false); }, [] { return nullptr; }},
        {"another tagged", [&] { second->SetTag(Camera::kMainTag); }, [&] { return b; }},
        {"the first back on, ahead of it", [&] { a->SetEnabled(true); }, [&] { return a; }},
        {"the first's object put away", [&] { first->SetActive(false); }, [&] { return b; }},
        {"the second's tag taken off", [&] { second->SetTag("Untagged"); }, [] { return nullptr; }},
        {"the first's object back", [&] { first->SetActive(true); }, [&] { return a; }},
        {"the first destroyed", [&] { t.world.Destroy(first); }, [] { return nullptr; }},
        {"a new one made",
         [&] {
             SceneObject* o = t.world.CreateObject("Third");
             o->SetTag(Camera::kMainTag);
             made = o->AddComponent<Camera>();
         },
         [&] { return made; }},
    };
    for (const Case& c : cases) {
        c.change();
        t.Frames(1);
        EXPECT_EQ(Camera::Main(t.world), c.expected()) << c.what;
    }
}

TEST(LineRenderer, PointsOutOfRangeAreAWarningAndChangeNothing) {
    test::TestWorld t;
    auto* line = t.world.CreateObject("Stream")->AddComponent<LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2);
    line->SetPosition(1, {0, 5, 0});
    // A new line has two points, 0 and 1, so index 2 is the first one out of range. It must not
    // make the line longer.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_TRUE(t.log->Contains("no point 2"));
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vec3{0, 5, 0}));
}

TEST(LineRenderer, LocalPointsFollowTheTransform) {
    test::TestWorld t;
    auto* line = t.world.CreateObject("Stream")->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->GetTransform().SetPosition({10, 0, 0});
    line->SetPositions({{0, 0, 0}, {0, 1, 0}});
    auto world = line->WorldPositions();
    // The local point (0, 1, 0) moved by the position (10, 0, 0) gives (10, 1, 0).
    EXPECT_TRUE(NearlyEqual(world[1], Vec3{10, 1, 0}));
}

}  // namespace
