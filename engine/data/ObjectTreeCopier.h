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
    // Writes the original's fields onto `target`, a tree of the same shape (the same objects,
    // and on each the original's components first, in order; it may carry more after them):
    // saved fields, enabled flags and, with `runState`, the run-time fields too. References
    // into the original lead into the target. The components the original does not have go to
    // `extras`. False, with nothing written, when the shapes differ. Once its lists have grown to
    // the tree's size, a copy onto a tree allocates nothing.
    bool CopyOnto(const SceneObject& original, SceneObject& target, bool runState, std::vector<Component*>* extras);
    // One component's fields onto another of the same type, references kept as they are.
    void CopyFields(Component& from, Component& to, bool runState);

    // One recorded field value.
    struct Value {
        enum Kind { Bool, Int, Float, String, Floats, Ref, Count } kind = Int;
        float f[4] = {0, 0, 0, 0};
        int i = 0;
        Handle h;
        size_t n = 0;
        std::string s;
    };

    // Recorded values, kept between copies so that their strings keep their room.
    struct Tape {
        std::vector<Value> values;
        size_t used = 0;
    };
    // Where a reference into the original leads in the copy (null: outside, kept).
    class Remap {
    public:
        virtual Object* Find(Handle original) const = 0;

    protected:
        ~Remap() = default;
    };

private:
    SceneObject* CloneStructure(const SceneObject& src, Scene& scene, Transform* parent);
    bool PairStructure(const SceneObject& src, SceneObject& dst, std::vector<Component*>* extras);
    template <class A, class B>
    void CopyThrough(A& from, B& to, const Remap& remap, bool runState);

    Tape _tape;
    std::unordered_map<uint64_t, Object*> _map;          // original handle -> copy
    std::vector<std::pair<uint64_t, Object*>> _ontoMap;  // the same for a copy onto a tree
    std::vector<std::pair<const SceneObject*, SceneObject*>> _objects;
    std::vector<std::pair<Component*, Component*>> _pairs;  // components but the transform
};

}  // namespace fc
