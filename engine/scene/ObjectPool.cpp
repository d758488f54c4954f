#include "engine/scene/ObjectPool.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSource.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

namespace {

template <class F>
void ForEachInTree(SceneObject& o, F&& f) {
    f(o);
    for (Transform* child : o.GetTransform().Children()) ForEachInTree(child->GetSceneObject(), f);
}

}  // namespace

ObjectPool::ObjectPool(World& world, const SceneObject& original)
    : _world(world), _original(const_cast<SceneObject*>(&original)) {}

ObjectPool::~ObjectPool() = default;

const SceneObject* ObjectPool::Original() const { return _original.Get(); }

SceneObject* ObjectPool::Warm() {
    const SceneObject* original = _original.Get();
    if (!original || !_world._copier) return nullptr;
    SceneObject* copy = _world._copier->Copy(*original, _world.PoolScene(), nullptr);
    if (!copy) return nullptr;
    // What coming to life would add, added now while nothing runs, so that taking it adds nothing.
    ForEachInTree(*copy, [](SceneObject& o) {
        for (size_t i = 0; i < o._components.size(); ++i) o._components[i]->AddCompanions(o);
    });
    for (size_t i = 0; i < _world._systems.size(); ++i) _world._systems[i].system->PrepareAhead(_world, *copy);
    copy->_pool = this;
    Park(*copy);
    return copy;
}

SceneObject* ObjectPool::Instantiate(Vec3 position, Quat rotation, Transform* parent) {
    return Take(&position, &rotation, parent);
}

SceneObject* ObjectPool::Instantiate(Transform* parent) { return Take(nullptr, nullptr, parent); }

SceneObject* ObjectPool::Take(const Vec3* position, const Quat* rotation, Transform* parent) {
    const SceneObject* original = _original.Get();
    if (!original) return nullptr;
    while (!_waiting.empty()) {
        SceneObject* copy = _waiting.back();
        _waiting.pop_back();
        if (Reset(*copy, *original)) {
            // Where a new copy goes, placed before it comes to life, as World::Instantiate does.
            Scene& scene = _world.SceneFor(parent);
            if (copy->_scene != &scene) copy->_scene->MoveTree(*copy, scene);
            if (parent) copy->GetTransform().SetParent(parent, false);
            if (position) copy->GetTransform().SetPosition(*position);
            if (rotation) copy->GetTransform().SetRotation(*rotation);
            _world.BringToLife(*copy);
            return copy;
        }
        // The template changed its shape since (read again): this one cannot be it any more.
        copy->_pool = nullptr;
        _world.DestroyImmediate(copy);
    }
    SceneObject* made = position && rotation ? _world.Instantiate(*original, *position, *rotation, parent)
                                             : _world.Instantiate(*original, parent);
    if (made) made->_pool = this;
    return made;
}

bool ObjectPool::TakesBack(const SceneObject& copy) const { return copy._pool == this && _original.Get() != nullptr; }

void ObjectPool::TakeBack(SceneObject& copy) {
    copy.GetTransform().Detach();
    if (copy._scene != &_world.PoolScene()) copy._scene->MoveTree(copy, _world.PoolScene());
    Park(copy);
}

void ObjectPool::Park(SceneObject& copy) {
    copy._activeSelf = false;
    ForEachInTree(copy, [](SceneObject& o) {
        o._activeInHierarchy = false;
        o._destroyPending = false;
        o._recycling = false;
        o._live = false;
        // Whatever still refers to the last life reads it as gone.
        o.Renew();
        for (auto& c : o._components) {
            c->Renew();
            c->_created = c->_enableDone = c->_started = c->_startQueued = false;
            c->_destroyPending = c->_destroyed = false;
        }
    });
    SceneObject::StructureChanged();
    _waiting.push_back(&copy);
}

bool ObjectPool::Reset(SceneObject& copy, const SceneObject& original) {
    ObjectCopier* copier = _world._copier;
    if (!copier) return false;
    // What the run-time fields do not list goes first, so that they list what a new copy would.
    ForEachInTree(copy, [](SceneObject& o) {
        for (auto& c : o._components) c->ResetForReuse();
    });
    if (!copier->CopyOnto(original, copy, _extras)) return false;
    for (Component* extra : _extras) {
        extra->SetEnabledRaw(true);
        if (Component* fresh = FreshOf(*extra)) copier->CopyFields(*fresh, *extra);
    }
    return true;
}

Component* ObjectPool::FreshOf(const Component& c) {
    if (!_freshHolder) _freshHolder = _world.PoolScene().CreateObject("Fresh parts");
    for (auto& held : _freshHolder->_components)
        if (std::strcmp(held->TypeName(), c.TypeName()) == 0) return held.get();
    std::unique_ptr<Component> made = TypeRegistry::CreateComponent(c.TypeName());
    if (!made) {
        Log::Main().Warning(std::string("A pooled ") + c.TypeName() +
                            " keeps its last state: the type is not registered");
        return nullptr;
    }
    return _freshHolder->AddComponentRaw(std::move(made));
}

}  // namespace fc
