/*
 * Keeps a single registered host: the first one created makes its object persistent, and a later
 * one destroys its own object and leaves _instance as it was.
 */
#include "game/flow/ManagersController.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace Quarn::Core::Manager {

FC_REGISTER_COMPONENT(ManagersController);

fc::Ref<ManagersController> ManagersController::_instance;

void ManagersController::OnCreate() {
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    _instance = this;
    GetWorld().MakePersistent(&GetSceneObject());
}

}  // namespace Quarn::Core::Manager
