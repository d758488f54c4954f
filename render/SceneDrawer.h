#pragma once
// Draws one frame of the world: the main camera's view of the render components, the interface
// on top, and with the debug overlay the editor drawing steps and the frame's figures.
#include <string>
#include <vector>

#include "render/DebugOverlay.h"
#include "render/InterfaceCollector.h"
#include "render/WorldBuffer.h"
#include "render/WorldCollector.h"

namespace fc {
class Atmosphere;
class World;
}  // namespace fc

namespace fc::render {

struct FrameTarget {
    int width = 0, height = 0;  // pixels
    float pixelScale = 1;       // pixels per window unit
    bool overlay = false;
    // The screen the game lays its interface out on, when it is not the target (a replay drawn
    // in a window smaller than the recorded screen); 0 for the target's own size.
    int interfaceWidth = 0, interfaceHeight = 0;
    // 0: the world straight into the frame. Else it is drawn, multisampled, into a buffer of
    // this fraction of the frame's pixels and stretched over it; the interface stays sharp.
    float worldScale = 0;
};

class SceneDrawer {
public:
    // Pictures (main textures, sprites, interface images) are read from under `contentRoot`.
    SceneDrawer(Renderer& renderer, std::string contentRoot);
    void Draw(World& world, const FrameTarget& target, DebugOverlay& overlay);
    // The editor's view: the world through `camera` into the pixel rectangle (x, y from the
    // bottom-left, w, h) of a `target`-sized frame, with the editor drawing steps and `extra`
    // lines (selection, handles) on top; no interface.
    void DrawView(World& world, const FrameTarget& target, const CameraView& camera, Color clear, int x, int y, int w,
                  int h, const std::vector<LineVertex>& extra);
    // Draw calls and triangles of the last frame, the overlay's own text left out.
    const FrameStats& LastStats() const { return _last; }

private:
    CameraView MainCamera(World& world, float aspect, Color& clear) const;
    void CollectGizmos(World& world);
    // The world's atmosphere into the renderer (the plain look without one); the atmosphere, or null.
    const Atmosphere* ApplyLook(World& world);
    // The sky's gradient behind everything, from `a`, into the sky list.
    void BuildSky(const Atmosphere& a, const FrameTarget& target, const CameraView& camera);
    // The world buffer's picture over the whole frame.
    void DrawWorldPicture(const FrameTarget& target);
    // Where the horizon crosses the screen, from the bottom (0) to the top (1).
    static float HorizonOnScreen(const CameraView& camera);

    Renderer& _renderer;
    MaterialMapping _materials;
    WorldCollector _worldItems;
    InterfaceCollector _interface;
    DrawList _world, _screen, _overlayList, _skyList, _pictureList;
    MeshData _sky, _pictureQuad;
    WorldBuffer _buffer;
    uint64_t _skyVersion = 0;
    WorldChangeWatch _atmosphereWatch;
    std::vector<Atmosphere*> _atmospheres;  // on every live object, inactive ones too
    std::vector<LineVertex> _lines;
    FrameStats _last;
    int _frames = 0;
};

}  // namespace fc::render
