/*
 * Ends a copy's use: with a listener on its disable callback it is deactivated, which notifies the
 * pool; otherwise its whole scene object is destroyed.
 */
#include "game/core/PoolableComponent.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Quarn::Core::Helper::ObjectPooling {

FC_REGISTER_COMPONENT(PoolableComponent);

void PoolableComponent::Retire() {
    if (IsPooled())
        GetSceneObject().SetActive(false);
    else
        GetWorld().Destroy(&GetSceneObject());
}

}  // namespace Quarn::Core::Helper::ObjectPooling
