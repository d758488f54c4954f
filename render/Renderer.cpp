#include "render/Renderer.h"

#include "engine/base/Log.h"
#include "render/GpuMesh.h"
#include "render/Shaders.h"

namespace fc::render {

namespace {

constexpr ShaderKind kKinds[] = {ShaderKind::Lit,  ShaderKind::Unlit,     ShaderKind::DepthMask, ShaderKind::Liquid,
                                 ShaderKind::Text, ShaderKind::Billboard, ShaderKind::Water};

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Init creates this buffer only after the shaders, so a failed build also leaves it 0 and
    // skips the deletes below.
    if (!_instanceBuffer) return;  // never started
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_lineBuffer);
    glDeleteVertexArrays(1, &_lineVao);
}

bool Renderer::Init(const std::string& contentRoot, std::string& error) {
    for (ShaderKind kind : kKinds) {
        auto program = std::make_unique<GlProgram>();
        if (!program->Build(ShaderName(kind), VertexShaderSource(kind), FragmentShaderSource(kind), error))
            return false;
        _programs.push_back(std::move(program));
    }
    if (!_lineProgram.Build("line", LineVertexShaderSource(), LineFragmentShaderSource(), error)) return false;
    // Bound where a material has no texture: sampling white leaves the vertex and instance colours
    // as they are.
    Image white{1, 1, {255, 255, 255, 255}};
    _white.UploadRgba(white, true, false);
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_lineBuffer);
    glGenVertexArrays(1, &_lineVao);
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    // Slots 0 and 3 match a_pos and a_color in the line vertex shader.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<const void*>(offsetof(LineVertex, color)));
    glBindVertexArray(0);
    std::string fontError;
    // A font that cannot be loaded costs only the texts; Init still succeeds.
    if (!_font.Load(FontAtlas::DefaultFontPath(contentRoot), 64, fontError))
        Log::Main().Warning("Texts are not drawn: " + fontError);
    glFrontFace(GL_CW);  // our meshes wind clockwise seen from outside
    return true;
}

void Renderer::BeginFrame(int width, int height, Color clear) {
    _stats = {};
    BeginTarget(width, height, clear);
}

void Renderer::BeginTarget(int width, int height, Color clear) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

const Texture* Renderer::FontTexture() {
    // The stored version starts with all bits set, so the first call after loading uploads the
    // atlas; later calls do so only when its version has moved.
    if (_font.Loaded() && _font.Version() != _fontVersion) {
        _fontTexture.UploadCoverage(_font.Width(), _font.Height(), _font.Pixels().data());
        _fontVersion = _font.Version();
    }
    return &_fontTexture;
}

const Texture* Renderer::TextureFromFile(const std::string& path) {
    auto it = _textures.find(path);
    if (it != _textures.end()) return it->second.get();
    Image image;
    std::string error;
    std::unique_ptr<Texture> texture;
    if (ReadPng(path, image, error)) {
        texture = std::make_unique<Texture>();
        texture->UploadRgba(image);
    } else {
        Log::Main().Warning("Texture not drawn: " + error);
    }
    // A failed read is stored as null too, so the file is neither tried nor warned about again.
    return _textures.emplace(path, std::move(texture)).first->second.get();
}

void Renderer::ApplyState(const DrawMaterial& m, bool depth, DrawState& now) {
    DrawState want;
    want.blend = m.Transparent() || m.shader == ShaderKind::Text || m.shader == ShaderKind::Billboard;
    want.depthTest = depth;
    const bool mask = m.shader == ShaderKind::DepthMask;
    want.depthWrite = mask || (depth && !want.blend);
    want.colorWrite = !mask;
    want.cull = !(m.doubleSided || !depth || m.shader == ShaderKind::Liquid || m.shader == ShaderKind::Text ||
                  m.shader == ShaderKind::Billboard);
    // Only what differs from the batch before is sent.
    const bool all = !now.known;
    if (all || want.blend != now.blend) want.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (all || want.depthTest != now.depthTest) depth ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (all || want.depthWrite != now.depthWrite) glDepthMask(want.depthWrite ? GL_TRUE : GL_FALSE);
    if (all || want.colorWrite != now.colorWrite) {
        const GLboolean c = want.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(c, c, c, c);
    }
    if (all || want.cull != now.cull) want.cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    want.known = true;
    now = want;
}

