#include "engine/scene/World.h"

#include "engine/base/Log.h"

// Scene loading and unloading: requests wait for the next frame's start.
namespace fc {

void World::LoadScene(const std::string& name, LoadMode mode) {
    _pending.push_back({PendingOp::Load, name, mode});
    // The rest of this frame may start on it.
    if (_source && !_editMode) _source->Prepare(name, true);
}

void World::PrepareScene(const std::string& name) {
    if (_source && !_editMode) _source->Prepare(name, false);
}

void World::UnloadScene(const std::string& name) {
    for (auto& s : _scenes) {
        // A scene already on its way out is passed over, so with two loaded scenes named "Cave",
        // two calls in one frame remove both.
        if (s->_name != name || s->_inert || !s->_loaded || s->_unloadPending) continue;
        // The persistent scene ignores unload requests.
        if (s->_persistent) return;
        s->_unloadPending = true;
        _pending.push_back({PendingOp::Unload, name, LoadMode::Additive});
        return;
    }
    // Not loaded yet but on its way (two swaps in one frame): it goes right after it arrives,
    // so no scene is left behind.
    int loads = 0;
    // Counts pending loads not yet matched by an unload. Two loads and one such unload leave 1, so
    // another unload is queued; a further call finds 0 and does nothing.
    for (const PendingOp& op : _pending) {
        if (op.name != name) continue;
        if (op.kind == PendingOp::Load) ++loads;
        if (op.kind == PendingOp::Unload && op.afterLoad) --loads;
    }
    if (loads > 0) _pending.push_back({PendingOp::Unload, name, LoadMode::Additive, true});
}

bool World::IsSceneLoaded(const std::string& name) const {
    Scene* s = GetScene(name);
    return s && s->IsLoaded();
}

Scene* World::GetScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->_name == name && !s->_inert && s->_loaded) return s.get();
    return nullptr;
}

Scene* World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(this, name));
    Scene* s = _scenes.back().get();
    s->_loaded = true;
    if (!_active) _active = s;
    return s;
}

Scene* World::ActiveScene() const {
    // When the active scene is gone or leaving, the first ordinary loaded scene stands in, then
    // the persistent one, which may be null.
    if (_active && _active->IsLoaded()) return _active;
    for (auto& s : _scenes)
        if (s->IsLoaded() && !s->_persistent) return s.get();
    return _persistent;
}

Scene& World::PersistentScene() {
    // Made on first use, and flagged so that unloads and single-mode loads leave it in place.
    if (!_persistent) {
        _scenes.push_back(std::make_unique<Scene>(this, "Persistent"));
        _persistent = _scenes.back().get();
        _persistent->_loaded = true;
        _persistent->_persistent = true;
    }
    return *_persistent;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    LoadedScenes(out);
    return out;
}

void World::LoadedScenes(std::vector<Scene*>& out) const {
    out.clear();
    for (auto& s : _scenes)
        if (s->IsLoaded()) out.push_back(s.get());
}

void World::CompletePendingOps() {
    std::vector<PendingOp> ops;
    // Taking the list first means that requests made by the steps and callbacks below wait for the
    // next frame and cannot disturb this loop.
    ops.swap(_pending);
    for (const PendingOp& op : ops) {
        if (op.kind == PendingOp::Load) {
            CompleteLoad(op);
            continue;
        }
        if (op.afterLoad) {
            Scene* newest = nullptr;
            // No early exit: scenes are appended as they load, so the last match is the newest.
            for (auto& s : _scenes)
                if (s->_name == op.name && s->_loaded && !s->_unloadPending && !s->_inert && !s->_persistent)
                    newest = s.get();
            if (!newest) continue;  // the load failed: nothing to take away
            newest->_unloadPending = true;
        }
        CompleteUnload(op.name);
    }
}

void World::CompleteLoad(const PendingOp& op) {
    if (!_source) {
        Log::Main().Error("Scene '" + op.name + "' cannot load: no scene source");
        return;
    }
    if (op.mode == LoadMode::Single) {
        // Names are gathered first because CompleteUnload erases from the list being walked. Two
        // scenes of one name give two entries, and each call removes one.
        std::vector<std::string> names;
        for (auto& s : _scenes)
            if (s->_loaded && !s->_persistent && !s->_inert) {
                s->_unloadPending = true;
                names.push_back(s->_name);
            }
        for (auto& n : names) CompleteUnload(n);
    }
    auto scene = std::make_unique<Scene>(this, op.name);
    Scene* raw = scene.get();
    // On failure the new scene is dropped here without having entered the world's list.
    if (!_source->Populate(*this, *raw, op.name)) return;  // the source logged why
    _scenes.push_back(std::move(scene));
    raw->_loaded = true;
    // Set before the objects come to life, so parentless objects created by their steps land in
    // this scene rather than the old one.
    if (op.mode == LoadMode::Single || !ActiveScene() || ActiveScene()->_persistent) _active = raw;
    // Steps may add roots; those already come to life through CreateObject, so the copy keeps them
    // from being handled twice.
    std::vector<SceneObject*> roots = raw->_roots;
    for (SceneObject* r : roots) BringToLife(*r);
    sceneLoaded.Raise(*raw);
}

void World::CompleteUnload(const std::string& name) {
    for (size_t i = 0; i < _scenes.size(); ++i) {
        Scene* s = _scenes[i].get();
        // An unload whose scene has already gone, say through a single-mode load earlier in the
        // batch, matches nothing and ends quietly.
        if (s->_name != name || !s->_unloadPending || s->_inert) continue;
        std::vector<SceneObject*> roots = s->_roots;
        for (SceneObject* r : roots) MarkDestroy(*r);
        FreeObjects(roots);
        // Raised after the objects are freed but before the scene is erased, so subscribers can
        // still read the scene itself.
        sceneUnloaded.Raise(*s);
        if (_active == s) _active = nullptr;
        _scenes.erase(_scenes.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace fc
