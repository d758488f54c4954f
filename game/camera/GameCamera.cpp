#include "game/camera/GameCamera.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"

namespace SceneCamera::Core {

FC_REGISTER_COMPONENT(GameCamera);

void GameCamera::Fields(fc::FieldVisitor& v) {
    v.Field("automaticOffset", automaticOffset);
    v.Field("offset", offset);
    v.Field("targets", targets);
}

void GameCamera::RuntimeFields(fc::FieldVisitor& v) { v.Field("_offset", _offset); }

// The automatic offset is a snapshot, so the camera must stand in its intended place before it is
// enabled.
void GameCamera::OnEnable() { _offset = automaticOffset ? GetTransform().LocalPosition() : offset; }

void GameCamera::AddTarget(fc::Transform* target) {
    if (std::find(targets.begin(), targets.end(), target) != targets.end()) return;
    targets.emplace_back(target);
}

void GameCamera::RemoveTarget(fc::Transform* target) {
    auto it = std::find(targets.begin(), targets.end(), target);
    // Erasing keeps the order of the rest, so removing the first target promotes the next one.
    if (it != targets.end()) targets.erase(it);
}

}  // namespace SceneCamera::Core
