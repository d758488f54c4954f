// Drawers of the engine's own render components.
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "render/DrawList.h"
#include "render/LineRibbon.h"
#include "render/WorldCollector.h"

namespace fc::render {

namespace {

constexpr int kSpriteQueue = 3000;

// Moves an opaque queue up into the blended range and keeps one that is already there: 2000
// becomes 3000, 2600 stays 2600.
int BlendedQueue(const DrawMaterial& m) { return m.queue >= kTransparentQueue ? m.queue : kSpriteQueue; }

TextAlign ToAlign(TextAlignment a) {
    return a == TextAlignment::Left    ? TextAlign::Left
           : a == TextAlignment::Right ? TextAlign::Right
                                       : TextAlign::Center;
}

// A mesh name that no shape answers is the drawing's concern: said once per name, where meshes
// are drawn (a binary without a renderer has every shape it needs and nothing to say).
void WarnUnknownMesh(const MeshRenderer& r) {
    static std::set<std::string, std::less<>> told;
    if (r.MeshName().empty() || r.HasGeneratedMesh() || !told.insert(r.MeshName()).second) return;
    Log::Main().Warning(
        Format("MeshRenderer on {0}: no built-in mesh \"{1}\"", {r.GetSceneObject().Name(), r.MeshName()}));
}

void DrawMesh(const MeshRenderer& r, DrawContext& ctx) {
    if (!r.IsVisible()) return;
    if (!r.Mesh()) {
        WarnUnknownMesh(r);
        return;
    }
    const Material* m = r.DrawnMaterial();
    DrawInstance i{r.GetTransform().LocalToWorld(), Color::White(), {0, 0, 1, 1}};
    ctx.materials.InstanceOf(m, i);
    ctx.Add(r.Mesh(), r.HasGeneratedMesh() ? r.MeshVersion() : 0, ctx.materials.StateOf(m), i);
}

void DrawLine(const LineRenderer& r, DrawContext& ctx) {
    // One point makes no segment, so a ribbon needs at least two.
    if (!r.IsVisible() || r.PositionCount() < 2) return;
    MeshData& ribbon = ctx.FrameMesh(&r);
    // The ribbon is built for the current eye position, so it is rebuilt on each draw, and the
    // frame number serves as its version below.
    BuildLineRibbon(r.WorldPositions(), r.StartWidth(), r.EndWidth(), ctx.eye, ribbon);
    const Material* m = r.DrawnMaterial();
    DrawMaterial state = ctx.materials.StateOf(m);
    // Only Lit is replaced; a line whose material uses another shader keeps it.
    if (state.shader == ShaderKind::Lit) state.shader = ShaderKind::Unlit;
    state.doubleSided = true;
    DrawInstance i;
    ctx.materials.InstanceOf(m, i);
    ctx.Add(&ribbon, ctx.frame, state, i);
}

void DrawSprite(const SpriteRenderer& r, DrawContext& ctx) {
    if (!r.IsVisible() || r.Sprite().empty()) return;
    DrawMaterial state = ctx.materials.StateOf(r.DrawnMaterial());
    state.shader = ShaderKind::Unlit;
    state.queue = BlendedQueue(state);
    state.texture = ctx.materials.Picture(r.Sprite());
    state.doubleSided = true;
    Vec2 size = r.Size();
    // The size scale stands on the right, so it acts on the quad first, before the object's own
    // rotation and scale.
    DrawInstance i{r.GetTransform().LocalToWorld() * Mat4::TRS({}, Quat::Identity(), {size.x, size.y, 1}),
                   r.GetColor(),
                   {0, 0, 1, 1}};
    ctx.Add(MeshData::Builtin("quad"), 0, state, i);
}

void DrawText3D(const Text3D& text, DrawContext& ctx) {
    if (!(text.IsActiveAndEnabled() || text.IsShownWhileEditing()) || text.Text().empty()) return;
    // The layout always uses a line height of 1. Real size and colour go into the instance below,
    // so changing them needs no new glyph quads.
    const auto& laid = ctx.texts.Get(ctx.renderer.Font(), text.Text(), {1, ToAlign(text.Alignment()), true, 1});
    DrawMaterial state;
    state.shader = ShaderKind::Text;
    state.queue = kSpriteQueue;
    DrawInstance i{
        text.GetTransform().LocalToWorld() * Mat4::TRS({}, Quat::Identity(), Vec3::One() * text.LineHeight()),
        text.GetColor(),
        {0, 0, 1, 1}};
    ctx.Add(&laid.mesh, laid.version, state, i);
}

void DrawParticles(const ParticleSystem& ps, DrawContext& ctx) {
    if (!ps.IsActiveAndEnabled() || ps.ParticleCount() == 0) return;
    ParticleRenderer* r = ps.GetRenderer();
    // A system without a renderer is still drawn, with a null material and a white tint; only a
    // renderer that is present and hidden stops it.
    if (r && !r->IsVisible()) return;
    const Material* m = r ? r->DrawnMaterial() : nullptr;
    DrawMaterial state = ctx.materials.StateOf(m);
    state.shader = ShaderKind::Billboard;
    state.queue = BlendedQueue(state);
    Color tint = m ? m->GetColor() : Color::White();
    // Fetched once before the loop, because every particle shares this mesh and state and differs
    // only in its instance.
    const GpuMesh* quad = ctx.renderer.Meshes().Get(MeshData::Builtin("quad"));
    for (const Particle& p : ps.Particles()) {
        // Particle and material colours multiply channel by channel, alpha included: 0.5 and 0.5
        // give 0.25.
        Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
        ctx.Out().Add(quad, state, {Mat4::TRS(p.position, Quat::Identity(), Vec3::One() * p.size), c, {0, 0, 1, 1}});
    }
}

}  // namespace

FC_REGISTER_DRAWER(MeshRenderer, DrawMesh);
FC_REGISTER_DRAWER(LineRenderer, DrawLine);
FC_REGISTER_DRAWER(SpriteRenderer, DrawSprite);
FC_REGISTER_DRAWER(Text3D, DrawText3D);
// The system is registered rather than its ParticleRenderer, which DrawParticles reaches through
// GetRenderer().
FC_REGISTER_DRAWER(ParticleSystem, DrawParticles);

}  // namespace fc::render
