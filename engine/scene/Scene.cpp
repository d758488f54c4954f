#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace fc {

Scene::Scene(World* world, std::string name, bool inert) : _world(world), _name(std::move(name)), _inert(inert) {}

Scene::~Scene() {
    // Children first so no transform points at a freed parent while it goes.
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it) (*it)->GetTransform().Detach();
    _roots.clear();
    while (!_objects.empty()) _objects.pop_back();
}

SceneObject* Scene::CreateObject(std::string name) {
    auto o = std::make_unique<SceneObject>(this, std::move(name));
    SceneObject* raw = o.get();
    _objects.push_back(std::move(o));
    _roots.push_back(raw);  // new, so not among the roots yet
    return raw;
}

void Scene::AddRoot(SceneObject* o, int index) {
    if (std::find(_roots.begin(), _roots.end(), o) != _roots.end()) return;
    if (index < 0 || index > static_cast<int>(_roots.size())) index = static_cast<int>(_roots.size());
    _roots.insert(_roots.begin() + index, o);
}

void Scene::RemoveRoot(SceneObject* o) {
    // Roots are unique; the one taken away is most often the newest (a copy's parts made, then
    // hung below their parent), so look from the back.
    auto it = std::find(_roots.rbegin(), _roots.rend(), o);
    if (it != _roots.rend()) _roots.erase(std::next(it).base());
}

std::unique_ptr<SceneObject> Scene::Extract(SceneObject* o) {
    RemoveRoot(o);
    // From the back: the one taken out is most often among the newest.
    for (auto it = _objects.end(); it != _objects.begin();) {
        --it;
        if (it->get() == o) {
            auto out = std::move(*it);
            _objects.erase(it);
            return out;
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> o) {
    o->_scene = this;
    if (!o->GetTransform().Parent()) AddRoot(o.get());
    _objects.push_back(std::move(o));
}

// Parents before children, siblings in order, without a list of them made.
void Scene::MoveTree(SceneObject& root, Scene& to) {
    if (auto owned = Extract(&root)) to.Adopt(std::move(owned));
    for (Transform* child : root.GetTransform().Children()) MoveTree(child->GetSceneObject(), to);
}

void Scene::TakeObjects(Scene& from) {
    for (auto& o : from._objects) {
        o->_scene = this;
        _objects.push_back(std::move(o));
    }
    _roots.insert(_roots.end(), from._roots.begin(), from._roots.end());
    from._objects.clear();
    from._roots.clear();
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (SceneObject* r : _roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->GetTransform().Find(path.substr(slash + 1))) return &t->GetSceneObject();
    }
    return nullptr;
}

}  // namespace fc
