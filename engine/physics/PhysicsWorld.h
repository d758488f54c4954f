#pragma once
// The simulation on Bullet: colliders (static, kinematic or dynamic bodies, solid or trigger),
// a fixed step, trigger entries gathered after it, sphere overlaps and ray casts by layer mask.
// Every Bullet object is made when a collider is created; moving, stepping and querying make none.
#include <array>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/TriggerTracker.h"

class btCollisionObject;
class btRigidBody;
class btSphereShape;
struct btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace fc {

class ColliderShape;
class PairFilter;
struct ColliderSlot;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsLayers* layers = nullptr);  // null: PhysicsLayers::Current()
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders. `position`, `rotation` and `scale` are the owning object's world pose.
    ColliderHandle Create(const ColliderDesc& desc, Vec3 position, Quat rotation, Vec3 scale = Vec3::One());
    void Destroy(ColliderHandle h);
    // The collider's Bullet objects made over for a new collider: a new handle (the old one reads
    // as gone), every property from `desc`, no motion, contact or rest left from before, as
    // Create would make it. Builds nothing when the shape keeps its kind (a mesh is built anew).
    ColliderHandle Renew(ColliderHandle h, const ColliderDesc& desc, Vec3 position, Quat rotation, Vec3 scale);
    bool IsValid(ColliderHandle h) const;
    // A disabled collider leaves the simulation and the queries until enabled again.
    void SetEnabled(ColliderHandle h, bool enabled);
    bool IsEnabled(ColliderHandle h) const;
    void* UserData(ColliderHandle h) const;
    int ColliderCount() const { return _live; }

    // Moves static colliders and kinematic bodies; places dynamic bodies anew (velocity kept).
    // Nothing is done when the pose is the one already there.
    void SetPose(ColliderHandle h, Vec3 position, Quat rotation);
    void SetScale(ColliderHandle h, Vec3 scale);
    void SetShape(ColliderHandle h, const ShapeDesc& shape);  // same kind, new sizes
    // The owning object's pose as the simulation has it.
    bool GetPose(ColliderHandle h, Vec3& position, Quat& rotation) const;

    void SetTrigger(ColliderHandle h, bool isTrigger);
    bool IsTrigger(ColliderHandle h) const;
    void SetLayer(ColliderHandle h, int layer);
    int Layer(ColliderHandle h) const;

    // Bodies.
    void SetBodyKind(ColliderHandle h, BodyKind kind);
    BodyKind GetBodyKind(ColliderHandle h) const;
    void SetMass(ColliderHandle h, float mass);
    void SetUseGravity(ColliderHandle h, bool useGravity);
    void SetSleepThreshold(ColliderHandle h, float threshold);
    void AddForce(ColliderHandle h, Vec3 force, ForceMode mode = ForceMode::Force);
    Vec3 Velocity(ColliderHandle h) const;
    void SetVelocity(ColliderHandle h, Vec3 velocity);
    bool IsSleeping(ColliderHandle h) const;
    // True for a dynamic body that moved in the last step (its pose is worth reading back).
    bool IsMoving(ColliderHandle h) const;

    void SetGravity(Vec3 g);
    Vec3 Gravity() const { return _gravity; }

    // One fixed step of the simulation, then this step's trigger entries.
    void Step(float dt);
    const std::vector<TriggerEntry>& Entries() const { return _triggers.Entries(); }
    size_t OverlapCount() const { return _triggers.OverlapCount(); }

    // Colliders on the layers of `mask` overlapping the sphere, each once, in no fixed order.
    int OverlapSphere(Vec3 centre, float radius, uint32_t mask, std::vector<ColliderHandle>& out,
                      QueryTriggers triggers = QueryTriggers::Collide, OverlapHint* hint = nullptr) const;
    // The nearest collider on the layers of `mask` along the ray within `maxDistance`.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t mask, RayHit& hit,
                 QueryTriggers triggers = QueryTriggers::Collide) const;

    // Bullet objects built since this world was made; a steady-state step adds none.
    int64_t CreationCount() const { return _creations; }
    const PhysicsLayers& Layers() const { return *_layers; }

    // Used by the pair filter and the queries.
    bool ShouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    bool QueryAccepts(const btCollisionObject& o, uint32_t mask, QueryTriggers triggers) const;
    ColliderHandle HandleOf(const btCollisionObject& o) const;

private:
    ColliderSlot* Find(ColliderHandle h);
    const ColliderSlot* Find(ColliderHandle h) const;
    // The slot's shape and body made, the rest described and placed: a new handle.
    ColliderHandle Fill(uint32_t index, const ColliderDesc& desc, Vec3 position, Quat rotation, Vec3 scale);
    void AddToWorld(ColliderSlot& s);
    void RemoveFromWorld(ColliderSlot& s);
    // Filters are decided when pairs are made, so a change of what pairs re-enters the world.
    void Rejoin(ColliderSlot& s);
    void ApplyBodyKind(ColliderSlot& s);
    void ApplyGravity(ColliderSlot& s);
    void PlaceBody(ColliderSlot& s);
    void GatherOverlaps();
    // Keeps the per-layer lists below in step with what is in the simulation.
    void List(ColliderSlot& s);
    void Unlist(ColliderSlot& s);
    // A sphere overlap on layers that hold only a few resting colliders (the track's ground) asks
    // those one by one instead of walking the whole broadphase; false when it does not apply.
    // The probe sphere is placed already.
    bool OverlapResting(uint32_t mask, std::vector<ColliderHandle>& out, QueryTriggers triggers, OverlapHint* hint,
                        int& found) const;

    const PhysicsLayers* _layers;
    int64_t _creations = 0;
    Vec3 _gravity{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;
    std::unique_ptr<btSphereShape> _probeShape;
    std::unique_ptr<btCollisionObject> _probe;
    std::vector<ColliderSlot> _slots;
    std::vector<uint32_t> _freeSlots;
    uint32_t _nextSerial = 1;
    int _live = 0;
    TriggerTracker _triggers;
    // Static colliders in the simulation by layer (slot indices), and how many moving ones.
    std::array<std::vector<uint32_t>, 32> _restingByLayer;
    std::array<int, 32> _movingByLayer{};
};

}  // namespace fc
