#pragma once
// How a saved reference becomes the field's type: a component field given a scene object takes
// that object's component of the type; a scene object field given a component takes its owner.
#include <type_traits>

#include "engine/scene/SceneObject.h"

namespace fc {

template <class T>
Object* AdaptRef(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* so = dynamic_cast<SceneObject*>(o)) return so->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->GetSceneObject().GetComponent<T>();
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return &c->GetSceneObject();
    }
    return nullptr;
}

}  // namespace fc
