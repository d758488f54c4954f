#pragma once
// The debug overlay's corner: frame time, frames per second, draw calls and triangles.
#include <string>

#include "render/Renderer.h"

namespace fc::render {

class DebugOverlay {
public:
    // Smooths over about half a second of frames.
    void AddFrame(double seconds);
    double FrameMilliseconds() const { return _average * 1000.0; }
    double FramesPerSecond() const { return _average > 0 ? 1.0 / _average : 0.0; }
    std::string Text(const FrameStats& stats) const;
    // Adds the text, in pixels from the bottom-left corner, to a screen draw list.
    void Draw(Renderer& renderer, DrawList& screen, const FrameStats& stats, int width, int height, float pixelScale);

private:
    double _average = 0;
    MeshData _mesh;
    std::string _shown;
    uint64_t _version = 0;
};

}  // namespace fc::render
