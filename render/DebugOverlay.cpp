/*
 * Keeps a smoothed frame time and shows it, with the frame's draw counts, as yellowish text in the
 * top-left corner, laying the text out again only when the string differs from the one last shown.
 */
#include "render/DebugOverlay.h"

#include <cstdio>

namespace fc::render {

void DebugOverlay::AddFrame(double seconds) {
    // The first frame sets the average outright; later ones move it a twentieth of the way. An
    // average of 0.010 s followed by a 0.030 s frame becomes 0.011 s.
    _average = _average <= 0 ? seconds : _average + (seconds - _average) * 0.05;
}

std::string DebugOverlay::Text(const FrameStats& stats) const {
    char line[160];
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps\n%d draw calls  %zu triangles", FrameMilliseconds(),
                  FramesPerSecond(), stats.drawCalls, stats.triangles);
    return line;
}

void DebugOverlay::Draw(Renderer& renderer, DrawList& screen, const FrameStats& stats, int /*width*/, int height,
                        float pixelScale) {
    std::string text = Text(stats);
    if (text != _shown || _mesh.Empty()) {
        _mesh = renderer.Font().Layout(text, {1, TextAlign::Left, false, 1});
        _shown = text;
        ++_version;
    }
    // The font's version fills the upper 32 bits, so a change in either the text or the atlas
    // changes the combined version.
    const GpuMesh* mesh = renderer.Meshes().Get(&_mesh, _version ^ (renderer.Font().Version() << 32));
    if (!mesh) return;
    float lineHeight = 18 * pixelScale;
    DrawMaterial material;
    material.shader = ShaderKind::Text;
    material.queue = 4000;
    DrawInstance instance;
    instance.model = Mat4::TRS({8 * pixelScale, height - lineHeight, 0}, Quat::Identity(), Vec3::One() * lineHeight);
    instance.color = Color(1, 1, 0.3f, 1);
    screen.Add(mesh, material, instance);
}

}  // namespace fc::render
