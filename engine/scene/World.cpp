#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"

namespace fc {

namespace {
World* gCurrent = nullptr;
constexpr float kMaxCatchUp = 0.333f;  // physics never tries to catch up more than this per frame
}  // namespace

World::World() {
    gCurrent = this;
    for (const WorldSystems::Entry& e : WorldSystems::All()) _systems.push_back({e.type, e.make()});
}

World::~World() {
    _closing = true;
    // Every object gets its disable and destruction steps, as at an unload, so subscribers
    // leave the game-wide lists; scenes go before the systems they may still reach.
    for (auto& s : _scenes) {
        if (s->_inert) continue;
        std::vector<SceneObject*> roots = s->_roots;
        for (SceneObject* r : roots) MarkDestroy(*r);
        FreeObjects(roots);
    }
    _scenes.clear();
    _pools.clear();
    _systems.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }

void World::MakeCurrent() { gCurrent = this; }

void World::Step(float frameSeconds) {
    const auto began = std::chrono::steady_clock::now();
    if (frameSeconds < 0) frameSeconds = 0;
    _stepping = true;
    _time.unscaledDeltaTime = frameSeconds;
    _time.deltaTime = frameSeconds * _time.timeScale;
    _time.unscaledTime += frameSeconds;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
    Log::Main().SetClock(_time.frameCount, _time.unscaledTime);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->BeginFrame(*this);
    frameBegun.Raise();
    if (!_editMode)
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->InputArrived(*this);

    CompletePendingOps();
    if (!_editMode) {
        RunFirstFrameSteps();
        RunPhysicsSteps();
        ForEachSteppable([](Component& c) { c.OnFrame(); });
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->AfterFrame(*this);
    }
    FlushDestruction();
    _input.EndFrame();
    _stepping = false;
    frameEnded.Raise();
    // Real time only decides how soon a scene built ahead is ready, never what it holds.
    if (_source && !_editMode && _preparationBudget > 0) {
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (spent < _preparationBudget) _source->ContinuePreparing(_preparationBudget - spent);
    }
}

template <class F>
void World::ForEachSteppable(F&& f) {
    for (size_t si = 0; si < _scenes.size(); ++si) {
        Scene* s = _scenes[si].get();
        if (s->IsInert() || !s->_loaded) continue;
        size_t count = s->_objects.size();  // objects made during the step wait for the next frame
        // The second bound covers a list that shrinks during the walk: with 10 objects at the
        // start and 8 left, it stops at 8 instead of reading past the end.
        for (size_t oi = 0; oi < count && oi < s->_objects.size(); ++oi) {
            SceneObject* o = s->_objects[oi].get();
            if (!o->_activeInHierarchy) continue;
            auto& comps = o->_components;
            for (size_t ci = 0; ci < comps.size(); ++ci) {
                Component* c = comps[ci].get();
                // Tested again for each component, since the one before it may have deactivated
                // the object or marked this one for destruction.
                if (c->_started && c->_enableDone && !c->_destroyPending && o->_activeInHierarchy) f(*c);
            }
        }
    }
}

void World::RunFirstFrameSteps() {
    // Components enabled during these steps wait for the next frame.
    _firstFrameBatch.swap(_firstFrameQueue);
    // The two lists trade places each frame and are emptied rather than freed, so their storage is
    // reused.
    _firstFrameQueue.clear();
    for (Ref<Component>& ref : _firstFrameBatch)
        if (Component* c = ref.Get()) c->RunFirstFrame();
    _firstFrameBatch.clear();
}

void World::RunPhysicsSteps() {
    // The cap drops time after a long hitch. With a 0.02 s step, a 0.05 s frame runs two steps and
    // carries 0.01 s over; a 1 s frame adds just 0.333 s, about 16 steps.
    _physicsAccumulator += std::min(_time.deltaTime, kMaxCatchUp);
    const float dt = _time.fixedDeltaTime;
    const float frameDelta = _time.deltaTime;
    // The small tolerance keeps float rounding from putting off a step that is due. It can leave
    // the accumulator just below zero, which the check after the loop resets.
    while (_physicsAccumulator >= dt - 1e-6f) {
        _physicsAccumulator -= dt;
        _time.inPhysicsStep = true;
        // Code that reads deltaTime during a physics step gets the fixed step; the frame's value
        // is put back afterwards for the per-frame steps.
        _time.deltaTime = dt;
        _time.fixedTime += dt;
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->BeforePhysicsStep(*this, dt);
        ForEachSteppable([](Component& c) { c.OnPhysicsStep(); });
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].system->PhysicsStep(*this, dt);
        _time.inPhysicsStep = false;
        _time.deltaTime = frameDelta;
    }
    if (_physicsAccumulator < 0) _physicsAccumulator = 0;
}

