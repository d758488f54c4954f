/*
 * Sends hand-made SDL events through the feeder and checks what arrives in the engine's input:
 * held keys, axes, and pointer events with positions and moves. Key state and pointer events can
 * be read straight after an event, while the axes are read after a call to UpdateAxes. SDL counts
 * y downwards and the engine upwards, so the expected heights are flipped.
 */
#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include "render/InputFeeder.h"
#include "render/KeyMap.h"

using namespace fc;
using namespace fc::render;

namespace {

class Feeder : public ::testing::Test {
protected:
    // The screen is 800 by 600 pixels with two pixels per window unit. Fingers are scaled by the
    // screen size, the mouse by the factor 2.
    void SetUp() override { feeder.SetScreen({800, 600}, 2); }
    void Send(const SDL_Event& e) { feeder.Handle(e, input, actions); }
    void Key(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // Motion and button events keep their data in different members of the SDL union, so the
    // fields are filled according to the type.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = which;
        }
        Send(e);
    }
    InputFeeder feeder;
    Input input;
    WindowActions actions;
};

}  // namespace

TEST_F(Feeder, ArrowsAndLettersFeedTheAxesAndHeldKeysKeepTheirCodes) {
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {{SDLK_LEFT, "Horizontal", -1}, {SDLK_a, "Horizontal", -1}, {SDLK_RIGHT, "Horizontal", 1},
                          {SDLK_d, "Horizontal", 1},     {SDLK_UP, "Vertical", 1},   {SDLK_w, "Vertical", 1},
                          {SDLK_DOWN, "Vertical", -1},   {SDLK_s, "Vertical", -1}};
    // Each key is released again before the next one, so the axis must return to 0 and no key can
    // hide behind another.
    for (const Case& c : cases) {
        Key(c.key, true);
        feeder.UpdateAxes(input);
        EXPECT_EQ(input.GetAxis(c.axis), c.value) << c.key;
        Key(c.key, false);
        feeder.UpdateAxes(input);
        EXPECT_EQ(input.GetAxis(c.axis), 0) << c.key;
    }
    input.SetAxis("Horizontal", 0.5f);  // a script's value stands while no arrow changes
    feeder.UpdateAxes(input);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    Key(SDLK_LSHIFT, true);
    Key(SDLK_q, true);
    EXPECT_TRUE(input.GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
    Key(SDLK_q, false);
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
}

TEST_F(Feeder, TheOverlayKeysArePressedOncePerPressNotPerRepeat) {
    Key(SDLK_F1, true);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F1));
    // A press counts for one frame. Ending the frame clears it, so the check after the repeat
    // would catch a repeat taken for a new press.
    input.EndFrame();
    Key(SDLK_F1, true, true);  // held: repeats are not presses
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F1));
    Key(SDLK_BACKQUOTE, true);
    EXPECT_TRUE(input.GetKeyDown(static_cast<KeyCode>(kBackquote)));
}

TEST_F(Feeder, AFingerDragGivesMovesSinceTheLastEventAndLandingAgainDoesNotJump) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.6f, 0.5f);
    // The new finger lands 0.5 away from where the last one left. Its delta must be zero, or a
    // drag would jump by that distance.
    Finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f);  // far away: no movement on landing
    Finger(SDL_FINGERMOTION, 78, 0.1f, 0.8f);
    const auto& ev = input.PointerEvents();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].kind, PointerEvent::Down);
    EXPECT_NEAR(ev[0].position.x, 400, 1e-3);
    EXPECT_NEAR(ev[0].position.y, 300, 1e-3);
    // 0.1 of the width of 800 is 80 pixels.
    EXPECT_NEAR(ev[1].delta.x, 80, 1e-3);
    EXPECT_EQ(ev[2].kind, PointerEvent::Up);
    EXPECT_EQ(ev[3].delta, Vec2{});
    // 0.9 down a height of 600 is 540 from the top, so 60 from the bottom. The move to 0.8 then
    // raises it by another 60.
    EXPECT_NEAR(ev[3].position.y, 60, 1e-3);  // y grows upwards
    EXPECT_NEAR(ev[4].delta.y, 60, 1e-3);
}

TEST_F(Feeder, MouseDragsCountOnlyWhileTheButtonIsHeldAndTouchMadeMouseEventsAreIgnored) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // hover
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Mouse(SDL_MOUSEMOTION, 110, 100);
    // SDL can make mouse events out of touches and marks them with this id. Taking them as well
    // would count a finger twice.
    Mouse(SDL_MOUSEMOTION, 500, 100, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONUP, 110, 100);
    Mouse(SDL_MOUSEMOTION, 300, 300);
    const auto& ev = input.PointerEvents();
    // Down, one move and up remain; the hover, the touch-made move and the move after release
    // leave nothing.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].id, InputFeeder::kMouseId);
    EXPECT_NEAR(ev[0].position.x, 200, 1e-3);  // window units x pixel scale 2
    // 100 units are 200 pixels from the top, so 600 - 200 = 400 from the bottom.
    EXPECT_NEAR(ev[0].position.y, 400, 1e-3);
    EXPECT_NEAR(ev[1].delta.x, 20, 1e-3);
    EXPECT_EQ(ev[2].kind, PointerEvent::Up);
}
