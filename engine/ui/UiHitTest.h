#pragma once
// Which interface element a touch lands on. Elements are drawn in hierarchy order (scenes in load
// order, roots in order, each object before its children), so the last one drawn is on top.
#include <vector>

#include "engine/base/Math.h"

namespace fc {

class World;
class Button;
class UiRect;

class UiHitTest {
public:
    // Every active UiRect in drawing order, bottom first.
    static void DrawOrder(const World& world, std::vector<UiRect*>& out);
    // The top-most button under the point among those whose canvas groups take touches; null when
    // none. A button that is not interactable still takes the touch (and refuses the click).
    static Button* TopButtonAt(const World& world, Vec2 screenPoint);
    // TopButtonAt, then its click; true when a click was taken.
    static bool Tap(const World& world, Vec2 screenPoint);
};

}  // namespace fc
