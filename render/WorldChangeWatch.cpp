#include "render/WorldChangeWatch.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace fc::render {

bool WorldChangeWatch::Changed(const World& world) {
    world.LoadedScenes(_now);
    const uint64_t revision = SceneObject::StructureRevision();
    if (_world == &world && _revision == revision && _now == _scenes) return false;
    _world = &world;
    _revision = revision;
    _scenes.swap(_now);
    return true;
}

}  // namespace fc::render
