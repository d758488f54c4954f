#include "engine/render/Camera.h"

#include "engine/scene/World.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(Camera);

void Camera::Fields(FieldVisitor& v) {
    v.Field("fieldOfView", _fieldOfView);
    v.Field("nearClip", _nearClip);
    v.Field("farClip", _farClip);
    v.Field("clearColor", _clearColor);
}

Camera* Camera::Main(const World& world) {
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->Enabled() && c->CompareTag(kMainTag)) return c;
    return nullptr;
}

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

}  // namespace fc
