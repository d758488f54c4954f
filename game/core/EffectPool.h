#pragma once
// A pool of one effect template (a burst, a paint splash, a gate's pop-up), so that the effects a
// level shows over and over are taken and given back rather than made and destroyed: play then
// allocates nothing for them. The pools live in the core scene, made once for the whole game;
// whatever a scene that goes away still shows goes back then. Whoever shows an effect asks
// For(template); without a pool for it the effect is made as a new object, as before.
#include <memory>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EntityPool.h"
#include "game/core/PoolableComponent.h"

namespace Quarn::Core::Helper::ObjectPooling {

class EffectPool : public fc::Component {
    FC_COMPONENT(EffectPool)

public:
    // More copies than this are not made, whatever the data says.
    static constexpr int kMaxSize = 1024;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyStep() override;

    // The live pool of this template in the current world; null when there is none.
    static EffectPool* For(const fc::SceneObject& effectTemplate);

    // A copy placed at `position` with `rotation`, active; null when every copy is in use, and
    // then nothing is shown (the screen already shows `size` of them).
    PoolableComponent* Take(fc::Vec3 position, fc::Quat rotation);

    int Available() const { return _pool ? _pool->AvailableCount() : 0; }
    int Size() const { return size; }
    fc::SceneObject* Template() const { return effectTemplate.Get(); }

    // Every copy still lent out goes back.
    void ReturnAll();

private:
    void OnSceneUnloaded(fc::Scene& scene);

    fc::Ref<fc::SceneObject> effectTemplate;
    int size = 16;
    std::unique_ptr<EntityPool<PoolableComponent>> _pool;
    int _available = 0;
};

}  // namespace Quarn::Core::Helper::ObjectPooling
