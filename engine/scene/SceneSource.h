#pragma once
#include <string>
#include <vector>

namespace fc {

class World;
class Scene;
class SceneObject;
class Transform;
class Component;

// Where scenes come from: fills an empty scene with its objects, without running any step.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool Populate(World& world, Scene& scene, const std::string& name) = 0;
    // The scene will likely be asked for soon: its objects may be built ahead, inert, in the
    // frames' spare time (the `urgent` first), so that its load has little left to do.
    virtual void Prepare(const std::string& /*name*/, bool /*urgent*/) {}
    // Goes on with the preparations for about `seconds` of real time. Nothing of them shows
    // until the load, which gives the same scene whether or how far it was prepared.
    virtual void ContinuePreparing(double /*seconds*/) {}
};

// Copies a template (or any object tree) through the field reflection.
class ObjectCopier {
public:
    virtual ~ObjectCopier() = default;
    // Builds the copy in `scene` under `parent`, with no steps run; null on failure.
    virtual SceneObject* Copy(const SceneObject& original, Scene& scene, Transform* parent) = 0;
    // Writes the original's saved fields, enabled flags and run-time fields onto a tree of the
    // same shape (a pooled copy made from it before), which may carry more components than the
    // original; those go to `extras`. False when the shapes differ or the copier cannot do it.
    virtual bool CopyOnto(const SceneObject& /*original*/, SceneObject& /*target*/,
                          std::vector<Component*>& /*extras*/) {
        return false;
    }
    // One component's saved and run-time fields onto another of its type.
    virtual void CopyFields(Component& /*from*/, Component& /*to*/) {}
};

}  // namespace fc
