#pragma once
// Input state for one frame: keyboard axes, held keys and pointer events. The window (or the
// headless runner's input script) feeds it before each frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"

namespace fc {

struct PointerEvent {
    enum Kind { Down, Move, Up } kind = Down;
    int id = 0;     // finger or mouse
    Vec2 position;  // pixels, origin bottom left
    Vec2 delta;     // pixels moved since the last event of this pointer
};

class Input {
public:
    // "Horizontal" and "Vertical" in -1..1.
    float GetAxis(const std::string& name) const;
    void SetAxis(const std::string& name, float value);

    bool GetKey(KeyCode key) const { return _held.count(static_cast<int>(key)) > 0; }
    bool GetKeyDown(KeyCode key) const { return _pressed.count(static_cast<int>(key)) > 0; }
    void SetKey(KeyCode key, bool held);

    // What a recorder reads back: the keys held, those pressed this frame, the axes set.
    const std::unordered_set<int>& HeldKeys() const { return _held; }
    const std::unordered_set<int>& PressedKeys() const { return _pressed; }
    const std::unordered_map<std::string, float>& Axes() const { return _axes; }

    Vec2 ScreenSize() const { return _screen; }
    void SetScreenSize(Vec2 s) { _screen = s; }
    void PushPointer(const PointerEvent& e) { _pointers.push_back(e); }
    const std::vector<PointerEvent>& PointerEvents() const { return _pointers; }

    // Called by the world after each frame: per-frame edges and events are spent.
    void EndFrame();

    // Touch feedback: the game asks the phone for a buzz of `milliseconds`. Asks made before the
    // platform looks merge into the longest; the platform takes it after the frame (only the
    // browser build can buzz; elsewhere it is counted and left).
    void Vibrate(int milliseconds);
    int TakeVibration();
    int PendingVibration() const { return _vibration; }
    int64_t VibrationsAsked() const { return _vibrationsAsked; }

private:
    std::unordered_map<std::string, float> _axes;
    std::unordered_set<int> _held;
    std::unordered_set<int> _pressed;
    std::vector<PointerEvent> _pointers;
    Vec2 _screen{1280, 720};
    int _vibration = 0;  // milliseconds not yet taken by the platform
    int64_t _vibrationsAsked = 0;
};

}  // namespace fc
