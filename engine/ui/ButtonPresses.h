#pragma once
// Clicks from the pointers: a press on a button that is released over the same button clicks it
// (the button itself refuses what its canvas groups forbid). Part of every world's frame, so a
// tap clicks alike in the window, on the page and in a replayed recording.
#include <map>

#include "engine/base/Object.h"
#include "engine/scene/WorldSystem.h"

namespace fc {

class Button;

class ButtonPresses final : public WorldSystem {
public:
    void InputArrived(World& world) override { Update(world); }
    // Reads this frame's pointer events from the world's input.
    void Update(World& world);
    int Clicks() const { return _clicks; }

private:
    std::map<int, Ref<Button>> _pressed;  // pointer id -> button pressed
    int _clicks = 0;
};

}  // namespace fc
