#pragma once
// Turns the window's events into the engine's input state: held keys and the "Horizontal" and
// "Vertical" axes from the arrows and A/D, W/S; finger and mouse drags as pointer events in pixels
// from the bottom-left corner, each move carrying its movement since the pointer's last event, so
// lifting and landing a finger again never jumps.
#include <SDL_events.h>

#include <map>
#include <set>

#include "engine/input/Input.h"

namespace fc::render {

struct WindowActions {
    bool quit = false;
};

class InputFeeder {
public:
    static constexpr int kMouseId = 0;  // fingers are 1, 2, ...

    // `drawable` is the size in pixels, `pixelScale` pixels per window unit (mouse events come in
    // window units, finger events in fractions of the window).
    void SetScreen(Vec2 drawable, float pixelScale);
    void Handle(const SDL_Event& e, Input& input, WindowActions& actions);
    // Writes the keyboard axes when the keys change them, so a value set by an input script
    // stands until the player presses or lets go of an arrow; call once per frame after the events.
    void UpdateAxes(Input& input);

private:
    void Pointer(PointerEvent::Kind kind, int id, Vec2 pixels, Input& input);
    int FingerId(SDL_FingerID finger, bool release);
    Vec2 FromWindow(int x, int y) const;

    Vec2 _drawable{1280, 720};
    float _scale = 1;
    std::set<int> _held;
    std::map<int, Vec2> _down;  // pointer id -> last position
    std::map<SDL_FingerID, int> _fingers;
    bool _mouseDown = false;
    Vec2 _axes;
};

}  // namespace fc::render
