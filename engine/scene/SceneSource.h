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
};

// Copies a template (or any object tree) through the field reflection.
class ObjectCopier {
public:
    virtual ~ObjectCopier() = default;
    // Builds the copy in `scene` under `parent`, with no steps run; null on failure.
    virtual SceneObject* Copy(const SceneObject& original, Scene& scene, Transform* parent) = 0;
};

}  // namespace fc
