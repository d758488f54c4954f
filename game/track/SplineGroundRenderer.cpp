#include "game/track/SplineGroundRenderer.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/CustomLogger.h"
#include "game/track/SplineTrackHandler.h"

namespace Utilities::SplineTrack {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(SplineGroundRenderer);

void SplineGroundRenderer::Fields(fc::FieldVisitor& v) {
    v.Field("trackWidth", trackWidth);
    v.Field("trackHeight", trackHeight);
}

void SplineGroundRenderer::RuntimeFields(fc::FieldVisitor& v) { v.Field("_totalDistance", _totalDistance); }

void SplineGroundRenderer::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::SplineMesh>()) o.AddComponent<fc::SplineMesh>();
    if (!o.GetComponent<fc::MeshRenderer>()) o.AddComponent<fc::MeshRenderer>();
    if (!o.GetComponent<fc::MeshCollider>()) o.AddComponent<fc::MeshCollider>();
}

void SplineGroundRenderer::OnCreate() {
    _meshGenerator = GetComponent<fc::SplineMesh>();
    // The crowd's ground probes look for the strip on this layer.
    int ground = fc::Layers::NameToLayer("Ground");
    if (ground >= 0) GetSceneObject().SetLayer(ground);
}

void SplineGroundRenderer::OnEnable() {
    // Kept apart from _meshGenerator, which each redraw looks up again, so OnDisable unsubscribes
    // from the very mesh subscribed to here.
    _listenedMesh = GetComponent<fc::SplineMesh>();
    if (fc::SplineMesh* mesh = _listenedMesh.Get()) {
        mesh->MeshChanged.Add(this, &SplineGroundRenderer::OnMeshChanged);
        // A mesh built before this point announced its change with nobody listening, so the
        // collider is brought up to date by hand.
        if (mesh->MeshVersion() > 0) OnMeshChanged();
    }
}

void SplineGroundRenderer::OnDisable() {
    if (fc::SplineMesh* mesh = _listenedMesh.Get())
        mesh->MeshChanged.Remove(this, &SplineGroundRenderer::OnMeshChanged);
    _listenedMesh.Reset();
}

void SplineGroundRenderer::OnPrepare() {
    fc::SplineMesh* mesh = GetComponent<fc::SplineMesh>();
    fc::MeshCollider* collider = GetComponent<fc::MeshCollider>();
    if (!mesh || !collider) return;
    if (const fc::MeshData* strip = mesh->PrepareMesh()) collider->PrepareMesh(*strip);
}

void SplineGroundRenderer::OnMeshChanged() {
    fc::SplineMesh* mesh = _listenedMesh.Get();
    fc::MeshCollider* collider = GetComponent<fc::MeshCollider>();
    if (mesh && collider) collider->SetMesh(mesh->Mesh());
}

void SplineGroundRenderer::RedrawGround() {
    // With a reference missing the old channels are left alone, so the previous ground stays in
    // place.
    if (!RefreshReferences()) return;
    ClearGeneratedChannels();
    UpdateReferenceChannel();
    // A spline of fewer than two points has no length: no segment rather than 0 / 0 fractions.
    if (_totalDistance > 0) CreateSegment(0, _totalDistance);
}

bool SplineGroundRenderer::RefreshReferences() {
    splineTrackHandler = GetWorld().FindObjectOfType<SplineTrackHandler>();
    _meshGenerator = GetComponent<fc::SplineMesh>();
    SplineTrackHandler* handler = splineTrackHandler.Get();
    _positioner = handler ? handler->GetComponent<fc::SplinePositioner>() : nullptr;
    // The positioner sits on the handler's object and supplies the length, so a handler without
    // one counts as missing.
    if (!handler || !_positioner) {
        CustomLogger::LogWarning(this, "Missing component: SplineTrackHandler");
        return false;
    }
    if (!_meshGenerator) {
        CustomLogger::LogWarning(this, "Missing component: SplineMesh");
        return false;
    }
    _totalDistance = _positioner->Length(0, 1);
    return true;
}

void SplineGroundRenderer::ClearGeneratedChannels() {
    fc::SplineMesh& mesh = *_meshGenerator;
    int n = mesh.ChannelCount();
    // Removing index 1 moves the later channels down, so the same index is removed each time: 4
    // channels take 3 removals and leave channel 0, the reference. With 0 or 1 channels the loop
    // does not run.
    for (int i = 0; i < n - 1; ++i) mesh.RemoveChannel(1);
}

void SplineGroundRenderer::UpdateReferenceChannel() {
    fc::SplineMeshChannel* reference = _meshGenerator->GetChannel(0);
    if (!reference) return;
    // Has to happen before CreateSegment, whose copy takes over the size and offset set here.
    reference->SetMinScale({trackWidth, trackHeight, 0});
    // The cross-section is lowered by half its height, so the strip's top is the track's surface.
    reference->SetMinOffset({0, -0.5f * trackHeight});
}

void SplineGroundRenderer::CreateSegment(float from, float to) {
    fc::SplineMesh& mesh = *_meshGenerator;
    if (mesh.ChannelCount() == 0) return;
    fc::SplineMeshChannel& segment = mesh.AddChannel(mesh.GetChannel(0)->Name());
    // The new channel is the last one. The copy comes before the clip range and auto count are
    // set, so it cannot overwrite them.
    mesh.CopyChannel(0, mesh.ChannelCount() - 1);
    // The clip range is a fraction of the track: 0 to _totalDistance becomes 0 to 1. RedrawGround
    // has already ruled out a length of zero.
    segment.SetClipRange(from / _totalDistance, to / _totalDistance);
    segment.SetAutoCount(true);
}

}  // namespace Utilities::SplineTrack
