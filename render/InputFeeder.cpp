#include "render/InputFeeder.h"

#include <SDL_touch.h>

#include "render/KeyMap.h"

namespace fc::render {

void InputFeeder::SetScreen(Vec2 drawable, float pixelScale) {
    _drawable = drawable;
    _scale = pixelScale > 0 ? pixelScale : 1;
}

Vec2 InputFeeder::FromWindow(int x, int y) const {
    return {x * _scale, _drawable.y - y * _scale};
}

int InputFeeder::FingerId(SDL_FingerID finger, bool release) {
    auto it = _fingers.find(finger);
    int id = 0;
    if (it != _fingers.end()) {
        id = it->second;
    } else {
        id = 1;
        for (const auto& [f, used] : _fingers) id = std::max(id, used + 1);
        _fingers.emplace(finger, id);
    }
    if (release) _fingers.erase(finger);
    return id;
}

void InputFeeder::Pointer(PointerEvent::Kind kind, int id, Vec2 pixels, Input& input) {
    PointerEvent e;
    e.kind = kind;
    e.id = id;
    e.position = pixels;
    auto it = _down.find(id);
    if (kind == PointerEvent::Down) {
        _down[id] = pixels;
    } else if (it == _down.end()) {
        return;  // a move or release without its press (it began outside the window)
    } else {
        e.delta = pixels - it->second;
        it->second = pixels;
        if (kind == PointerEvent::Up) _down.erase(it);
    }
    input.PushPointer(e);
}

void InputFeeder::Handle(const SDL_Event& e, Input& input, WindowActions& actions) {
    switch (e.type) {
        case SDL_QUIT: actions.quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            KeyCode code = ToKeyCode(e.key.keysym.sym);
            if (code == KeyCode::None) break;
            down ? (void)_held.insert(static_cast<int>(code)) : (void)_held.erase(static_cast<int>(code));
            input.SetKey(code, down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Up : PointerEvent::Move;
            int id = FingerId(e.tfinger.fingerId, kind == PointerEvent::Up);
            Pointer(kind, id, {e.tfinger.x * _drawable.x, (1 - e.tfinger.y) * _drawable.y}, input);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
            Pointer(_mouseDown ? PointerEvent::Down : PointerEvent::Up, kMouseId, FromWindow(e.button.x, e.button.y),
                    input);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            Pointer(PointerEvent::Move, kMouseId, FromWindow(e.motion.x, e.motion.y), input);
            break;
        default: break;
    }
}

void InputFeeder::UpdateAxes(Input& input) {
    auto held = [this](KeyCode a, KeyCode b) {
        return _held.count(static_cast<int>(a)) || _held.count(static_cast<int>(b)) ? 1.0f : 0.0f;
    };
    Vec2 axes{held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A),
              held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S)};
    if (axes.x != _axes.x) input.SetAxis("Horizontal", axes.x);
    if (axes.y != _axes.y) input.SetAxis("Vertical", axes.y);
    _axes = axes;
}

}  // namespace fc::render
