#pragma once
// Tells whether a world may hold other objects or components than when last asked: another
// world, another set of loaded scenes, or a component, object, parent or sibling order changed
// anywhere. What the window gathers from the whole world (the drawn components, the interface's
// rectangles, the atmosphere) is gathered again only then; in between, a frame only checks
// each one's active flags.
#include <cstdint>
#include <vector>

namespace fc {
class Scene;
class World;
}  // namespace fc

namespace fc::render {

class WorldChangeWatch {
public:
    // True on the first call, and whenever `world` may have changed since the last true.
    bool Changed(const World& world);
    // The loaded scenes as of the last call.
    const std::vector<Scene*>& Scenes() const { return _scenes; }

private:
    const World* _world = nullptr;
    uint64_t _revision = 0;
    std::vector<Scene*> _scenes, _now;
};

}  // namespace fc::render
