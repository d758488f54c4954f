#include "game/core/RunState.h"

#include "engine/scene/World.h"

namespace {
// The last world asked for and its state: the static accessors ask many times a frame.
fc::World* gLastWorld = nullptr;
RunState* gLastState = nullptr;
}  // namespace

RunState::~RunState() {
    if (gLastState == this) {
        gLastWorld = nullptr;
        gLastState = nullptr;
    }
}

RunState& RunState::Of(fc::World& world) {
    if (&world == gLastWorld) return *gLastState;
    RunState* s = world.GetSystem<RunState>();
    if (!s) s = world.AddSystem(std::make_unique<RunState>());
    gLastWorld = &world;
    gLastState = s;
    return *s;
}

RunState* RunState::Current() {
    fc::World* w = fc::World::Current();
    return w ? &Of(*w) : nullptr;
}

size_t RunState::NextId() {
    static size_t next = 0;
    return next++;
}
