#include "render/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/World.h"
#include "render/CameraMath.h"
#include "render/GizmoLines.h"
#include "render/Gl.h"

namespace fc::render {

// Both collectors keep a reference to _materials, which is declared before them and so is
// constructed first and destroyed last.
SceneDrawer::SceneDrawer(Renderer& renderer, std::string contentRoot)
    : _renderer(renderer),
      _materials(renderer, std::move(contentRoot)),
      _worldItems(renderer, _materials),
      _interface(renderer, _materials) {}

CameraView SceneDrawer::MainCamera(World& world, float aspect, Color& clear) const {
    if (Camera* camera = Camera::Main(world)) {
        const Transform& t = camera->GetTransform();
        clear = camera->ClearColor();
        return MakeCameraView(t.Position(), t.Rotation(), camera->FieldOfView(), aspect, camera->NearClip(),
                              camera->FarClip());
    }
    // With no main camera the world is still shown, from a fixed point above and behind the
    // origin.
    clear = Color(0.19f, 0.3f, 0.47f);
    return LookAtView({0, 10, -12}, {0, 0, 4}, 60, aspect);
}

void SceneDrawer::CollectGizmos(World& world) {
    Gizmos gizmos;
    for (Scene* scene : world.LoadedScenes())
        for (const auto& object : scene->AllObjects()) {
            // Inactive objects and those waiting to be destroyed draw no gizmos, nor do disabled
            // components.
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            for (const auto& c : object->Components())
                if (c->Enabled()) c->OnEditorDraw(gizmos);
        }
    // Appends to _lines without clearing it; the callers do that at the start of their frame.
    AppendGizmoLines(gizmos, _lines);
}

void SceneDrawer::DrawView(World& world, const FrameTarget& target, const CameraView& camera, Color clear, int x, int y,
                           int w, int h, const std::vector<LineVertex>& extra) {
    _world.Clear();
    _lines.clear();
    // The editor drawing steps first: they may bring generated meshes up to date.
    CollectGizmos(world);
    _worldItems.Collect(world, camera.position, _world);
    ApplyLook(world);  // no sky: the view's own clear colour stands behind the world
    _renderer.BeginFrame(target.width, target.height, Color(0.12f, 0.12f, 0.14f));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(x, y, w, h);
    _renderer.Draw(_world, camera);
    _lines.insert(_lines.end(), extra.begin(), extra.end());
    _renderer.DrawLines(_lines, camera, false);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.width, target.height);
    _last = _renderer.Stats();
    if (++_frames % 300 == 0) {
        _renderer.Meshes().Sweep();
        _materials.Sweep();
    }
}

float SceneDrawer::HorizonOnScreen(const CameraView& camera) {
    // A point far ahead at the camera's own height lies on the horizon.
    Vec3 flat{camera.forward.x, 0, camera.forward.z};
    if (flat.Length() < 1e-3f) return 0.45f;  // looking straight up or down: no horizon in view
    Vec3 p = camera.position + flat.Normalized() * 1000.0f;
    Mat4 vp = camera.projection * camera.view;
    // The matrix is stored by columns, so elements 1, 5, 9 and 13 form the row that gives y, and
    // 3, 7, 11 and 15 the row that gives w.
    const float* m = vp.m;
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // The point is not in front of the camera, and dividing by w would give a meaningless height.
    if (w <= 1e-4f) return 0.45f;
    // Maps -1..1 to 0..1, so y / w = 0.2 gives 0.6. The upper limit of 0.98 leaves a strip at the
    // top for the gradient to the sky's colour.
    return std::clamp((y / w + 1) * 0.5f, 0.0f, 0.98f);
}

const Atmosphere* SceneDrawer::ApplyLook(World& world) {
    if (_atmosphereWatch.Changed(world)) world.FindObjectsOfType(_atmospheres, true);
    const Atmosphere* found = Atmosphere::Best(_atmospheres);
    if (!found) {
        // No environment says otherwise: plain light, the camera's clear colour, no fog.
        Look plain;
        plain.time = static_cast<float>(world.GetTime().time);
        _renderer.SetLook(plain);
        return nullptr;
    }
    const Atmosphere& a = *found;
    Look look;
    look.lightDir = a.LightDirection();
    look.lightColor = a.LightColor();
    look.ambient = a.Ambient();
    look.fogColor = a.FogColor();
    look.fogStart = a.FogStart();
    look.fogEnd = a.FogEnd() > a.FogStart() ? a.FogEnd() : a.FogStart() + 1;
    look.time = static_cast<float>(world.GetTime().time);
    _renderer.SetLook(look);
    return found;
}