void Renderer::Execute(DrawList& list, const Mat4& viewProj, const Mat4& view, bool depth) {
    if (list.Empty()) return;
    const auto& instances = list.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The glyphs were laid out while the lists were gathered: the atlas is brought up to date
    // before the first batch, so no upload rebinds a texture in the middle of the pass.
    const Texture* font = FontTexture();
    // The interface is drawn as it is: full light, no fog.
    const Color white{1, 1, 1, 1};
    const Color& light = depth ? _look.lightColor : white;
    const Vec3 lightColor{light.r, light.g, light.b};
    const Vec3 fogColor{_look.fogColor.r, _look.fogColor.g, _look.fogColor.b};
    const Vec2 fogRange = depth ? Vec2{_look.fogStart, _look.fogEnd} : Vec2{1e9f, 2e9f};
    GlProgram* current = nullptr;
    const Texture* bound = nullptr;
    DrawState state;
    for (const DrawBatch& batch : list.Batches()) {
        const DrawMaterial& m = batch.material;
        GlProgram& program = ProgramFor(m.shader);
        if (&program != current) {
            program.Use();
            // Each program keeps what it was given: what is the same as last time is not sent.
            program.Set(Uniform::ViewProj, viewProj);
            program.Set(Uniform::View, view);
            program.Set(Uniform::LightDir, _look.lightDir);
            program.Set(Uniform::Ambient, depth ? _look.ambient : 1.0f);
            program.Set(Uniform::LightColor, lightColor);
            program.Set(Uniform::CameraPos, _cameraPos);
            program.Set(Uniform::FogColor, fogColor);
            program.Set(Uniform::FogRange, fogRange);
            program.Set(Uniform::Shine, depth ? 1.0f : 0.0f);
            program.Set(Uniform::Time, _look.time);
            current = &program;
        }
        if (m.shader == ShaderKind::Liquid) {
            program.Set(Uniform::Fill, m.fillAmount);
            program.Set(Uniform::Tint, m.tint);
            program.Set(Uniform::Wobble, Vec2{m.wobbleX, m.wobbleZ});
        }
        if (m.shader == ShaderKind::Billboard) program.Set(Uniform::Round, m.texture ? 0 : 1);
        const Texture* texture = m.shader == ShaderKind::Text ? font : (m.texture ? m.texture : &_white);
        if (texture != bound) {
            texture->Bind(0);
            bound = texture;
        }
        ApplyState(m, depth, state);
        batch.mesh->Bind();
        batch.mesh->BindInstances(_instanceBuffer, batch.first * sizeof(DrawInstance));
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++_stats.drawCalls;
        _stats.instances += batch.count;
        _stats.triangles += batch.mesh->TriangleCount() * batch.count;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::Draw(DrawList& list, const CameraView& camera) {
    _cameraPos = camera.position;
    list.Build(camera.position, camera.forward);
    Execute(list, camera.projection * camera.view, camera.view, true);
}

void Renderer::DrawScreen(DrawList& list, int width, int height) {
    Mat4 ortho = Mat4::Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -100, 100);
    // Without a depth test a later draw covers an earlier one, so the order in which the list was
    // filled has to stand.
    list.BuildInOrder();
    Execute(list, ortho, Mat4{}, false);
}

void Renderer::DrawLines(const std::vector<LineVertex>& lines, const CameraView& camera, bool depthTest) {
    if (lines.empty()) return;
    glBindVertexArray(_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, _lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(LineVertex)), lines.data(),
                 GL_STREAM_DRAW);
    _lineProgram.Use();
    _lineProgram.Set(Uniform::ViewProj, camera.projection * camera.view);
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
    ++_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace fc::render
