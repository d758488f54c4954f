#include "game/core/EffectPool.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/CustomLogger.h"
#include "game/core/RunState.h"

namespace Quarn::Core::Helper::ObjectPooling {

FC_REGISTER_COMPONENT(EffectPool);

namespace {
// A world's pools; one freed without its destruction step reads as empty.
struct LivePools {
    std::vector<fc::Ref<EffectPool>> pools;
};
}  // namespace

void EffectPool::Fields(fc::FieldVisitor& v) {
    v.Field("template", effectTemplate);
    v.Field("size", size);
}

void EffectPool::RuntimeFields(fc::FieldVisitor& v) {
    // A snapshot for the visitor; the real count lives in the pool.
    _available = Available();
    v.Field("_available", _available);
}

// All copies are made with the level, before its first frame.
void EffectPool::OnCreate() {
    fc::SceneObject* original = effectTemplate.Get();
    PoolableComponent* poolable = original ? original->GetComponent<PoolableComponent>() : nullptr;
    if (!poolable) {
        Utilities::Helpers::CustomLogger::LogWarning(this,
                                                     "The template has nothing to pool: no poolable effect on it");
        return;
    }
    if (size > kMaxSize) {
        Utilities::Helpers::CustomLogger::LogWarning(this, "A pool holds at most 1024 copies; it is made with 1024");
        size = kMaxSize;
    }
    _pool = EntityPool<PoolableComponent>::CreateInstance(*poolable, size, &GetTransform());
    RunState::Of(GetWorld()).Get<LivePools>().pools.push_back(this);
}

void EffectPool::OnEnable() { GetWorld().sceneUnloaded.Add(this, &EffectPool::OnSceneUnloaded); }

void EffectPool::OnDisable() { GetWorld().sceneUnloaded.Remove(this, &EffectPool::OnSceneUnloaded); }

// A level swapped or reloaded takes its bursts, splashes and pop-ups with it.
void EffectPool::OnSceneUnloaded(fc::Scene& scene) {
    if (&scene != GetSceneObject().GetScene()) ReturnAll();
}

void EffectPool::ReturnAll() {
    fc::SceneObject* holder = _pool ? _pool->PoolObject() : nullptr;
    if (!holder) return;
    // The pool leaves a copy that is already its child where it is, so taking copies back does not
    // reorder this list during the walk. Copies moved under another parent are not reached.
    for (fc::Transform* child : holder->GetTransform().Children())
        if (child->GetSceneObject().ActiveSelf()) child->GetSceneObject().SetActive(false);
}

void EffectPool::OnDestroyStep() {
    auto& live = RunState::Of(GetWorld()).Get<LivePools>().pools;
    live.erase(
        std::remove_if(live.begin(), live.end(), [this](const fc::Ref<EffectPool>& p) { return !p || p == this; }),
        live.end());
    _pool.reset();
}

EffectPool* EffectPool::For(const fc::SceneObject& effectTemplate) {
    LivePools* live = RunState::CurrentPart<LivePools>();
    if (!live) return nullptr;
    for (const fc::Ref<EffectPool>& ref : live->pools)
        if (EffectPool* pool = ref.Get(); pool && pool->effectTemplate.Get() == &effectTemplate && pool->_pool &&
                                          !pool->GetSceneObject().IsDestroyPending())
            return pool;
    return nullptr;
}

PoolableComponent* EffectPool::Take(fc::Vec3 position, fc::Quat rotation) {
    // Testing the count first avoids the warning that GetObject logs on an empty pool, since
    // running out is normal for effects.
    if (!_pool || _pool->AvailableCount() == 0) return nullptr;
    PoolableComponent* copy = _pool->GetObject();
    if (copy) copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

}  // namespace Quarn::Core::Helper::ObjectPooling
