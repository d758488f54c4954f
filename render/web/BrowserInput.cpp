/*
 * Turns the page's touch, mouse and key callbacks into queued events and replays them into the
 * shared input feed once a frame. Listen registers the callbacks with this object as their user
 * pointer, and they append to the pending queue. Feed goes through that queue in arrival order,
 * converts page units to pixels counted from the bottom, and empties it. The mouse state kept
 * between callbacks narrows mouse input to left-button drags that began on the canvas.
 */
#include "render/web/BrowserInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace fc::render {

namespace {

BrowserInput& Of(void* user) { return *static_cast<BrowserInput*>(user); }

// Serves all four touch events. Whatever is not a start or a move becomes PointerUp, so a touch
// the browser cancels ends like a lifted finger instead of staying down.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    BrowserInput& in = Of(user);
    auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? BrowserInput::Event::PointerDown
                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? BrowserInput::Event::PointerMove
                                                     : BrowserInput::Event::PointerUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not cause this event. Without the check, a finger
        // resting on the canvas would be queued as pressed again when a second one lands.
        if (!t.isChanged) continue;
        in.pending.push_back({kind, KeyCode::None, static_cast<int64_t>(t.identifier), static_cast<float>(t.targetX),
                              static_cast<float>(t.targetY)});
    }
    return EM_TRUE;  // the page neither scrolls, zooms nor makes mouse events of it
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    BrowserInput& in = Of(user);
    // Only the left button (0) counts for presses and releases. A move's button field does not
    // tell which button is held, so moves pass here and are judged by mouseDown below.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Moves and the release come from the whole page: measured from where the canvas was.
        in.mouseOrigin[0] = static_cast<float>(e->clientX - e->targetX);
        in.mouseOrigin[1] = static_cast<float>(e->clientY - e->targetY);
    }
    // With the canvas's corner at 200, a press at clientX 250 gives x 50, and a drag on to clientX
    // 180 gives -20: positions left of or above the canvas are negative, not clamped.
    BrowserInput::Event ev{BrowserInput::Event::PointerMove, KeyCode::None, -1,
                           static_cast<float>(e->clientX) - in.mouseOrigin[0],
                           static_cast<float>(e->clientY) - in.mouseOrigin[1]};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        in.mouseDown = true;
        ev.kind = BrowserInput::Event::PointerDown;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // A release whose press was not on the canvas is left to the page, so the queue gets no
        // PointerUp without its PointerDown.
        if (!in.mouseDown) return EM_FALSE;
        in.mouseDown = false;
        ev.kind = BrowserInput::Event::PointerUp;
    } else if (!in.mouseDown) {
        return EM_FALSE;
    }
    in.pending.push_back(ev);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    KeyCode key = BrowserInput::KeyFromCode(e->code);
    // The browser's own shortcuts (reload, zoom, tabs) stay the browser's.
    if (key == KeyCode::None || e->ctrlKey || e->metaKey) return EM_FALSE;
    // Auto-repeat of a held key queues nothing, yet is still consumed so that the page does not
    // act on it.
    if (e->repeat) return EM_TRUE;
    Of(user).pending.push_back(
        {type == EMSCRIPTEN_EVENT_KEYDOWN ? BrowserInput::Event::KeyDown : BrowserInput::Event::KeyUp, key});
    return EM_TRUE;
}

}  // namespace

KeyCode BrowserInput::KeyFromCode(const std::string& code) {
    // Letters map to their lower-case character: "KeyQ" gives 'Q' - 'A' + 'a' = 'q'. The size
    // check comes first, so index 3 exists and longer codes do not match.
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<KeyCode>(code[3] - 'A' + 'a');
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9')
        return static_cast<KeyCode>(code[5]);
    static const struct {
        const char* code;
        KeyCode key;
    } kNamed[] = {
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},
        {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl},
        {"AltLeft", KeyCode::LeftAlt},
        {"AltRight", KeyCode::RightAlt},
        {"Space", KeyCode::Space},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"F1", KeyCode::F1},
        {"Backquote", static_cast<KeyCode>('`')},
        {"Delete", KeyCode::Delete},
    };
    for (const auto& n : kNamed)
        if (code == n.code) return n.key;
    return KeyCode::None;
}

void BrowserInput::Listen(const char* canvas) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
    // A drag that leaves the canvas still ends where the button is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

void BrowserInput::Feed(Input& input, float pixelScale, int height) {
    // Events go in as they arrived, so a press and release that both fall between two frames still
    // reach the feed as two steps.
    for (const Event& e : pending) {
        switch (e.kind) {
            case Event::KeyDown:
            case Event::KeyUp: _feed.Key(e.key, e.kind == Event::KeyDown, input); break;
            default: {
                auto kind = e.kind == Event::PointerDown ? PointerEvent::Down
                            : e.kind == Event::PointerUp ? PointerEvent::Up
                                                         : PointerEvent::Move;
                // The finger's own identifier is turned into the feed's id. The feed is also told
                // when this is the finger's last event.
                int id = e.finger < 0 ? InputFeed::kMouseId : _feed.FingerId(e.finger, kind == PointerEvent::Up);
                // Page y grows downwards and the feed's grows upwards: with height 1200 and scale
                // 2, a touch at y 100 goes in as 1200 - 200 = 1000.
                _feed.Pointer(kind, id, {e.x * pixelScale, static_cast<float>(height) - e.y * pixelScale}, input);
                break;
            }
        }
    }
    // Emptied so that the next frame does not replay these events. The axes are updated after the
    // frame's keys have gone in, and also on frames without events.
    pending.clear();
    _feed.UpdateAxes(input);
}

}  // namespace fc::render
