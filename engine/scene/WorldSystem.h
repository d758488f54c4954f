#pragma once
#include <span>

namespace fc {

class World;
class SceneObject;
class Component;

// A platform service stepped by the world (physics, tweens, scheduler, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // At the very start of each frame, before scene loads and any step.
    virtual void BeginFrame(World&) {}
    // Each physics step, before the components' physics steps (physics-step tweens).
    virtual void BeforePhysicsStep(World&, float /*dt*/) {}
    // Each physics step, after the components' physics steps (the simulation, trigger entries).
    virtual void PhysicsStep(World&, float /*dt*/) {}
    // Each frame, after the per-frame steps (scheduler routines, frame tweens).
    virtual void AfterFrame(World&) {}
    // Just before these objects (and their components) are freed.
    virtual void OnDestroying(World&, std::span<SceneObject* const>) {}
    virtual void OnComponentDestroying(World&, Component&) {}
};

}  // namespace fc
