#pragma once
// A named object in a scene with a transform and components.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace fc {

class Scene;
class World;
class ObjectPool;

namespace detail {
// `c` as a T, or null: what dynamic_cast answers, remembered by the component's own type (the
// answer and the pointer's shift are the same for every component of one type), so looking a
// component up by type costs a probe of a small table instead of a walk of the type hierarchy.
template <class T>
T* ComponentAs(Component* c) {
    struct Seen {
        const std::type_info* type = nullptr;
        std::ptrdiff_t shift = 0;
        bool is = false;
    };
    constexpr size_t kSlots = 64;  // a power of two, more than the component types of a game
    thread_local Seen seen[kSlots];
    const std::type_info* type = &typeid(*c);
    size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
    for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
        Seen& s = seen[slot];
        if (s.type == type) return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.shift) : nullptr;
        if (!s.type) {
            T* t = dynamic_cast<T*>(c);
            s = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
            return t;
        }
    }
    return dynamic_cast<T*>(c);  // a full table: asked the long way
}
}  // namespace detail

class SceneObject final : public Object {
public:
    SceneObject(Scene* scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        StructureChanged();  // look-ups by tag may answer differently
    }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    World& GetWorld() const;
    bool IsDestroyPending() const { return _destroyPending; }
    // Destroyed this frame and going back to the pool it came from: its parts keep what they
    // would otherwise free (a collider its body).
    bool IsRecycling() const { return _recycling; }
    // Inert template copies are never stepped.
    bool IsPrototype() const;

    // Adds a component (and the companions it declares); runs its creation and enable steps
    // at once when the object is live and active.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    // Adds without steps or companions (loading and copying do those once everything is built).
    Component* AddComponentRaw(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->_destroyPending) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->_destroyPending) out.push_back(t);
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->Children())
            if (T* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : _transform->Children())
            child->GetSceneObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->Parent())
            if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Changes whenever a component is added or taken away anywhere, or an object changes parent,
    // place among its siblings or tag: a look-up up or down the tree may keep its answer while
    // this stays the same.
    static uint64_t StructureRevision() { return StructureRevisionSlot(); }
    static void StructureChanged() { ++StructureRevisionSlot(); }
    // This object and everything below it, parents before children, siblings in order.
    void CollectTree(std::vector<SceneObject*>& out);

    // Id within its data file, kept so that saving writes the same ids back.
    int FileId() const { return _fileId; }
    void SetFileId(int id) { _fileId = id; }
    // For template roots: the content path they were loaded from.
    const std::string& TemplatePath() const { return _templatePath; }
    void SetTemplatePath(std::string p) { _templatePath = std::move(p); }

    // Saved fields, as a data file has them on one object: name, tag, layer, active, then the
    // transform's. One list for loading, saving, copying, probes and the properties panel.
    void Fields(FieldVisitor& v);

    int RootIndex() const;
    void SetRootIndex(int index);

private:
    static uint64_t& StructureRevisionSlot() {
        static uint64_t revision = 1;
        return revision;
    }
    friend class Component;
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class ObjectPool;
    Component* Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    bool _live = false;  // creation steps have run (or will run) for this object
    bool _recycling = false;
    ObjectPool* _pool = nullptr;  // the pool that made it and takes it back
    int _fileId = 0;
    std::string _templatePath;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}

}  // namespace fc
