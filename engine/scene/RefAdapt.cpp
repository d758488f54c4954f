/*
 * Finds a component or scene object from either kind of input by going through the owning scene
 * object; null and other objects give null.
 */
#include "engine/scene/SceneObject.h"

namespace fc::detail {

Object* FindComponentOn(Object* o, bool (*accepts)(Object*)) {
    SceneObject* so = dynamic_cast<SceneObject*>(o);
    if (!so)
        if (auto* c = dynamic_cast<Component*>(o)) so = &c->GetSceneObject();
    if (!so) return nullptr;
    // The first match in list order wins.
    for (auto& c : so->Components())
        if (accepts(c.get())) return c.get();
    return nullptr;
}

Object* SceneObjectOf(Object* o) {
    if (auto* so = dynamic_cast<SceneObject*>(o)) return so;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetSceneObject();
    return nullptr;
}

}  // namespace fc::detail
