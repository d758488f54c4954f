#pragma once
// A pooled copy: it tells its pool when it is deactivated, whatever deactivated it (its user, a
// parent it was moved under, or its destruction).
#include "engine/base/Callbacks.h"
#include "engine/scene/Component.h"

namespace Quarn::Core::Helper::ObjectPooling {

class PoolableComponent : public fc::Component {
    FC_COMPONENT(PoolableComponent)
public:
    fc::Callbacks<PoolableComponent*> OnPoolableObjectDisable;

    // A derived class that overrides this must still call it.
    void OnDisable() override { OnPoolableObjectDisable.Raise(this); }

    // A copy that a pool lent out: it goes back by being deactivated, never by being destroyed.
    bool IsPooled() const { return !OnPoolableObjectDisable.Empty(); }
    // Back to its pool when it came from one; otherwise destroyed, as an object made for one use.
    void Retire();
};

}  // namespace Quarn::Core::Helper::ObjectPooling
