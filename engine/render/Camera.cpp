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

namespace {
// Bumped whenever a camera starts or stops taking part (enabled or disabled, its object
// activated or deactivated, made or destroyed).
uint64_t gCameraRevision = 1;

// The last answer, good while no camera came or went and no object or tag changed.
struct MainCameraCache {
    const World* world = nullptr;
    uint64_t structure = 0;
    uint64_t cameras = 0;
    Ref<Camera> found;
};
}  // namespace

void Camera::OnEnable() { ++gCameraRevision; }
void Camera::OnDisable() { ++gCameraRevision; }

// Asked every frame (the crowd counter, the drawing): a walk over every object only when the
// answer may have changed. In edit mode no enable or disable steps run, so it always looks.
Camera* Camera::Main(const World& world) {
    static thread_local MainCameraCache cache;
    static thread_local std::vector<Camera*> found;
    const bool keep = !world.IsEditMode();
    if (keep && cache.world == &world && cache.structure == SceneObject::StructureRevision() &&
        cache.cameras == gCameraRevision)
        return cache.found.Get();
    world.FindObjectsOfType(found);
    Camera* main = nullptr;
    for (Camera* c : found)
        if (c->Enabled() && c->CompareTag(kMainTag)) {
            main = c;
            break;
        }
    if (keep) cache = {&world, SceneObject::StructureRevision(), gCameraRevision, Ref<Camera>(main)};
    return main;
}

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? Main(*w) : nullptr;
}

}  // namespace fc
