#pragma once
// Draws one frame of the world: its cameras' views of the render components, the interface on
// top, and with the debug overlay the editor drawing steps and the frame's figures.
#include <vector>

#include "render/DebugOverlay.h"
#include "render/Renderer.h"

namespace fc {
class World;
}

namespace fc::render {

struct FrameTarget {
    int width = 0, height = 0;  // pixels
    float pixelScale = 1;       // pixels per window unit
    bool overlay = false;
};

class SceneDrawer {
public:
    explicit SceneDrawer(Renderer& renderer) : _renderer(renderer) {}
    void Draw(World& world, const FrameTarget& target, DebugOverlay& overlay);
    const FrameStats& LastStats() const { return _last; }

private:
    CameraView MainCamera(World& world, float aspect) const;
    void CollectGizmos(World& world);

    Renderer& _renderer;
    DrawList _world, _screen;
    std::vector<LineVertex> _lines;
    FrameStats _last;
};

}  // namespace fc::render
