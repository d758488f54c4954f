#pragma once
// Tracks built in code: a track object with its spline, positioner and handler, and a ground
// object below it with the ground renderer and a reference cross-section.
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePositioner.h"
#include "game/track/SplineGroundRenderer.h"
#include "game/track/SplineTrackHandler.h"

namespace tracktest {

using Utilities::SplineTrack::SplineGroundRenderer;
using Utilities::SplineTrack::SplineTrackHandler;

inline std::vector<fc::SplinePoint> Points(std::initializer_list<fc::Vec3> positions) {
    std::vector<fc::SplinePoint> out;
    for (fc::Vec3 p : positions) {
        fc::SplinePoint point;
        point.position = p;
        out.push_back(point);
    }
    return out;
}

// A straight run along +z unless other points are given.
inline fc::SceneObject* AddTrack(fc::Scene& scene, const std::string& name,
                                 std::vector<fc::SplinePoint> points = Points({{0, 0, 0}, {0, 0, 100}})) {
    fc::SceneObject* track = scene.CreateObject(name);
    track->AddComponent<fc::SplineComponent>()->SetPoints(points);
    track->AddComponent<fc::SplinePositioner>();
    track->AddComponent<SplineTrackHandler>();
    fc::SceneObject* ground = scene.CreateObject(name + " Ground");
    ground->GetTransform().SetParent(&track->GetTransform(), false);
    auto* mesh = ground->AddComponent<fc::SplineMesh>();
    fc::SplineMeshChannel& reference = mesh->AddChannel("Strip");
    reference.SetMeshName("cube");
    reference.SetClipRange(0, 0);  // the reference itself draws nothing
    ground->AddComponent<SplineGroundRenderer>();
    return track;
}

// Edits saved fields the way the level editor does.
template <class T>
void Edit(T& target, const nlohmann::json& fields) {
    fc::DataErrors errors("edit");
    fc::RefCodec codec;
    fc::JsonFieldReader reader(fields, "", errors, codec);
    target.Fields(reader);
}

// Edits fields the way the level editor does, a reference given as an index into `objects`.
template <class T>
void EditRefs(T& target, const nlohmann::json& fields, std::vector<fc::Object*> objects) {
    fc::DataErrors errors("edit");
    fc::RefCodec codec;
    codec.read = [&](const nlohmann::json& j, std::string&) -> fc::Object* { return objects.at(j.get<size_t>()); };
    fc::JsonFieldReader reader(fields, "", errors, codec);
    target.Fields(reader);
}

}  // namespace tracktest
