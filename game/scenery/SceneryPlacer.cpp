#include "game/scenery/SceneryPlacer.h"

#include <algorithm>
#include <limits>

#include "engine/base/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/track/SplineTrackHandler.h"

namespace Scenery {

FC_REGISTER_COMPONENT(SceneryPlacer);

void SceneryPlacer::Fields(fc::FieldVisitor& v) {
    v.Field("gap", gap);
    v.Field("near", near);
    v.Field("far", far);
    v.Field("clearance", clearance);
    v.Field("groundHeight", groundHeight);
    v.Field("seed", seed);
}

void SceneryPlacer::RuntimeFields(fc::FieldVisitor& v) { v.Field("_placed", _placed); }

void SceneryPlacer::OnFrame() {
    fc::SplineComponent* track = Utilities::SplineTrack::SplineTrackHandler::Spline();
    if (!track || track == _track.Get()) return;
    Clear();
    _track = track;
    Place(*track);
}

void SceneryPlacer::Clear() {
    for (auto& prop : _props)
        if (prop) GetWorld().Destroy(prop.Get());
    _props.clear();
    _placed = 0;
    _track.Reset();
}

void SceneryPlacer::Place(const fc::SplineComponent& track) {
    std::vector<const fc::SceneObject*> models;
    for (fc::Transform* child : GetTransform().Children())
        if (!child->GetSceneObject().ActiveSelf()) models.push_back(&child->GetSceneObject());
    const fc::Spline& spline = track.WorldSpline();
    const float length = spline.Length();
    if (models.empty() || length <= 0 || gap <= 0) return;
    // A damaged track of absurd length (or a gap of next to nothing) is left bare: sampling it
    // would never end. A level's track is well under a kilometre.
    constexpr float kLongestTrack = 100000, kMostRows = 20000;
    if (!(length <= kLongestTrack) || length / gap > kMostRows) return;
    // The track's line, a sample every two metres, to keep every prop clear of all of it.
    std::vector<fc::Vec3> line;
    for (float d = 0; d <= length; d += 2) line.push_back(spline.PoseAtDistance(d).position);
    line.push_back(spline.PoseAtDistance(length).position);
    auto clear = [&](fc::Vec3 p) {
        float nearest = std::numeric_limits<float>::max();
        for (const fc::Vec3& q : line) nearest = std::min(nearest, (fc::Vec2{p.x - q.x, p.z - q.z}).Length());
        return nearest >= clearance;
    };
    fc::Random random(static_cast<uint64_t>(seed));
    for (float d = gap * 0.5f; d < length; d += gap)
        for (float side : {-1.0f, 1.0f}) {
            fc::SplinePose pose = spline.PoseAtDistance(d + random.Range(-gap * 0.3f, gap * 0.3f));
            fc::Vec3 across = pose.rotation * fc::Vec3::Right();
            fc::Vec3 at = pose.position + across * (side * random.Range(near, far));
            at.y = groundHeight;
            const fc::SceneObject* model =
                models[static_cast<size_t>(random.Range(0, static_cast<int>(models.size())))];
            fc::Quat turn = fc::Quat::Euler(0, random.Range(0.0f, 360.0f), 0) * model->GetTransform().Rotation();
            if (!clear(at)) continue;
            fc::SceneObject* prop = GetWorld().Instantiate(*model, at, turn, &GetTransform());
            if (!prop) continue;
            prop->SetActive(true);
            _props.emplace_back(prop);
            ++_placed;
        }
}

}  // namespace Scenery