void SceneDrawer::BuildSky(const Atmosphere& a, const FrameTarget& target, const CameraView& camera) {
    // A screen-wide gradient: the horizon colour up to where the true horizon crosses the screen
    // (so the fogged far floor meets sky of its own colour), the sky's colour above it.
    const float h = HorizonOnScreen(camera);
    Color top = a.SkyTop(), horizon = a.SkyHorizon();
    auto same = [](Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
    // The mesh itself remembers what it was built from: vertex 0 has the horizon colour, the last
    // one the top colour, and vertex 2 begins the middle row at height h. It is rebuilt only when
    // one of these differs.
    if (_sky.Empty() || !same(_sky.colors[0], horizon) || !same(_sky.colors.back(), top) || _sky.positions[2].y != h) {
        _sky.Clear();
        const float rows[] = {0, h, 1};
        const Color colours[] = {horizon, horizon, top};
        for (int i = 0; i < 3; ++i) {
            _sky.AddVertex({0, rows[i], 0}, {0, 0, -1}, {0, rows[i]});
            _sky.AddVertex({1, rows[i], 0}, {0, 0, -1}, {1, rows[i]});
            _sky.colors.push_back(colours[i]);
            _sky.colors.push_back(colours[i]);
        }
        for (uint32_t i = 0; i < 2; ++i) {
            uint32_t b = i * 2;
            _sky.AddTriangle(b, b + 2, b + 1);
            _sky.AddTriangle(b + 1, b + 2, b + 3);
        }
        // A rebuilt sky has the same vertex and index counts as before, so only the new version
        // makes the mesh cache upload it again.
        ++_skyVersion;
    }
    DrawMaterial state;
    state.shader = ShaderKind::Unlit;
    // The mesh is a unit square, scaled here to the target's size in pixels.
    _skyList.Add(_renderer.Meshes().Get(&_sky, _skyVersion), state,
                 {Mat4::TRS({0, 0, 0}, Quat::Identity(),
                            {static_cast<float>(target.width), static_cast<float>(target.height), 1}),
                  Color{1, 1, 1, 1},
                  {0, 0, 1, 1}});
}

void SceneDrawer::DrawWorldPicture(const FrameTarget& target) {
    if (_pictureQuad.Empty()) {
        for (int i = 0; i < 4; ++i) {
            const float x = static_cast<float>(i % 2), y = static_cast<float>(i / 2);
            _pictureQuad.AddVertex({x, y, 0}, {0, 0, -1}, {x, y});
            _pictureQuad.colors.push_back(Color{1, 1, 1, 1});
        }
        _pictureQuad.AddTriangle(0, 2, 1);
        _pictureQuad.AddTriangle(1, 2, 3);
    }
    _pictureList.Clear();
    DrawMaterial state;
    state.shader = ShaderKind::Unlit;
    state.texture = &_buffer.Picture();
    _pictureList.Add(_renderer.Meshes().Get(&_pictureQuad, 1), state,
                     {Mat4::TRS({0, 0, 0}, Quat::Identity(),
                                {static_cast<float>(target.width), static_cast<float>(target.height), 1}),
                      Color{1, 1, 1, 1},
                      {0, 0, 1, 1}});
    _renderer.DrawScreen(_pictureList, target.width, target.height);
}

void SceneDrawer::Draw(World& world, const FrameTarget& target, DebugOverlay& overlay) {
    _world.Clear();
    _screen.Clear();
    _overlayList.Clear();
    _lines.clear();
    float aspect = target.height > 0 ? static_cast<float>(target.width) / target.height : 1;
    Color clear;
    CameraView camera = MainCamera(world, aspect, clear);
    _worldItems.Collect(world, camera.position, _world);
    _interface.Collect(world, _screen);

    // The world's own pixels: the frame's, or the buffer's.
    FrameTarget view = target;
    const bool buffered = target.worldScale > 0;
    if (buffered) {
        view.width = std::max(1, static_cast<int>(std::lround(target.width * target.worldScale)));
        view.height = std::max(1, static_cast<int>(std::lround(target.height * target.worldScale)));
        _buffer.Begin(view.width, view.height);
    }
    _skyList.Clear();
    if (const Atmosphere* a = ApplyLook(world)) BuildSky(*a, view, camera);
    _renderer.BeginFrame(view.width, view.height, clear);
    _renderer.DrawScreen(_skyList, view.width, view.height);
    _renderer.Draw(_world, camera);
    if (target.overlay) {
        CollectGizmos(world);
        _renderer.DrawLines(_lines, camera, false);
    }
    if (buffered) {
        _buffer.End();
        _renderer.BeginTarget(target.width, target.height, clear);
        DrawWorldPicture(target);
    }
    if (target.interfaceWidth > 0 && target.interfaceHeight > 0)
        _renderer.DrawScreen(_screen, target.interfaceWidth, target.interfaceHeight);
    else
        _renderer.DrawScreen(_screen, target.width, target.height);
    _last = _renderer.Stats();
    if (target.overlay) {
        overlay.Draw(_renderer, _overlayList, _last, target.width, target.height, target.pixelScale);
        _renderer.DrawScreen(_overlayList, target.width, target.height);
    }
    if (++_frames % 300 == 0) {
        _renderer.Meshes().Sweep();
        _materials.Sweep();
    }
}

}  // namespace fc::render
