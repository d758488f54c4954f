#pragma once
// What every platform's input back-end does with its events once they are in the game's terms:
// held keys and the "Horizontal" and "Vertical" axes from the arrows and A/D, W/S; pointer events
// in pixels from the bottom-left corner, each move carrying its movement since the pointer's last
// event, so lifting and landing a finger again never jumps. Fingers get ids 1, 2, ... in the
// order they land; the mouse is 0.
#include <cstdint>
#include <map>
#include <set>

#include "engine/input/Input.h"

namespace fc::render {

class InputFeed {
public:
    static constexpr int kMouseId = 0;

    void Key(KeyCode code, bool down, Input& input);
    // A move or release without its press (it began outside the game) is dropped.
    void Pointer(PointerEvent::Kind kind, int id, Vec2 pixels, Input& input);
    // The game's id for a platform's finger; `release` frees it after this event.
    int FingerId(int64_t finger, bool release);
    // Writes the keyboard axes when the keys change them, so a value set by an input script
    // stands until the player presses or lets go of an arrow; call once per frame after the events.
    void UpdateAxes(Input& input);

private:
    std::set<int> _held;
    std::map<int, Vec2> _down;  // pointer id -> last position
    std::map<int64_t, int> _fingers;
    Vec2 _axes;
};

}  // namespace fc::render
