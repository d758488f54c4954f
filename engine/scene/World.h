#pragma once
// The world owns the scenes, time, input and the platform systems, and runs one frame per Step.
//
// Order of one Step(frameSeconds):
// Every registered system is installed when the world is made, in SystemOrder (the scheduler,
// then the tweens, then physics), so the order below never depends on what touched which first.
//
//  1. time advances (scaled by the time scale; unscaled kept apart); systems' BeginFrame; then
//     frameBegun (scripted input lands here, so what it causes carries this frame's number);
//     then systems' InputArrived (the frame's input is all in: pointer presses click buttons)
//  2. pending scene loads and unloads complete (creation and enable steps of what came in)
//  3. first-frame steps of components enabled since the last frame
//  4. physics steps at a fixed 0.02 s of scaled time: systems' BeforePhysicsStep (physics-step
//     tweens), components' physics steps, systems' PhysicsStep (simulation, trigger entries)
//  5. per-frame steps
//  6. systems' AfterFrame (scheduler routines, frame tweens)
//  7. end-of-frame destruction: disable steps, then destruction steps, children with parents
//  8. frameEnded (a recorded run's state is taken here)
//  9. scenes asked for (or likely soon) are built ahead, inert, in what is left of the frame's
//     share of real time (PreparationBudget)
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSource.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldSystem.h"

namespace fc {

enum class LoadMode { Single, Additive };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the latest one made).
    static World* Current();
    // Makes this the game's world again (the editor, back from playing in a world of its own).
    void MakeCurrent();

    void Step(float frameSeconds);
    // True while Step runs.
    bool IsStepping() const { return _stepping; }

    const Time& GetTime() const { return _time; }
    void SetTimeScale(float s) { _time.timeScale = s < 0 ? 0 : s; }
    Input& GetInput() { return _input; }
    Random& GetRandom() { return _random; }
    // 1, 2, 3, ... in the order asked, from 1 in a new world: for components that want to
    // differ from their siblings (a step's phase, a stream's seed) the same way in every run of
    // the same input. Handles are slots, and which slot an object gets depends on what was made
    // and freed before, levels built ahead included.
    uint64_t NextSerial() { return ++_serial; }

    // Edit mode: scenes load and tools run, but no creation, enable, first-frame, per-frame or
    // physics steps; only editor validation and editor drawing, which the tools call.
    bool IsEditMode() const { return _editMode; }
    void SetEditMode(bool edit) { _editMode = edit; }

    // Systems of their own (tests, tools) run after the installed ones, in the order added.
    template <class T>
    T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        _systems.push_back({std::type_index(typeid(T)), std::move(s)});
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& e : _systems)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
        return nullptr;
    }

    // Scenes.
    void SetSceneSource(SceneSource* source) { _source = source; }
    void SetObjectCopier(ObjectCopier* copier) { _copier = copier; }
    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void UnloadScene(const std::string& name);
    // A scene likely to be loaded soon (the next level): built ahead in the frames' spare time.
    void PrepareScene(const std::string& name);
    // Real time a frame may take, its own work included, when it goes on to build scenes ahead;
    // 0 builds nothing ahead.
    void SetPreparationBudget(double seconds) { _preparationBudget = seconds; }
    double PreparationBudget() const { return _preparationBudget; }
    bool IsSceneLoaded(const std::string& name) const;
    Scene* GetScene(const std::string& name) const;  // loaded or pending unload
    Scene* CreateScene(const std::string& name);     // empty and loaded at once
    Scene* ActiveScene() const;
    void SetActiveScene(Scene* s) { _active = s; }
    Scene& PersistentScene();
    std::vector<Scene*> LoadedScenes() const;
    // The same into a list the caller keeps (the window asks every frame).
    void LoadedScenes(std::vector<Scene*>& out) const;
    // Raised at the start of each Step, once time has advanced, before anything else runs.
    Callbacks<> frameBegun;
    // Raised at the very end of each Step, once the frame's destruction is done.
    Callbacks<> frameEnded;
    Callbacks<Scene&> sceneLoaded;
    Callbacks<Scene&> sceneUnloaded;

    // Objects.
    SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr, Scene* scene = nullptr);
    // Copies a template; the copy's creation and enable steps run at once.
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    void Destroy(SceneObject* o);
    void Destroy(Component* c);
    void DestroyImmediate(SceneObject* o);  // authoring tools only
    void DestroyImmediate(Component* c);
    void MakePersistent(SceneObject* o);
    // The pool of copies of a template (made on first ask, kept as long as the world).
    ObjectPool& PoolOf(const SceneObject& original);

    // Runs creation and enable steps over an object tree built without them (loaders, copies).
    void BringToLife(SceneObject& root);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachLiveObject(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps, so a search made every frame allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        ForEachLiveObject(includeInactive, [&](SceneObject& o) {
            o.GetComponents<T>(out);
            return true;
        });
    }
    SceneObject* FindWithTag(const std::string& tag) const;
    // "Scene:Root/Child" or "Root/Child" searched in every loaded scene.
    SceneObject* FindObject(const std::string& path) const;

    // Whether a component's creation and enable steps may run now.
    bool StepsAllowed(const Component& c) const { return !_editMode || c.RunsInEditMode(); }
    // Lifecycle hooks used by scene objects and components.
    void OnEnabledChanged(Component& c, bool enabled);
    void QueueFirstFrame(Component& c);

private:
    friend class ObjectPool;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    struct PendingOp {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode;
        bool afterLoad = false;  // unloads a scene whose load was still pending when asked
    };
    template <class F>
    void ForEachLiveObject(bool includeInactive, F&& f) const {
        for (auto& s : _scenes) {
            if (!s->IsLoaded()) continue;
            for (size_t i = 0; i < s->_objects.size(); ++i) {
                SceneObject& o = *s->_objects[i];
                if (o.IsDestroyPending() || (!includeInactive && !o.ActiveInHierarchy())) continue;
                if (!f(o)) return;
            }
        }
    }

    // Where a new object goes: its parent's scene, else the active one (made when there is none).
    Scene& SceneFor(Transform* parent);
    // The copy, built without steps; null (logged) when there is no copier or it failed.
    SceneObject* CopyOf(const SceneObject& original, Transform* parent);
    void CompletePendingOps();
    void CompleteLoad(const PendingOp& op);
    void CompleteUnload(const std::string& name);
    void RunFirstFrameSteps();
    void RunPhysicsSteps();
    template <class F>
    void ForEachSteppable(F&& f);
    void FlushDestruction();
    void MarkDestroy(SceneObject& o);
    void FreeObjects(std::vector<SceneObject*>& roots);
    // Where pooled copies wait: never stepped, never looked in.
    Scene& PoolScene();
    void DestroyComponentNow(Component& c);

    Time _time;
    float _physicsAccumulator = 0;
    Input _input;
    Random _random;
    uint64_t _serial = 0;
    bool _editMode = false;
    bool _stepping = false;
    double _preparationBudget = 0.001;
    SceneSource* _source = nullptr;
    ObjectCopier* _copier = nullptr;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    std::vector<PendingOp> _pending;
    std::vector<SystemEntry> _systems;
    std::vector<Ref<Component>> _firstFrameQueue;
    std::vector<Ref<Component>> _firstFrameBatch;
    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    Scene* _poolScene = nullptr;
    std::vector<std::unique_ptr<ObjectPool>> _pools;
    bool _closing = false;  // the world goes: nothing goes back to a pool
};

}  // namespace fc
