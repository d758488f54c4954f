#pragma once
// The page's touch, mouse and keyboard events, gathered between frames and handed to the shared
// input feed at the start of each frame. Touches on the canvas are kept from the page (no scroll,
// no pinch zoom, no mouse events made up from them).
#include <string>
#include <vector>

#include "render/InputFeed.h"

namespace fc::render {

class BrowserInput {
public:
    // Registers the page's event callbacks; `this` must outlive the page.
    void Listen(const char* canvasSelector);
    // Feeds what arrived since the last frame; `pixelScale` is pixels per page unit and
    // `height` the drawing buffer's height in pixels.
    void Feed(Input& input, float pixelScale, int height);

    // Public for the C callbacks of the page's events.
    struct Event {
        enum Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } kind;
        KeyCode key = KeyCode::None;
        int64_t finger = -1;  // -1: the mouse
        float x = 0, y = 0;   // page units from the canvas's top-left corner
    };
    std::vector<Event> pending;
    bool mouseDown = false;
    float mouseOrigin[2] = {0, 0};  // the canvas's corner on the page when the button went down

    // The game's key for a page key code ("KeyQ", "ShiftLeft", "ArrowLeft", ...); None if unused.
    static KeyCode KeyFromCode(const std::string& code);

private:
    InputFeed _feed;
};

}  // namespace fc::render
