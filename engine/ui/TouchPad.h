#pragma once
// The steering pad: a finger (or the mouse) dragged on it gives a horizontal and a vertical axis,
// the drag's movement since the last frame over the screen size, times the sensitivity. The axes
// are 0 in a frame the finger does not move, and a new touch starts from where it lands, so lifting
// and landing elsewhere never jumps. With a UiRect, only touches that land inside it count.
#include <string_view>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"

namespace fc {

class TouchPad final : public Component {
    FC_COMPONENT(TouchPad)
public:
    void Fields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnFrame() override;

    // This frame's values; reading them first brings the pad up to date with this frame's touches,
    // whichever component's per-frame step runs first.
    float Horizontal();
    float Vertical();
    // "Horizontal" or "Vertical"; 0 for any other name.
    float GetAxis(std::string_view name);
    bool IsPressed();

    float Sensitivity() const { return _sensitivity; }
    void SetSensitivity(float s) { _sensitivity = s; }

    Callbacks<> onPointerDown;
    Callbacks<> onPointerUp;

private:
    void Refresh();
    bool Accepts(Vec2 screenPoint) const;

    float _sensitivity = 20;
    int64_t _frame = -1;  // frame whose touches are taken in
    int _pointer = -1;    // the finger being followed, -1 when none
    Vec2 _last;           // its last position
    Vec2 _axes;
    std::vector<bool> _raise;  // this frame's landings (true) and lifts, in order
};

}  // namespace fc
