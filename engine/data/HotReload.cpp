/*
 * Polls a watcher on the content folder and brings changed files into the running game. Update
 * limits how often the watcher is asked and hands its list to Apply, which unloads and loads again
 * the scenes concerned and asks the content database to reload other files. Files that are not
 * loaded are passed over.
 */
#include "engine/data/HotReload.h"

#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/World.h"

namespace fc {

HotReload::HotReload(World& world, ContentDatabase& content, double everySeconds)
    : _world(world), _content(content), _watcher(content.Root().Path()), _every(everySeconds) {
    _watcher.Changed();  // takes stock: what is there now is what was loaded
}

void HotReload::Update() {
    // The negative start value of _last lets the first call through. After that, with 0.5 seconds
    // and a look at 10.0, calls return early until 10.5.
    double now = _world.GetTime().unscaledTime;
    if (_last >= 0 && now - _last < _every) return;
    _last = now;
    if (std::vector<std::string> changed = _watcher.Changed(); !changed.empty()) Apply(changed);
}

void HotReload::Apply(const std::vector<std::string>& changed, const std::string& keep) {
    for (const std::string& path : changed) {
        if (std::string name = ContentRoot::SceneNameOf(path); !name.empty()) {
            if (name == keep || !_world.IsSceneLoaded(name)) continue;
            // A file that does not read leaves the scene playing as it is.
            if (!_content.ReadJsonFile(path)) continue;
            Log::Main().Info("Reloading scene '" + name + "': its file changed");
            _world.UnloadScene(name);
            _world.LoadScene(name, LoadMode::Additive);
            continue;
        }
        if (!_content.IsLoaded(path)) continue;
        if (_content.Reload(path))
            Log::Main().Info("Reloaded " + path + ": its file changed");
        else
            Log::Main().Warning("Kept the loaded " + path + ": the changed file does not load");
    }
}

}  // namespace fc
