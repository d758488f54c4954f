#pragma once
// The one persistent host under which every manager hangs, so all managers outlive scene loads.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace Quarn::Core::Manager {

class ManagersController : public fc::Component {
    FC_COMPONENT(ManagersController)

public:
    // The current world's registered host.
    static ManagersController* Instance();
    void OnCreate() override;
};

}  // namespace Quarn::Core::Manager
