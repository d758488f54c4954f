#include "game/core/RunState.h"

#include "engine/scene/World.h"

RunState::~RunState() {
    if (_lastState == this) {
        _lastWorld = nullptr;
        _lastState = nullptr;
    }
}

RunState& RunState::Find(fc::World& world) {
    RunState* s = world.GetSystem<RunState>();
    if (!s) s = world.AddSystem(std::make_unique<RunState>());
    _lastWorld = &world;
    _lastState = s;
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
