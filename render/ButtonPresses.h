#pragma once
// Clicks from the window's pointers: a press on a button that is released over the same button
// clicks it (the button itself refuses what its canvas groups forbid).
#include <map>

#include "engine/base/Object.h"

namespace fc {
class World;
class Button;
}  // namespace fc

namespace fc::render {

class ButtonPresses {
public:
    // Reads this frame's pointer events from the world's input.
    void Update(World& world);
    int Clicks() const { return _clicks; }

private:
    std::map<int, Ref<Button>> _pressed;  // pointer id -> button pressed
    int _clicks = 0;
};

}  // namespace fc::render
