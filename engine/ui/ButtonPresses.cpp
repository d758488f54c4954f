#include "engine/ui/ButtonPresses.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"

namespace fc {

FC_REGISTER_WORLD_SYSTEM(ButtonPresses, SystemOrder::Input);

void ButtonPresses::Update(World& world) {
    for (const PointerEvent& e : world.GetInput().PointerEvents()) {
        if (e.kind == PointerEvent::Down) {
            _pressed[e.id] = UiHitTest::TopButtonAt(world, e.position);
        } else if (e.kind == PointerEvent::Up) {
            auto it = _pressed.find(e.id);
            if (it == _pressed.end()) continue;
            Button* pressed = it->second.Get();
            _pressed.erase(it);
            if (pressed && UiHitTest::TopButtonAt(world, e.position) == pressed && pressed->Click()) ++_clicks;
        }
    }
}

}  // namespace fc
