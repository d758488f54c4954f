#pragma once
// The object a timed routine is tied to: the routine stops without running its action once the
// object is destroyed or not active. `isActive` answers for the object (none: always active).
#include "engine/base/Object.h"

namespace fc {

struct RoutineOwner {
    using ActiveTest = bool (*)(const Object&);
    Handle object;
    ActiveTest isActive = nullptr;

    bool IsSet() const { return object.index != 0; }
    // False once the routine must stop.
    bool Allows() const {
        if (!IsSet()) return true;
        const Object* o = Object::Resolve(object);
        return o && (!isActive || isActive(*o));
    }
};

}  // namespace fc