// ---- objects ----

Scene& World::SceneFor(Transform* parent) {
    Scene* scene = parent ? parent->GetSceneObject().GetScene() : ActiveScene();
    return scene ? *scene : *CreateScene("Untitled");
}

SceneObject* World::CreateObject(const std::string& name, Transform* parent, Scene* scene) {
    // An explicit scene wins; otherwise the parent's scene or the active one is used.
    SceneObject* o = (scene ? *scene : SceneFor(parent)).CreateObject(name);
    if (parent) o->GetTransform().SetParent(parent, false);
    BringToLife(*o);
    return o;
}

SceneObject* World::CopyOf(const SceneObject& original, Transform* parent) {
    if (!_copier) {
        Log::Main().Error("Cannot copy '" + original.Name() + "': no object copier installed");
        return nullptr;
    }
    return _copier->Copy(original, SceneFor(parent), parent);
}

SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
    SceneObject* copy = CopyOf(original, parent);
    if (copy) BringToLife(*copy);
    return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    SceneObject* copy = CopyOf(original, parent);
    if (!copy) return nullptr;
    // The pose is in world space, so it is set after the copy has its parent and before
    // BringToLife, letting creation and enable steps read the final position.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    BringToLife(*copy);
    return copy;
}

// Works from parent to child. Companions are added to the whole object before the first enable
// step, so that step can already find them.
void World::BringToLife(SceneObject& root) {
    if (root._scene && root._scene->IsInert()) return;
    root._live = true;
    // By index: adding a companion grows the very list being walked.
    for (size_t i = 0; i < root._components.size(); ++i) root._components[i]->AddCompanions(root);
    for (size_t i = 0; i < root._components.size(); ++i) root._components[i]->RunEnable();
    // A creation or enable step may add or take away children: walk a snapshot of handles.
    std::vector<Ref<Transform>> children(root.GetTransform().Children().begin(), root.GetTransform().Children().end());
    for (Ref<Transform>& child : children)
        if (Transform* t = child.Get()) BringToLife(t->GetSceneObject());
}

void World::OnEnabledChanged(Component& c, bool enabled) {
    if (enabled)
        c.RunEnable();
    else
        c.RunDisable();
}

// The two flags keep a component from being queued twice or run again when it is disabled and
// enabled. The queue holds handles, so one destroyed while waiting is skipped.
void World::QueueFirstFrame(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _firstFrameQueue.emplace_back(&c);
}

void World::MakePersistent(SceneObject* o) {
    if (!o) return;
    Transform* root = o->GetTransform().Root();
    if (root != &o->GetTransform()) {
        Log::Main().Warning("Only a root object can outlive a scene; keeping '" + root->GetSceneObject().Name() +
                            "' with its children");
    }
    SceneObject& r = root->GetSceneObject();
    Scene& target = PersistentScene();
    if (r._scene == &target) return;
    // The whole tree moves, so asking for a child also keeps its root and siblings.
    r._scene->MoveTree(r, target);
}

// The mark takes effect at once, hiding the tree from searches and frame steps, while the memory
// stays valid until the flush. A second call for the same object does nothing.
void World::Destroy(SceneObject* o) {
    if (!o || o->_destroyPending) return;
    MarkDestroy(*o);
    _destroyObjects.emplace_back(o);
}

void World::Destroy(Component* c) {
    if (!c || c->_destroyPending) return;
    // Refused because the object code here reaches an object's place in the tree through its
    // transform.
    if (dynamic_cast<Transform*>(c)) {
        Log::Main().Warning("A transform cannot be removed from '" + c->Name() + "'");
        return;
    }
    c->_destroyPending = true;
    SceneObject::StructureChanged();
    _destroyComponents.emplace_back(c);
}

void World::DestroyImmediate(SceneObject* o) {
    if (!o) return;
    MarkDestroy(*o);
    std::vector<SceneObject*> roots{o};
    FreeObjects(roots);
}

void World::DestroyImmediate(Component* c) {
    if (!c || dynamic_cast<Transform*>(c)) return;
    DestroyComponentNow(*c);
}

