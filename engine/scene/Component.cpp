#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
World& Component::GetWorld() const { return _owner->GetWorld(); }
const Time& Component::GetTime() const { return GetWorld().GetTime(); }
const std::string& Component::Name() const { return _owner->Name(); }
bool Component::CompareTag(std::string_view tag) const { return _owner->CompareTag(tag); }

bool Component::IsActiveAndEnabled() const { return _enabled && _owner->ActiveInHierarchy() && _enableDone; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_owner && _owner->GetScene() && !_owner->IsPrototype()) GetWorld().OnEnabledChanged(*this, enabled);
}

}  // namespace fc
