#pragma once
// Turns the window's SDL events into the engine's input state through the shared input feed:
// keys, finger and mouse drags (see render/InputFeed.h).
#include <SDL_events.h>

#include "render/InputFeed.h"

namespace fc::render {

struct WindowActions {
    bool quit = false;
};

class InputFeeder {
public:
    static constexpr int kMouseId = InputFeed::kMouseId;  // fingers are 1, 2, ...

    // `drawable` is the size in pixels, `pixelScale` pixels per window unit (mouse events come in
    // window units, finger events in fractions of the window).
    void SetScreen(Vec2 drawable, float pixelScale);
    void Handle(const SDL_Event& e, Input& input, WindowActions& actions);
    // Call once per frame after the events (see InputFeed::UpdateAxes).
    void UpdateAxes(Input& input) { _feed.UpdateAxes(input); }

private:
    Vec2 FromWindow(int x, int y) const;

    Vec2 _drawable{1280, 720};
    float _scale = 1;
    InputFeed _feed;
    bool _mouseDown = false;
};

}  // namespace fc::render
