/*
 * Tracks held keys, pressed pointers and finger ids between events, and passes the results to
 * Input. For a finger, FingerId gives the id that Pointer then uses. UpdateAxes reads the key set
 * that Key maintains.
 */
#include "render/InputFeed.h"

#include <algorithm>

namespace fc::render {

void InputFeed::Key(KeyCode code, bool down, Input& input) {
    if (code == KeyCode::None) return;
    down ? (void)_held.insert(static_cast<int>(code)) : (void)_held.erase(static_cast<int>(code));
    input.SetKey(code, down);
}

// A new finger gets the highest id in use plus one: if 1 lifts while 2 is down, the next is 3, and
// numbering returns to 1 once all have lifted.
int InputFeed::FingerId(int64_t finger, bool release) {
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

void InputFeed::Pointer(PointerEvent::Kind kind, int id, Vec2 pixels, Input& input) {
    PointerEvent e;
    e.kind = kind;
    e.id = id;
    e.position = pixels;
    auto it = _down.find(id);
    if (kind == PointerEvent::Down) {
        _down[id] = pixels;
    } else if (it == _down.end()) {
        return;
    } else {
        // A press at x 100 and a move to x 110 give a delta of 10. The release also carries its
        // last movement.
        e.delta = pixels - it->second;
        it->second = pixels;
        if (kind == PointerEvent::Up) _down.erase(it);
    }
    input.PushPointer(e);
}

void InputFeed::UpdateAxes(Input& input) {
    // Opposite keys held together cancel to 0; both keys for one direction still count as 1.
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
