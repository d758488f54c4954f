#pragma once
// Draws ordered draw lists with the game's shaders and counts what a frame cost. Needs a current
// OpenGL 3.3 core context.
#include "render/Gl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/DrawList.h"
#include "render/FontAtlas.h"
#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/Texture.h"

namespace fc::render {

struct CameraView {
    Mat4 view, projection;
    Vec3 position, forward{0, 0, 1};
};

struct FrameStats {
    int drawCalls = 0;
    size_t triangles = 0;
    size_t instances = 0;
};

// The light and air the world is drawn in (the environment's atmosphere); as it stands, the plain
// look of a world without one.
struct Look {
    Vec3 lightDir = (Quat::Euler(50, -30, 0) * Vec3::Forward()).Normalized();
    Color lightColor{1, 1, 1, 1};
    float ambient = 0.45f;
    Color fogColor{1, 1, 1, 1};
    float fogStart = 1e9f, fogEnd = 2e9f;  // no fog
    float time = 0;                        // the game's seconds, for what moves by itself (water)
};

struct LineVertex {
    Vec3 position;
    Color color;
};

class Renderer {
public:
    Renderer();
    ~Renderer();

    // Builds the shaders and the default white texture and opens the font the content ships;
    // false with the reason.
    bool Init(const std::string& contentRoot, std::string& error);
    void BeginFrame(int width, int height, Color clear);
    // Clears the bound target and draws into all of it, the frame's counts kept (a second target
    // of the same frame).
    void BeginTarget(int width, int height, Color clear);
    // Draws `list` through `camera`, in world space with depth.
    void Draw(DrawList& list, const CameraView& camera);
    // Draws `list` over everything, in pixels from the bottom-left corner.
    void DrawScreen(DrawList& list, int width, int height);
    void DrawLines(const std::vector<LineVertex>& lines, const CameraView& camera, bool depthTest);

    const FrameStats& Stats() const { return _stats; }
    MeshCache& Meshes() { return _meshes; }
    FontAtlas& Font() { return _font; }
    const Texture* FontTexture();  // the atlas, uploaded again when glyphs were added
    // Loads a PNG texture once by path; null (warned once) when it cannot be read.
    const Texture* TextureFromFile(const std::string& path);
    Vec3 LightDirection() const { return _look.lightDir; }
    void SetLook(const Look& look) { _look = look; }

private:
    GlProgram& ProgramFor(ShaderKind kind) { return *_programs[static_cast<int>(kind)]; }
    void Execute(DrawList& list, const Mat4& viewProj, const Mat4& view, bool depth);
    // The switches a batch draws with, as last sent within one pass.
    struct DrawState {
        bool known = false;  // nothing sent yet in this pass
        bool blend = false, depthTest = false, depthWrite = false, colorWrite = false, cull = false;
    };
    void ApplyState(const DrawMaterial& m, bool depth, DrawState& now);

    std::vector<std::unique_ptr<GlProgram>> _programs;
    GlProgram _lineProgram;
    MeshCache _meshes;
    FontAtlas _font;
    Texture _white, _fontTexture;
    uint64_t _fontVersion = ~0ull;
    std::map<std::string, std::unique_ptr<Texture>> _textures;
    GLuint _instanceBuffer = 0, _lineVao = 0, _lineBuffer = 0;
    Look _look;
    Vec3 _cameraPos;
    FrameStats _stats;
};

}  // namespace fc::render
