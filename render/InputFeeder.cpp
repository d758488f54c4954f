/*
 * Sorts SDL events by type and hands them to the shared feed in pixels with y pointing up. Finger
 * and mouse positions arrive in different units, so both rely on SetScreen having the current
 * size. Quit is reported through `actions`, and unlisted events are ignored.
 */
#include "render/InputFeeder.h"

#include <SDL_touch.h>

#include "render/KeyMap.h"

namespace fc::render {

void InputFeeder::SetScreen(Vec2 drawable, float pixelScale) {
    _drawable = drawable;
    // A scale of zero or less falls back to 1, so mouse positions do not collapse or mirror.
    _scale = pixelScale > 0 ? pixelScale : 1;
}

// With scale 2 and a drawable 1440 high, window point (100, 50) becomes (200, 1340).
Vec2 InputFeeder::FromWindow(int x, int y) const { return {x * _scale, _drawable.y - y * _scale}; }

void InputFeeder::Handle(const SDL_Event& e, Input& input, WindowActions& actions) {
    switch (e.type) {
        case SDL_QUIT: actions.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: _feed.Key(ToKeyCode(e.key.keysym.sym), e.type == SDL_KEYDOWN, input); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Up
                                                 : PointerEvent::Move;
            // On release the id is freed here but still returned, so the Up event below goes out
            // under it.
            int id = _feed.FingerId(e.tfinger.fingerId, kind == PointerEvent::Up);
            _feed.Pointer(kind, id, {e.tfinger.x * _drawable.x, (1 - e.tfinger.y) * _drawable.y}, input);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events; taking those too would press twice for
            // one finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            _feed.Pointer(_mouseDown ? PointerEvent::Down : PointerEvent::Up, kMouseId,
                          FromWindow(e.button.x, e.button.y), input);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            _feed.Pointer(PointerEvent::Move, kMouseId, FromWindow(e.motion.x, e.motion.y), input);
            break;
        default: break;
    }
}

}  // namespace fc::render
