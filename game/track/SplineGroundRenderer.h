#pragma once
// Draws the ground strip of the track: one segment of the reference cross-section (channel 0 of
// the mesh generator) along the whole spline, and keeps the strip's collider, on the "Ground"
// layer, in step with the drawn mesh.
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"  // the positioner's target type, before its header
#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePositioner.h"

namespace Utilities::SplineTrack {

class SplineTrackHandler;

class SplineGroundRenderer : public fc::Component {
    FC_COMPONENT(SplineGroundRenderer)

public:
    float Width() const { return trackWidth; }
    // Rebuilds the ground from the current spline (the track generator calls it after each change).
    void RedrawGround();

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // The ground's collision tree is built ahead with the strip, for a level built before its load.
    void OnPrepare() override;

private:
    bool RefreshReferences();
    void ClearGeneratedChannels();
    void UpdateReferenceChannel();
    void CreateSegment(float from, float to);
    void OnMeshChanged();

    fc::Ref<fc::SplineMesh> _meshGenerator;

public:
    float _totalDistance = 0;  // track length at the last redraw

private:
    fc::Ref<SplineTrackHandler> splineTrackHandler;
    fc::Ref<fc::SplinePositioner> _positioner;
    float trackWidth = 7;
    float trackHeight = 2;
    fc::Ref<fc::SplineMesh> _listenedMesh;  // whose mesh changes reach the collider
};

}  // namespace Utilities::SplineTrack
