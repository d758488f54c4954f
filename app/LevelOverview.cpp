/*
 * Moves the level's main camera once so that it looks straight down on the whole track. Two
 * callbacks drive it: one notes that a scene was announced, the other tries the set-up at each
 * frame start until a track and a camera are both found. The height comes from the track's extent
 * and the camera's field of view.
 */
#include "app/LevelOverview.h"

#include <algorithm>
#include <cmath>

#include "engine/data/JsonFields.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineComponent.h"
#include "game/flow/EventManager.h"
#include "game/track/SplineTrackHandler.h"

namespace fc::app {

namespace {
constexpr float kFieldOfView = 40;  // degrees, vertical
constexpr float kMargin = 1.12f;    // room around the track
}  // namespace

LevelOverview::LevelOverview(World& world, float aspect) : _world(world), _aspect(aspect) {
    _frameToken = world.frameBegun.Add([this] { Frame(); });
    _loadedToken = EventManager::OnSceneLoaded.Add([this] { _loaded = true; });
}

// Both callbacks capture `this`, so they must be gone before the object is.
LevelOverview::~LevelOverview() {
    _world.frameBegun.Remove(_frameToken);
    EventManager::OnSceneLoaded.Remove(_loadedToken);
}

void LevelOverview::Frame() {
    if (!_loaded || _done) return;
    SplineComponent* spline = Utilities::SplineTrack::SplineTrackHandler::Spline();
    SceneObject* cameraObject = _world.FindWithTag("MainCamera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    // Returns with _done still false, so the next frame tries again.
    if (!spline || !camera) return;
    _done = true;

    // The track's extent from above, with the finale standing at its end.
    const Spline& track = spline->WorldSpline();
    Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    // Samples every metre, with the last one held to the track's end: at 10.7 m, d = 11 passes the
    // test and samples 10.7.
    for (float d = 0, length = track.Length(); d <= length + 0.5f; d += 1.0f) {
        Vec3 p = track.SampleAtDistance(std::min(d, length)).position;
        lo = {std::min(lo.x, p.x - 6), 0, std::min(lo.z, p.z - 6)};
        hi = {std::max(hi.x, p.x + 6), 0, std::max(hi.z, p.z + 6)};
    }
    const Vec3 centre{(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
    const float t = std::tan(kFieldOfView * 0.5f * 3.14159265f / 180);
    // The larger need wins. For 100 m by 40 m at 16:9, depth asks 50 / 0.364 = 137 m and width 31
    // m, so the height is about 154 m.
    const float height = kMargin * std::max((hi.z - lo.z) / 2 / t, (hi.x - lo.x) / 2 / (t * _aspect));

    // The camera leaves the crowd and looks straight down, north at the top.
    for (const auto& c : cameraObject->Components())
        if (c.get() != camera && c->TypeName() != std::string_view("Transform")) c->SetEnabled(false);
    Transform& t2 = cameraObject->GetTransform();
    t2.SetParent(nullptr, true);
    t2.SetPositionAndRotation({centre.x, height, centre.z}, Quat::Euler({90, 0, 0}));
    camera->SetFieldOfView(kFieldOfView);
    camera->SetClipPlanes(1, height + 200);

    // No fog between the camera and the track, no interface over it.
    Json clear{{"fogStart", height + 500}, {"fogEnd", height + 1000}};
    for (Atmosphere* a : _world.FindObjectsOfType<Atmosphere>()) {
        DataErrors errors("overview");
        JsonFieldReader reader(clear, "", errors, RefCodec{});
        a->Fields(reader);
    }
    if (SceneObject* canvas = _world.FindObject("Core:Canvas")) canvas->SetActive(false);
}

}  // namespace fc::app
