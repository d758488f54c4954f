#pragma once
// Content files changed on disk reach a running game within a second: a loaded settings asset
// takes the file's values in place, a loaded template is read again (copies made from then on
// are of the new one), and a loaded scene whose file changed is loaded again in its place.
#include <string>
#include <vector>

#include "engine/data/ContentWatcher.h"

namespace fc {

class World;
class ContentDatabase;

class HotReload {
public:
    HotReload(World& world, ContentDatabase& content, double everySeconds = 0.5);
    // Call once a frame: looks at the files every `everySeconds` of the world's real time.
    void Update();
    // Brings these changed content paths in now; a scene named in `keep` is left as it is.
    void Apply(const std::vector<std::string>& changed, const std::string& keep = "");

private:
    World& _world;
    ContentDatabase& _content;
    ContentWatcher _watcher;
    double _every, _last = -1;
};

}  // namespace fc
