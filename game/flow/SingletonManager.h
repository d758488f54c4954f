#pragma once
// Base of a manager of which exactly one may exist. The first one hangs itself under the
// persistent manager host (made on demand); a later one of the same class destroys itself.
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"
#include "game/flow/ManagersController.h"

namespace Quarn::Core::Manager {

template <class T>
class SingletonManager : public fc::Component {
public:
    void OnCreate() override {
        if (Self()) {
            GetWorld().Destroy(&GetSceneObject());
            return;
        }
        ManagersController* host = FindHost();
        GetTransform().SetParent(&host->GetTransform(), true);
        Self(static_cast<T*>(this));
        Init();
    }

protected:
    virtual void Self(T* value) = 0;
    virtual T* Self() const = 0;
    virtual void Init() = 0;

private:
    ManagersController* FindHost() {
        if (auto* host = RunState::Of(GetWorld()).template One<ManagersController>().Get()) return host;
        // Active hosts only: one on an inactive object never registered or became persistent.
        if (auto* host = GetWorld().template FindObjectOfType<ManagersController>()) return host;
        fc::SceneObject* o = GetWorld().CreateObject("ManagersController");
        return o->AddComponent<ManagersController>();
    }
};

}  // namespace Quarn::Core::Manager
