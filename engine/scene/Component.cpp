/*
 * Takes a component through creation, enable, first frame, disable and destruction. Each Run
 * function checks the flags and returns when its step is not due, so repeated calls do no harm.
 * The flag is set before the hook is called, so a hook that leads back here cannot run its own
 * step twice.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
World& Component::GetWorld() const { return _owner->GetWorld(); }
const Time& Component::GetTime() const { return GetWorld().GetTime(); }
const std::string& Component::Name() const { return _owner->Name(); }
bool Component::CompareTag(std::string_view tag) const { return _owner->CompareTag(tag); }

// _enableDone is cleared before OnDisable runs, so this is already false inside that hook.
bool Component::IsActiveAndEnabled() const { return _enabled && _owner->ActiveInHierarchy() && _enableDone; }

bool Component::IsShownWhileEditing() const {
    return _enabled && _owner->ActiveInHierarchy() && _owner->GetScene() && !_owner->IsPrototype() &&
           GetWorld().IsEditMode();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Objects outside a scene and prototypes only take the new flag; no step follows.
    if (_owner && _owner->GetScene() && !_owner->IsPrototype()) GetWorld().OnEnabledChanged(*this, enabled);
}

bool Component::MayStep() const {
    return _owner && _owner->_live && _owner->GetScene() && !_owner->IsPrototype() && GetWorld().StepsAllowed(*this);
}

bool Component::IsGoing() const { return _destroyPending || (_owner && _owner->IsDestroyPending()); }

void Component::RunCreate() {
    if (_created || _destroyed || !_owner || !_owner->ActiveInHierarchy() || !MayStep() || IsGoing()) return;
    _created = true;
    OnCreate();
}

void Component::RunEnable() {
    if (!_owner || !_owner->ActiveInHierarchy()) return;
    RunCreate();
    // The creation step may have disabled, deactivated or destroyed it.
    if (!_created || _enableDone || !_enabled || !_owner->ActiveInHierarchy() || IsGoing() || !MayStep()) return;
    _enableDone = true;
    OnEnable();
    GetWorld().QueueFirstFrame(*this);
}

void Component::RunDisable() {
    if (!_enableDone) return;
    _enableDone = false;
    OnDisable();
}

void Component::RunFirstFrame() {
    _startQueued = false;
    // A component disabled while it waited stays unstarted, and its next enable step queues it
    // again.
    if (_started || IsGoing() || !IsActiveAndEnabled()) return;
    _started = true;
    OnFirstFrame();
}

void Component::RunDestroy() {
    // Comes first so that OnDisable runs before OnDestroyStep.
    RunDisable();
    if (!_created || _destroyed) return;
    _destroyed = true;
    OnDestroyStep();
}

}  // namespace fc
