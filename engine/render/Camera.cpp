#include "engine/render/Camera.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc {

FC_REGISTER_COMPONENT(Camera);

void Camera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", _fieldOfView);
    v.Field("nearClip", _nearClip);
    v.Field("farClip", _farClip);
    v.Field("clearColor", _clearColor);
}

// Asked every frame (the crowd counter, the drawing): the search list is kept between calls.
Camera* Camera::Main(const World& world) {
    static thread_local std::vector<Camera*> found;
    world.FindObjectsOfType(found);
    for (Camera* c : found)
        if (c->Enabled() && c->CompareTag(kMainTag)) return c;
    return nullptr;
}

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

}  // namespace fc