// Marks the whole tree below as well, so a child is treated as going away even though just the
// root was queued.
void World::MarkDestroy(SceneObject& o) {
    o._destroyPending = true;
    SceneObject::StructureChanged();
    for (Transform* c : o.GetTransform().Children()) MarkDestroy(c->GetSceneObject());
}

void World::DestroyComponentNow(Component& c) {
    SceneObject& o = c.GetSceneObject();
    SceneObject::StructureChanged();
    c.RunDestroy();
    for (auto& s : _systems) s.system->OnComponentDestroying(*this, c);
    auto& comps = o._components;
    // The component stays in its object's list through its destruction step and the systems'
    // hooks. Its position is looked up afterwards because those calls may change the list. Erasing
    // frees it, so the reference must not be used after this loop.
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == &c) {
            comps.erase(it);
            break;
        }
    }
}

void World::FreeObjects(std::vector<SceneObject*>& roots) {
    // Gather each tree parent first; skip roots already inside another gathered tree. A pooled
    // copy destroyed on its own goes back to its pool after its steps instead of being freed.
    std::vector<SceneObject*> all;
    std::vector<SceneObject*> recycled;
    for (SceneObject* r : roots) {
        bool nested = false;
        for (SceneObject* other : roots)
            if (other != r && r->GetTransform().IsChildOf(other->GetTransform())) nested = true;
        if (nested) continue;
        size_t first = all.size();
        r->CollectTree(all);
        if (!_closing && r->_pool && r->_pool->TakesBack(*r)) {
            recycled.push_back(r);
            for (size_t i = first; i < all.size(); ++i) all[i]->_recycling = true;
        }
    }
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->_components.size(); ++i) o->_components[i]->RunDisable();
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->_components.size(); ++i) o->_components[i]->RunDestroy();
    if (!recycled.empty())
        all.erase(std::remove_if(all.begin(), all.end(), [](SceneObject* o) { return o->_recycling; }), all.end());
    for (auto& s : _systems) s.system->OnDestroying(*this, all);
    // Free children before parents.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        SceneObject* o = *it;
        o->GetTransform().Detach();
        Scene* s = o->_scene;
        auto owned = s->Extract(o);
        owned.reset();
    }
    for (SceneObject* r : recycled) r->_pool->TakeBack(*r);
}

Scene& World::PoolScene() {
    if (!_poolScene) {
        _scenes.push_back(std::make_unique<Scene>(this, "Pool", true));
        _poolScene = _scenes.back().get();
    }
    return *_poolScene;
}

ObjectPool& World::PoolOf(const SceneObject& original) {
    for (auto& pool : _pools)
        if (pool->Original() == &original) return *pool;
    _pools.push_back(std::make_unique<ObjectPool>(*this, original));
    return *_pools.back();
}

void World::FlushDestruction() {
    // Destruction steps may destroy more; keep going until nothing is left.
    for (int guard = 0; guard < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        comps.swap(_destroyComponents);
        for (auto& ref : comps)
            if (Component* c = ref.Get()) {
                // A component on a dying object is left to FreeObjects, which runs its steps with
                // the rest.
                if (!c->GetSceneObject()._destroyPending) DestroyComponentNow(*c);
            }
        std::vector<SceneObject*> objs;
        for (auto& ref : _destroyObjects)
            if (SceneObject* o = ref.Get()) objs.push_back(o);
        // Cleared before freeing, so requests made by the destruction steps survive for the next
        // round.
        _destroyObjects.clear();
        FreeObjects(objs);
    }
}

SceneObject* World::FindWithTag(const std::string& tag) const {
    SceneObject* found = nullptr;
    ForEachLiveObject(false, [&](SceneObject& o) {
        // Returning false ends the walk, so this gives the first match among active objects, in
        // scene order.
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* World::FindObject(const std::string& path) const {
    // The first colon splits the path: "Cave:Door/Handle" looks for "Door/Handle" in scene "Cave"
    // alone. Without one, the first loaded scene with a match wins.
    size_t colon = path.find(':');
    if (colon != std::string::npos) {
        Scene* s = GetScene(path.substr(0, colon));
        return s && s->IsLoaded() ? s->Find(path.substr(colon + 1)) : nullptr;
    }
    for (auto& s : _scenes)
        if (s->IsLoaded())
            if (SceneObject* o = s->Find(path)) return o;
    return nullptr;
}

}  // namespace fc
