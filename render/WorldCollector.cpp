#include "render/WorldCollector.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/World.h"
#include "render/LineRibbon.h"

namespace fc::render {

namespace {

constexpr int kSpriteQueue = 3000;

int BlendedQueue(const DrawMaterial& m) { return m.queue >= kTransparentQueue ? m.queue : kSpriteQueue; }

TextAlign ToAlign(TextAlignment a) {
    return a == TextAlignment::Left ? TextAlign::Left : a == TextAlignment::Right ? TextAlign::Right : TextAlign::Center;
}

}  // namespace

void WorldCollector::Add(const MeshData* mesh, uint64_t version, const DrawMaterial& m, const DrawInstance& i,
                         DrawList& out) {
    out.Add(_renderer.Meshes().Get(mesh, version), m, i);
}

void WorldCollector::Collect(World& world, Vec3 eye, DrawList& out) {
    ++_frame;
    for (auto& [key, strip] : _strips) strip.used = false;
    for (Scene* scene : world.LoadedScenes())
        for (const auto& object : scene->AllObjects())
            if (object->ActiveInHierarchy() && !object->IsDestroyPending()) Object(*object, eye, out);
    for (auto it = _strips.begin(); it != _strips.end();) it = it->second.used ? std::next(it) : _strips.erase(it);
    _texts.Sweep();
}

void WorldCollector::Object(SceneObject& o, Vec3 eye, DrawList& out) {
    const Transform& t = o.GetTransform();
    if (auto* r = o.GetComponent<MeshRenderer>(); r && r->IsVisible() && r->Mesh()) {
        const Material* m = r->DrawnMaterial();
        DrawInstance i{t.LocalToWorld(), Color::White(), {0, 0, 1, 1}};
        _materials.InstanceOf(m, i);
        Add(r->Mesh(), r->HasGeneratedMesh() ? r->MeshVersion() : 0, _materials.StateOf(m), i, out);
    }
    if (auto* r = o.GetComponent<LineRenderer>(); r && r->IsVisible() && r->PositionCount() >= 2) {
        Strip& s = _strips[r];
        BuildLineRibbon(r->WorldPositions(), r->StartWidth(), r->EndWidth(), eye, s.mesh);
        s.version = _frame;
        s.used = true;
        const Material* m = r->DrawnMaterial();
        DrawMaterial state = _materials.StateOf(m);
        if (state.shader == ShaderKind::Lit) state.shader = ShaderKind::Unlit;
        state.doubleSided = true;
        DrawInstance i;
        _materials.InstanceOf(m, i);
        Add(&s.mesh, s.version, state, i, out);
    }
    if (auto* r = o.GetComponent<SpriteRenderer>(); r && r->IsVisible() && !r->Sprite().empty()) {
        DrawMaterial state = _materials.StateOf(r->DrawnMaterial());
        state.shader = ShaderKind::Unlit;
        state.queue = BlendedQueue(state);
        state.texture = _materials.Picture(r->Sprite());
        state.doubleSided = true;
        Vec2 size = r->Size();
        DrawInstance i{t.LocalToWorld() * Mat4::TRS({}, Quat::Identity(), {size.x, size.y, 1}), r->GetColor(),
                       {0, 0, 1, 1}};
        Add(MeshData::Builtin("quad"), 0, state, i, out);
    }
    if (auto* text = o.GetComponent<Text3D>(); text && text->IsActiveAndEnabled() && !text->Text().empty()) {
        const auto& laid = _texts.Get(_renderer.Font(), text->Text(), {1, ToAlign(text->Alignment()), true, 1});
        DrawMaterial state;
        state.shader = ShaderKind::Text;
        state.queue = kSpriteQueue;
        DrawInstance i{t.LocalToWorld() * Mat4::TRS({}, Quat::Identity(), Vec3::One() * text->LineHeight()),
                       text->GetColor(), {0, 0, 1, 1}};
        Add(&laid.mesh, laid.version, state, i, out);
    }
    if (auto* ps = o.GetComponent<ParticleSystem>(); ps && ps->IsActiveAndEnabled() && ps->ParticleCount() > 0) {
        ParticleRenderer* r = ps->GetRenderer();
        if (r && !r->IsVisible()) return;
        const Material* m = r ? r->DrawnMaterial() : nullptr;
        DrawMaterial state = _materials.StateOf(m);
        state.shader = ShaderKind::Billboard;
        state.queue = BlendedQueue(state);
        Color tint = m ? m->GetColor() : Color::White();
        const GpuMesh* quad = _renderer.Meshes().Get(MeshData::Builtin("quad"));
        for (const Particle& p : ps->Particles()) {
            Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
            out.Add(quad, state, {Mat4::TRS(p.position, Quat::Identity(), Vec3::One() * p.size), c, {0, 0, 1, 1}});
        }
    }
}

}  // namespace fc::render
