#include "render/SceneDrawer.h"

#include "engine/scene/Gizmos.h"
#include "engine/scene/World.h"
#include "render/CameraMath.h"
#include "render/GizmoLines.h"

namespace fc::render {

namespace {
const Color kSky{0.55f, 0.78f, 0.95f};
}

CameraView SceneDrawer::MainCamera(World& /*world*/, float aspect) const {
    return LookAtView({0, 10, -12}, {0, 0, 4}, 60, aspect);
}

void SceneDrawer::CollectGizmos(World& world) {
    Gizmos gizmos;
    for (Scene* scene : world.LoadedScenes())
        for (const auto& object : scene->AllObjects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroyPending()) continue;
            for (const auto& c : object->Components())
                if (c->Enabled()) c->OnEditorDraw(gizmos);
        }
    AppendGizmoLines(gizmos, _lines);
}

void SceneDrawer::Draw(World& world, const FrameTarget& target, DebugOverlay& overlay) {
    _world.Clear();
    _screen.Clear();
    _lines.clear();
    float aspect = target.height > 0 ? static_cast<float>(target.width) / target.height : 1;
    CameraView camera = MainCamera(world, aspect);
    _renderer.BeginFrame(target.width, target.height, kSky);
    _renderer.Draw(_world, camera);
    if (target.overlay) {
        CollectGizmos(world);
        _renderer.DrawLines(_lines, camera, false);
    }
    _renderer.DrawScreen(_screen, target.width, target.height);
    _last = _renderer.Stats();
    if (target.overlay) {
        DrawList overlayList;
        overlay.Draw(_renderer, overlayList, _last, target.width, target.height, target.pixelScale);
        _renderer.DrawScreen(overlayList, target.width, target.height);
    }
}

}  // namespace fc::render
