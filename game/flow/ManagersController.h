#pragma once
// The one persistent host under which every manager hangs, so all managers outlive scene loads.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Quarn::Core::Manager {

class ManagersController : public fc::Component {
    FC_COMPONENT(ManagersController)

public:
    static ManagersController* Instance() { return _instance.Get(); }
    void OnCreate() override;

private:
    static fc::Ref<ManagersController> _instance;
};

}  // namespace Quarn::Core::Manager
