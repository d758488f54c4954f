#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace fc {

SceneObject::SceneObject(Scene* scene, std::string name) : _name(std::move(name)), _scene(scene) {
    auto t = std::make_unique<Transform>();
    t->_owner = this;
    // The transform takes slot 0, which the destructor relies on to free it last.
    _transform = t.get();
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Components go before the transform they may still look at.
    while (_components.size() > 1) _components.pop_back();
    _components.clear();
}

World& SceneObject::GetWorld() const { return *_scene->GetWorld(); }

bool SceneObject::IsPrototype() const { return _scene && _scene->IsInert(); }

Component* SceneObject::AddComponentRaw(std::unique_ptr<Component> c) {
    c->_owner = this;
    Component* raw = c.get();
    _components.push_back(std::move(c));
    StructureChanged();
    return raw;
}

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = AddComponentRaw(std::move(c));
    raw->AddCompanions(*this);
    raw->RunEnable();
    return raw;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    Transform* parent = _transform->Parent();
    // Under an inactive parent the effective state stays false, so no enable steps run until the
    // parent is switched on.
    RefreshActive(parent ? parent->GetSceneObject()._activeInHierarchy : true);
}

void SceneObject::OnParentChanged() {
    Transform* parent = _transform->Parent();
    if (parent && parent->GetSceneObject()._scene != _scene && _scene && parent->GetSceneObject()._scene) {
        // A child lives in its parent's scene.
        _scene->MoveTree(*this, *parent->GetSceneObject()._scene);
    }
    // MoveTree has already updated _scene if the scenes differed, so this edits the root list of
    // the scene the object now lives in.
    if (_scene) {
        if (parent)
            _scene->RemoveRoot(this);
        else
            _scene->AddRoot(this);
    }
    RefreshActive(parent ? parent->GetSceneObject()._activeInHierarchy : true);
}

void SceneObject::CollectTree(std::vector<SceneObject*>& out) {
    std::vector<Transform*> stack{_transform};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->GetSceneObject());
        auto& children = t->Children();
        // Pushed in reverse so that the first child is popped first: children A, B come out as A,
        // A's descendants, then B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && _activeSelf;
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        // By index: a step may add components to this very list.
        for (size_t i = 0; i < _components.size(); ++i) {
            if (now)
                _components[i]->RunEnable();
            else
                _components[i]->RunDisable();
        }
    }
    // Enable and disable steps may add or take away children: walk a snapshot of handles. A few
    // children (a pooled pop-up switched off every gate) are copied without touching the heap.
    const auto& kids = _transform->Children();
    if (kids.empty()) return;
    constexpr size_t kFew = 8;
    Ref<Transform> few[kFew];
    std::vector<Ref<Transform>> many;
    Ref<Transform>* snapshot = few;
    if (kids.size() <= kFew) {
        std::copy(kids.begin(), kids.end(), few);
    } else {
        many.assign(kids.begin(), kids.end());
        snapshot = many.data();
    }
    const size_t n = kids.size();
    // A child that a step has moved elsewhere is skipped. The current flag is passed on rather
    // than `now`, because a step may have switched this object again.
    for (size_t i = 0; i < n; ++i)
        if (Transform* t = snapshot[i].Get(); t && t->Parent() == _transform)
            t->GetSceneObject().RefreshActive(_activeInHierarchy);
}

void SceneObject::Fields(FieldVisitor& v) {
    v.Field("name", _name);
    v.Field("tag", _tag);
    v.LayerField("layer", _layer);
    // Goes through a copy: a value read straight into _activeSelf would make SetActive see no
    // change and skip the refresh.
    bool active = _activeSelf;
    v.Field("active", active);
    if (v.IsReading()) SetActive(active);
    _transform->Fields(v);
}

int SceneObject::RootIndex() const {
    if (!_scene) return 0;
    auto& r = _scene->RootObjects();
    return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void SceneObject::SetRootIndex(int index) {
    if (!_scene) return;
    _scene->RemoveRoot(this);
    _scene->AddRoot(this, index);
    StructureChanged();
}

}  // namespace fc
