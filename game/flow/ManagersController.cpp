#include "game/flow/ManagersController.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"

namespace Quarn::Core::Manager {

FC_REGISTER_COMPONENT(ManagersController);

ManagersController* ManagersController::Instance() { return RunState::CurrentOne<ManagersController>(); }

void ManagersController::OnCreate() {
    fc::Ref<ManagersController>& _instance = RunState::Of(GetWorld()).One<ManagersController>();
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(&GetSceneObject());
        return;
    }
    _instance = this;
    GetWorld().MakePersistent(&GetSceneObject());
}

}  // namespace Quarn::Core::Manager
