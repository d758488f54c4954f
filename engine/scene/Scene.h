#pragma once
// A scene owns its scene objects. Scenes are loaded and unloaded by name through the world.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

class SceneObject;
class World;

class Scene {
public:
    Scene(World* world, std::string name, bool inert = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    World* GetWorld() const { return _world; }
    // Loaded and not waiting to be unloaded.
    bool IsLoaded() const { return _loaded && !_unloadPending; }
    bool IsUnloadPending() const { return _unloadPending; }
    // Holds inert template copies: never stepped.
    bool IsInert() const { return _inert; }
    bool IsPersistent() const { return _persistent; }

    // A bare object at the root, no steps run (loaders and tools call the world's steps later).
    SceneObject* CreateObject(std::string name);
    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    const std::vector<std::unique_ptr<SceneObject>>& AllObjects() const { return _objects; }
    size_t ObjectCount() const { return _objects.size(); }
    // Takes every object of `from` (a scene built ahead, not live) in its order; `from` is left empty.
    void TakeObjects(Scene& from);
    // "Root/Child/Grandchild" by names.
    SceneObject* Find(std::string_view path) const;

private:
    friend class World;
    friend class ObjectPool;
    friend class SceneObject;
    friend class Transform;
    void AddRoot(SceneObject* o, int index = -1);
    void RemoveRoot(SceneObject* o);
    std::unique_ptr<SceneObject> Extract(SceneObject* o);
    void Adopt(std::unique_ptr<SceneObject> o);
    // Hands `root` and everything below it over to `to`.
    void MoveTree(SceneObject& root, Scene& to);

    World* _world;
    std::string _name;
    bool _inert;
    bool _loaded = false;
    bool _unloadPending = false;
    bool _persistent = false;
    std::vector<std::unique_ptr<SceneObject>> _objects;  // creation order, all depths
    std::vector<SceneObject*> _roots;                    // sibling order of the roots
};

}  // namespace fc
