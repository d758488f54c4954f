#pragma once
// Copies an object tree field by field through the reflection, without going through JSON:
// references inside the tree point into the copy, references outside it are kept.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace fc {

class ObjectTreeCopier {
public:
    // Builds the copy in `scene` under `parent`; no steps run.
    SceneObject* Copy(const SceneObject& original, Scene& scene, Transform* parent);

    // One recorded field value.
    struct Value {
        enum Kind { Bool, Int, Float, String, Floats, Ref, Count } kind = Int;
        float f[4] = {0, 0, 0, 0};
        int i = 0;
        Handle h;
        size_t n = 0;
        std::string s;
    };

private:
    SceneObject* CloneStructure(const SceneObject& src, Scene& scene, Transform* parent);

    std::vector<Value> _tape;
    std::unordered_map<uint64_t, Object*> _map;  // original handle -> copy
    std::vector<std::pair<const SceneObject*, SceneObject*>> _objects;
    std::vector<std::pair<Component*, Component*>> _pairs;  // components but the transform
};

}  // namespace fc
