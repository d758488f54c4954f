#pragma once
// Physics in the frame loop. Each physics step: kinematic bodies and static colliders take their
// transforms' poses, the simulation steps, dynamic bodies write their poses back, and the step's
// trigger entries are delivered to the components of both objects of each pair.
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/WorldSystem.h"

namespace fc {

class Collider;
class Rigidbody;
class SceneObject;

class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The world's physics (every world installs it when it is made).
    static PhysicsSystem& Of(World& world);
    static PhysicsSystem* Find(const World& world);

    PhysicsWorld& Simulation() { return _sim; }
    const PhysicsWorld& Simulation() const { return _sim; }

    void PhysicsStep(World& world, float dt) override;
    // Brings every collider to its transform's pose now (between steps, e.g. in edit mode).
    void SyncTransforms() { PushPoses(); }

    // Collider lifecycle: enabled, disabled, gone, to be built anew.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Forget(Collider& c);
    void Rebuild(Collider& c);
    // A rigid body appeared or went away under `root`: its colliders are built again as needed.
    void RebindBodies(SceneObject& root, const Rigidbody* leaving = nullptr);

    // A copy made ahead for a pool: its colliders' bodies, out of the simulation.
    void PrepareAhead(World& world, SceneObject& root) override;

    // The collider behind a handle from the simulation, or null.
    Collider* Resolve(ColliderHandle h) const;

private:
    static bool WantsPrimary(const Collider& c, const Rigidbody* rb);
    void Create(Collider& c, Rigidbody* body, bool primary, bool enabled = true);
    // A parked collider's body made over as Create would make it.
    void Renew(Collider& c);
    ColliderDesc DescOf(const Collider& c, Rigidbody* rb, bool primary) const;
    void Destroy(Collider& c);
    void PushPoses();
    void PullPoses();
    void DeliverEntries();
    void Deliver(ColliderHandle to, ColliderHandle from);

    PhysicsWorld _sim;
    std::vector<Collider*> _colliders;  // with a handle, enabled or not
    std::vector<Collider*> _found;      // scratch
};

}  // namespace fc
