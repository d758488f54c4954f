/*
 * Checks how a touch pad turns pointer events into axis values. Events are queued on the world's
 * input and take effect in the next frame, where the pad adds up the tracked finger's movement,
 * divides it by the screen size and multiplies it by the sensitivity. The value lasts one frame,
 * so a resting finger reads zero. On a screen of 1000 by 500 with sensitivity 10, a move of 100
 * pixels across gives 1.0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TouchPad.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

// Reads the pad in its own per-frame step, as the steering input does.
struct Reader : Component {
    FC_COMPONENT(Reader)
    Ref<TouchPad> pad;
    // One reading per frame, the newest last.
    std::vector<float> seen;
    void OnFrame() override {
        if (pad) seen.push_back(pad->Horizontal());
    }
};

struct Pad : ::testing::Test {
    test::TestWorld t;
    TouchPad* pad = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        t.world.GetInput().SetScreenSize({1000, 500});
        pad = t.world.CreateObject("Touchpad")->AddComponent<TouchPad>();
        pad->SetSensitivity(10);
        pad->onPointerDown.Add([this] { events.push_back("down"); });
        pad->onPointerUp.Add([this] { events.push_back("up"); });
        // An empty frame runs first, so each test's events reach a pad that has already been
        // stepped.
        t.Frames(1);
    }
    // Only queues the event; nothing changes on the pad until the next frame. The delta is zero
    // unless a test supplies one.
    void Push(PointerEvent::Kind kind, Vec2 p, Vec2 delta = {}, int id = 0) {
        t.world.GetInput().PushPointer({kind, id, p, delta});
    }
};

TEST_F(Pad, ADragGivesItsMovementSinceTheLastFrameOverTheScreenSize) {
    Push(PointerEvent::Down, {500, 250});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
    EXPECT_TRUE(pad->IsPressed());
    // These moves carry no delta, so the result has to come from the positions. Both count in the
    // one frame: 20 + 30 = 50 pixels across and 10 down.
    Push(PointerEvent::Move, {520, 250});
    Push(PointerEvent::Move, {550, 240});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 50.0f / 1000 * 10);
    EXPECT_FLOAT_EQ(pad->Vertical(), -10.0f / 500 * 10);
    EXPECT_FLOAT_EQ(pad->GetAxis("Horizontal"), 0.5f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0) << "the finger rests";
    EXPECT_FLOAT_EQ(pad->Vertical(), 0);
}

TEST_F(Pad, LiftingAndLandingElsewhereNeverJumps) {
    Push(PointerEvent::Down, {100, 100});
    Push(PointerEvent::Move, {150, 100});
    // The lift itself moves the finger from 150 to 160, making 60 pixels in all: 60 / 1000 * 10 =
    // 0.6.
    Push(PointerEvent::Up, {160, 100});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.6f) << "movement up to the lift counts";
    EXPECT_FALSE(pad->IsPressed());
    // The window reports the landing's delta from where the mouse was last seen.
    Push(PointerEvent::Down, {900, 400}, {740, 300});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
    EXPECT_FLOAT_EQ(pad->Vertical(), 0);
    Push(PointerEvent::Move, {890, 400}, {-10, 0});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), -0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(Pad, ALiftAndALandingInOneFrameAreRaisedInThatOrder) {
    Push(PointerEvent::Down, {100, 100});
    t.Frames(1);
    Push(PointerEvent::Up, {100, 100});
    // The pad moves nothing although the points are 600 pixels apart. Keeping just the final state
    // of the frame would lose the up and the second down.
    Push(PointerEvent::Down, {700, 100}, {600, 0});
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down"}));
}

TEST_F(Pad, ASecondFingerIsIgnoredWhileTheFirstDrags) {
    Push(PointerEvent::Down, {100, 100}, {}, 1);
    Push(PointerEvent::Down, {600, 100}, {}, 2);
    t.Frames(1);
    // The second finger moves 200 pixels and the first only 10, so 0.1 shows that the pad follows
    // the id that landed first. The second landing raises no event either.
    Push(PointerEvent::Move, {300, 100}, {}, 2);
    Push(PointerEvent::Move, {110, 100}, {}, 1);
    t.Frames(1);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.1f);
    EXPECT_EQ(events.size(), 1u);
}

TEST(TouchPad, AReaderWhoseStepRunsFirstStillSeesThisFramesDrag) {
    // The reader's object comes first in the scene, so its per-frame step runs before the pad's.
    test::TestWorld w;
    w.world.GetInput().SetScreenSize({1000, 500});
    auto* reader = w.world.CreateObject("Input")->AddComponent<Reader>();
    // Being created after the reader is what makes this pad's step run later. The drag must
    // therefore be worked out before any per-frame step, or the reader would see the previous
    // frame's value.
    auto* p = w.world.CreateObject("Touchpad")->AddComponent<TouchPad>();
    p->SetSensitivity(10);
    reader->pad = p;
    w.Frames(1);
    w.world.GetInput().PushPointer({PointerEvent::Down, 0, {0, 0}, {}});
    w.Frames(1);
    w.world.GetInput().PushPointer({PointerEvent::Move, 0, {100, 0}, {}});
    w.Frames(1);
    ASSERT_FALSE(reader->seen.empty());
    EXPECT_FLOAT_EQ(reader->seen.back(), 1.0f);
}

TEST_F(Pad, WithARectOnlyTouchesLandingInsideCount) {
    auto* rect = pad->GetSceneObject().AddComponent<UiRect>();
    rect->SetAnchors({0, 0}, {1, 0.5f});
    rect->SetSize({0, 0});  // the lower half of the screen
    // y = 400 is above the pad's upper edge at 250. Where the finger lands settles whether the
    // whole drag counts.
    Push(PointerEvent::Down, {500, 400});
    Push(PointerEvent::Move, {600, 400});
    t.Frames(1);
    EXPECT_FALSE(pad->IsPressed());
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
    Push(PointerEvent::Up, {600, 400});
    Push(PointerEvent::Down, {500, 100});
    Push(PointerEvent::Move, {600, 300});
    t.Frames(1);
    EXPECT_TRUE(pad->IsPressed());
    EXPECT_FLOAT_EQ(pad->Horizontal(), 1.0f) << "a drag that leaves the pad still counts";
}

TEST_F(Pad, DisablingThePadEndsTheDrag) {
    Push(PointerEvent::Down, {100, 100});
    t.Frames(1);
    pad->SetEnabled(false);
    // The finger is still down when the pad comes back, but the old drag is forgotten, and a move
    // alone does not begin a new one.
    pad->SetEnabled(true);
    Push(PointerEvent::Move, {200, 100});
    t.Frames(1);
    EXPECT_FALSE(pad->IsPressed());
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);
}

}  // namespace
