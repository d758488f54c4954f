#pragma once
#include <string>

namespace fc {

class World;
class Scene;
class SceneObject;
class Transform;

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
};

}  // namespace fc
