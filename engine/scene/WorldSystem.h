#pragma once
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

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
    // Once the frame's input is all in (the platform's and an input script's), still before
    // scene loads; not in edit mode.
    virtual void InputArrived(World&) {}
    // Each physics step, before the components' physics steps (physics-step tweens).
    virtual void BeforePhysicsStep(World&, float /*dt*/) {}
    // Each physics step, after the components' physics steps (the simulation, trigger entries).
    virtual void PhysicsStep(World&, float /*dt*/) {}
    // Each frame, after the per-frame steps (scheduler routines, frame tweens).
    virtual void AfterFrame(World&) {}
    // Just before these objects (and their components) are freed.
    virtual void OnDestroying(World&, std::span<SceneObject* const>) {}
    virtual void OnComponentDestroying(World&, Component&) {}
    // A copy made ahead for a pool, out of play with no step run: what its components will want
    // when they come to life is built now (bodies in the physics), kept out of play.
    virtual void PrepareAhead(World&, SceneObject&) {}
};

// Where each system runs among the others, whatever touches it first: delayed calls before
// frame tweens, both before the simulation. Lower runs first.
enum class SystemOrder : int { Input = 50, Scheduler = 100, Tweens = 200, Physics = 300, Audio = 400 };

// The systems every world installs when it is made, in their order.
class WorldSystems {
public:
    using Factory = std::unique_ptr<WorldSystem> (*)();
    struct Entry {
        SystemOrder order;
        std::type_index type;
        Factory make;
    };
    static bool Register(SystemOrder order, std::type_index type, Factory make);
    static const std::vector<Entry>& All();
};

}  // namespace fc

// In the system's .cpp, at namespace scope.
#define FC_REGISTER_WORLD_SYSTEM(Type, Order)                              \
    static const bool fc_world_system_##Type [[maybe_unused]] =            \
        ::fc::WorldSystems::Register(Order, std::type_index(typeid(Type)), \
                                     []() -> std::unique_ptr<::fc::WorldSystem> { return std::make_unique<Type>(); })
