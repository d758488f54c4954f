#pragma once
// A fixed number of copies of one template, made up front under one pool object and kept
// inactive. Taking a copy activates it; deactivating it, for whatever reason, puts it back at the
// end of the line, so copies are reused first in, first out. The pool never grows: taking from an
// empty pool gives nothing and a warning, never a copy that is still in use. A copy that is
// destroyed leaves the pool for good.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/sched/SchedulerSystem.h"
#include "engine/ui/UiRect.h"
#include "game/core/PoolableComponent.h"

namespace Quarn::Core::Helper::ObjectPooling {

template <class T>
class EntityPool {
    static_assert(std::is_base_of_v<PoolableComponent, T>, "pooled copies derive from PoolableComponent");

public:
    // A pool in the 3D scene, under `parent` (none: at the scene's root).
    static std::unique_ptr<EntityPool> CreateInstance(T& poolTemplate, int size, fc::Transform* parent) {
        fc::SceneObject* poolObject = poolTemplate.GetWorld().CreateObject(PoolName(poolTemplate));
        std::unique_ptr<EntityPool> pool(new EntityPool(poolTemplate, size, *poolObject));
        pool->SetParent(parent);
        pool->Populate();
        return pool;
    }
    // A pool of interface items: the pool object has an interface rectangle and reaches
    // `position` one frame later, once the canvas it was put under has laid itself out.
    static std::unique_ptr<EntityPool> CreateUIInstance(T& poolTemplate, int size, fc::Vec3 position,
                                                        fc::Transform* parent) {
        fc::SceneObject* poolObject = poolTemplate.GetWorld().CreateObject(PoolName(poolTemplate));
        poolObject->AddComponent<fc::UiRect>();
        std::unique_ptr<EntityPool> pool(new EntityPool(poolTemplate, size, *poolObject));
        pool->SetParent(parent);
        pool->Populate();
        pool->SetPosition(position);
        return pool;
    }

    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;
    // Copies that outlive the pool keep working; they just stop reporting back.
    ~EntityPool() {
        for (fc::Ref<T>& copy : _copies)
            if (T* c = copy.Get()) c->OnPoolableObjectDisable.Remove(this, &EntityPool::ReturnToPoolable);
    }

    // The next available copy, activated; null (and a warning) when every copy is in use.
    T* GetObject() {
        while (!_availableObjectsPool.empty()) {
            T* copy = _availableObjectsPool.front().Get();
            _availableObjectsPool.erase(_availableObjectsPool.begin());
            if (!copy || copy->IsDestroyPending() || copy->GetSceneObject().IsDestroyPending()) continue;
            copy->GetSceneObject().SetActive(true);
            return copy;
        }
        fc::Log::Main().Warning("[" + fc::Log::Main().ProductName() + "][EntityPool] " + _poolName +
                                " has no copy left (" + std::to_string(_size) + " in use)");
        return nullptr;
    }

    int Size() const { return _size; }
    int AvailableCount() const { return static_cast<int>(_availableObjectsPool.size()); }
    fc::SceneObject* PoolObject() const { return _pool.Get(); }

private:
    EntityPool(T& poolTemplate, int size, fc::SceneObject& poolObject)
        : _template(&poolTemplate), _size(size > 0 ? size : 0), _pool(&poolObject), _poolName(poolObject.Name()) {
        _availableObjectsPool.reserve(static_cast<size_t>(_size));
        _copies.reserve(static_cast<size_t>(_size));
    }

    // "PoolOf" and the template as an engine object reads: "Name (Type)".
    static std::string PoolName(const T& poolTemplate) {
        return "PoolOf" + poolTemplate.Name() + " (" + poolTemplate.TypeName() + ")";
    }

    void SetParent(fc::Transform* parent) {
        if (fc::SceneObject* pool = _pool.Get()) pool->GetTransform().SetParent(parent, true);
    }

    void SetPosition(fc::Vec3 position) {
        fc::SceneObject* pool = _pool.Get();
        if (!pool) return;
        fc::Ref<fc::SceneObject> target(pool);
        fc::SchedulerSystem::Of(pool->GetWorld()).Routines().After(0, [target, position] {
            if (fc::SceneObject* o = target.Get()) o->GetTransform().SetPosition(position);
        });
    }

    void Populate() {
        for (int i = 0; i < _size; ++i) CreatePoolObjectInstance();
    }

    void CreatePoolObjectInstance() {
        T* poolTemplate = _template.Get();
        fc::SceneObject* pool = _pool.Get();
        if (!poolTemplate || !pool) return;
        fc::SceneObject* instance = pool->GetWorld().Instantiate(poolTemplate->GetSceneObject(), fc::Vec3::Zero(),
                                                                 fc::Quat::Identity(), &pool->GetTransform());
        T* copy = instance ? instance->GetComponent<T>() : nullptr;
        if (!copy) return;
        _copies.emplace_back(copy);
        copy->OnPoolableObjectDisable.Add(this, &EntityPool::ReturnToPoolable);
        // Deactivating reports the copy back, which files it in the list.
        instance->SetActive(false);
    }

    void ReturnToPoolable(PoolableComponent* poolableObject) {
        T* copy = dynamic_cast<T*>(poolableObject);
        fc::SceneObject* pool = _pool.Get();
        if (!copy || !pool) return;
        fc::SceneObject& object = copy->GetSceneObject();
        // A dying copy (or the pool going with its scene) is not handed out again.
        if (copy->IsDestroyPending() || object.IsDestroyPending() || pool->IsDestroyPending()) return;
        // The component alone was switched off while its object stays in use.
        if (object.ActiveInHierarchy()) return;
        for (const fc::Ref<T>& waiting : _availableObjectsPool)
            if (waiting.Get() == copy) return;
        if (object.GetTransform().Parent() != &pool->GetTransform())
            object.GetTransform().SetParent(&pool->GetTransform(), true);
        _availableObjectsPool.emplace_back(copy);
    }

    fc::Ref<T> _template;
    int _size = 0;
    std::vector<fc::Ref<T>> _availableObjectsPool;
    fc::Ref<fc::SceneObject> _pool;
    std::string _poolName;
    std::vector<fc::Ref<T>> _copies;  // every copy made, to unsubscribe when the pool goes
};

}  // namespace Quarn::Core::Helper::ObjectPooling
