#pragma once
// Copies of one template kept for use again, so that a game which makes and loses the same
// objects over and over (a crowd's fruits) stops building them. A copy the pool made that is then
// destroyed on its own comes back at the end of the frame instead of being freed: its disable and
// destruction steps run as for any destroyed object, then it waits outside every scene's play,
// its colliders' bodies out of the simulation. Taken again, it is what World::Instantiate would
// give: the template's saved fields, every component's run-time state as a new copy has it, new
// handles (whatever still referred to its last life reads it as gone), then creation, enable and
// first-frame steps. A copy destroyed together with its parent, or with its scene, is freed.
// The world keeps one pool per template for as long as it lives (World::PoolOf).
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace fc {

class Component;
class SceneObject;
class Transform;
class World;

class ObjectPool {
public:
    ObjectPool(World& world, const SceneObject& original);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    const SceneObject* Original() const;
    // Copies waiting to be taken.
    int Waiting() const { return static_cast<int>(_waiting.size()); }

    // One more copy made ahead and put away, its companions added and its bodies built, no step
    // run; the caller may add parts of its own to it (they come back with it). Null when no copy
    // could be made.
    SceneObject* Warm();
    // As World::Instantiate(original, position, rotation, parent): a waiting copy when there is
    // one, else a new copy (which comes back here once destroyed).
    SceneObject* Instantiate(Vec3 position, Quat rotation, Transform* parent);
    // As World::Instantiate(original, parent): at the template's own local pose.
    SceneObject* Instantiate(Transform* parent);

private:
    friend class World;
    // Whether a copy of this pool, destroyed on its own, comes back.
    bool TakesBack(const SceneObject& copy) const;
    // After its destruction steps: out of its scene and put away, as good as gone.
    void TakeBack(SceneObject& copy);
    // Back to what a new copy has; false when it no longer has the template's shape.
    bool Reset(SceneObject& copy, const SceneObject& original);
    // A component as one of its type is made (for those the template does not have: companions,
    // parts the game added).
    Component* FreshOf(const Component& c);
    void Park(SceneObject& copy);
    SceneObject* Take(const Vec3* position, const Quat* rotation, Transform* parent);

    World& _world;
    Ref<SceneObject> _original;
    std::vector<SceneObject*> _waiting;   // newest last, taken first
    std::vector<Component*> _extras;      // scratch
    std::vector<SceneObject*> _tree;      // scratch
    SceneObject* _freshHolder = nullptr;  // holds one untouched component of each extra type
};

}  // namespace fc
