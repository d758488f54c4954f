/*
 * Turns one pointer's drag into two axes per frame. OnFrame and the readers all go through
 * Refresh, whose first call in a frame takes in the pointer events; later calls reuse the stored
 * result.
 */
#include "engine/ui/TouchPad.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace fc {

FC_REGISTER_COMPONENT(TouchPad);

void TouchPad::Fields(FieldVisitor& v) { v.Field("sensitivity", _sensitivity); }

void TouchPad::OnDisable() {
    // An enabled pad then waits for a new landing instead of resuming the old drag.
    _pointer = -1;
    _axes = {};
}

void TouchPad::OnFrame() { Refresh(); }

float TouchPad::Horizontal() {
    Refresh();
    return _axes.x;
}
float TouchPad::Vertical() {
    Refresh();
    return _axes.y;
}
float TouchPad::GetAxis(std::string_view name) {
    if (name == "Horizontal") return Horizontal();
    if (name == "Vertical") return Vertical();
    return 0;
}
bool TouchPad::IsPressed() {
    Refresh();
    return _pointer >= 0;
}

// Checked only on landing, so a drag may leave the rectangle and still count.
bool TouchPad::Accepts(Vec2 p) const {
    if (!IsActiveAndEnabled() || !CanvasGroup::BlocksTouchesAt(GetSceneObject())) return false;
    const UiRect* rect = GetComponent<UiRect>();
    return !rect || rect->ContainsScreenPoint(p);
}

void TouchPad::Refresh() {
    World& world = GetWorld();
    const int64_t frame = world.GetTime().frameCount;
    if (_frame == frame) return;
    // Marked before the callbacks run, so a handler that reads an axis returns early and does not
    // clear _raise while it is being looped over.
    _frame = frame;
    Input& input = world.GetInput();
    Vec2 moved{0, 0};
    _raise.clear();
    for (const PointerEvent& e : input.PointerEvents()) {
        if (_pointer < 0) {
            // Only a landing starts a drag; its own delta is ignored, so it never jumps.
            if (e.kind == PointerEvent::Down && Accepts(e.position)) {
                _pointer = e.id;
                _last = e.position;
                _raise.push_back(true);
            }
            continue;
        }
        if (e.id != _pointer) continue;
        if (e.kind == PointerEvent::Down) {  // a landing whose lift was lost: start over, no jump
            _last = e.position;
            continue;
        }
        moved = moved + (e.position - _last);
        _last = e.position;
        // The lift's own movement is already added. The loop goes on, so a later landing in the
        // same frame can start another drag.
        if (e.kind == PointerEvent::Up) {
            _pointer = -1;
            _raise.push_back(false);
        }
    }
    const Vec2 screen = input.ScreenSize();
    // At sensitivity 20, 64 pixels on a 1280 wide screen give 1.
    _axes.x = screen.x > 0 ? moved.x / screen.x * _sensitivity : 0;
    _axes.y = screen.y > 0 ? moved.y / screen.y * _sensitivity : 0;
    // Raised after the frame's values are known, so handlers read this frame's axes.
    for (bool down : _raise) (down ? onPointerDown : onPointerUp).Raise();
}

}  // namespace fc
