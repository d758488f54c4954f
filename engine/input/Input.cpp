/*
 * Setters fill the axis, key and pointer state, and EndFrame drops what belongs to one frame while
 * axes and held keys carry over.
 */
#include "engine/input/Input.h"

namespace fc {

float Input::GetAxis(const std::string& name) const {
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.0f : it->second;
}

void Input::SetAxis(const std::string& name, float value) { _axes[name] = Clamp(value, -1.0f, 1.0f); }

void Input::SetKey(KeyCode key, bool held) {
    int k = static_cast<int>(key);
    if (held) {
        // Setting a key that is already held adds no new press, so key repeat cannot fire
        // GetKeyDown again.
        if (_held.insert(k).second) _pressed.insert(k);
    } else {
        _held.erase(k);
    }
}

void Input::EndFrame() {
    _pressed.clear();
    _pointers.clear();
}

void Input::Vibrate(int milliseconds) {
    if (milliseconds <= 0) return;
    constexpr int kLongest = 1000;  // feedback, not an alarm: a bad value cannot buzz for long
    if (milliseconds > kLongest) milliseconds = kLongest;
    ++_vibrationsAsked;
    // Asks of 30, 80 and 50 leave 80 pending.
    if (milliseconds > _vibration) _vibration = milliseconds;
}

int Input::TakeVibration() {
    int ms = _vibration;
    _vibration = 0;
    return ms;
}

}  // namespace fc
