#pragma once
// A component is attached to one scene object; the world runs its steps.
#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {

class SceneObject;
class Transform;
class World;
class Gizmos;
class Collider;
struct Time;

class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* TypeName() const = 0;
    // Saved fields, one list for loading, saving, copying and the properties panel.
    virtual void Fields(FieldVisitor&) {}
    // Run-time state shown by the properties panel and probed by the headless runner; never saved.
    virtual void RuntimeFields(FieldVisitor&) {}

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Time& GetTime() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Enabled on an active object of a scene open in edit mode, where no enable step runs: what
    // the editor's view shows as the game would draw it.
    bool IsShownWhileEditing() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Steps, named for when the world runs them.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroyStep() {}
    // A body entered a trigger volume: `other` is the other side's collider.
    virtual void OnTriggerEntry(Collider& /*other*/) {}
    virtual void OnEditorValidate() {}
    // Preparation step: the object was built ahead of its scene's load, in a scene nothing steps.
    // A component may work out here what its later steps will need from its own saved fields
    // (a mesh, a table), as long as nothing another object could see changes.
    virtual void OnPrepare() {}
    virtual void OnEditorDraw(Gizmos&) {}
    // Components that take part while a scene is edited (colliders, so the tools' ray casts and
    // overlaps see the level) get their creation and enable steps in edit mode too.
    virtual bool RunsInEditMode() const { return false; }
    // Adds the companion components this one needs (called when it is added).
    virtual void AddCompanions(SceneObject&) {}
    // A pooled copy is about to be used again: back to what a new component of the template
    // has, for the state its fields do not list (caches, a playing voice, own material copies).
    // The saved and run-time fields are copied from the template right after.
    virtual void ResetForReuse() {}

    // Id within its data file, kept so that saving writes the same ids back.
    int FileId() const { return _fileId; }
    void SetFileId(int id) { _fileId = id; }
    // Enabled flag without steps, for loaders building an object that is not live yet.
    void SetEnabledRaw(bool enabled) { _enabled = enabled; }

    // Lifecycle bookkeeping, kept by the world.
    bool WasCreated() const { return _created; }
    bool IsEnabledStepDone() const { return _enableDone; }
    bool HasStarted() const { return _started; }
    // Destroyed this frame; gone at its end.
    bool IsDestroyPending() const { return _destroyPending; }

private:
    friend class SceneObject;
    friend class World;
    friend class ObjectPool;
    // The one way between stages: spawning, loading, pooling with SetActive, SetEnabled and
    // destruction all go through these, so each step runs when and as often as it should.
    // Creation step, once, when the component may take steps now.
    void RunCreate();
    // Creation (if not yet) and enable step, when live, active, enabled and not going away.
    void RunEnable();
    // Disable step, when the enable step ran and the disable step has not since.
    void RunDisable();
    // First-frame step, once, when still active and enabled and not going away.
    void RunFirstFrame();
    // Disable step if due, then the destruction step, once, if the creation step ran.
    void RunDestroy();
    // May steps run on this component now (its object is live and stepped, edit mode allows it).
    bool MayStep() const;
    // This component or its object is destroyed this frame: no step starts any more but the
    // disable and destruction steps.
    bool IsGoing() const;

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableDone = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    bool _destroyed = false;
    int _fileId = 0;
};

// Inside a component class: names its type for the data files.
#define FC_COMPONENT(Type)                          \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override { return kTypeName; }

}  // namespace fc
