#pragma once
// Gathers the interface's draws in its drawing order (later on top): each UiImage fills its
// rectangle, each UiText is centred in it, both faded by the enclosing canvas groups and scaled
// with the rectangle (a button popping out grows from nothing).
#include <vector>

#include "render/MaterialMapping.h"
#include "render/TextMeshCache.h"
#include "render/WorldChangeWatch.h"

namespace fc {
class World;
class UiRect;
}  // namespace fc

namespace fc::render {

class InterfaceCollector {
public:
    InterfaceCollector(Renderer& renderer, MaterialMapping& materials) : _renderer(renderer), _materials(materials) {}
    void Collect(World& world, DrawList& out);

private:
    void Element(UiRect& rect, DrawList& out);
    Renderer& _renderer;
    MaterialMapping& _materials;
    TextMeshCache _texts;
    WorldChangeWatch _watch;
    std::vector<UiRect*> _rects;  // every rectangle in drawing order, hidden ones too
};

}  // namespace fc::render
