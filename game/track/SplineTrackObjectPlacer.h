#pragma once
// Lines up its child units along the track, evenly spaced from a start distance, and marks the
// points of the track that belong to turns. A level-editing aid: it works when its settings are
// edited, and its refresh is an authoring command.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"  // the positioner's target type, before its header
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplinePositioner.h"

namespace Utilities::SplineTrack {

class SplineTrackCreator;

class SplineTrackObjectPlacer : public fc::Component {
    FC_COMPONENT(SplineTrackObjectPlacer)

public:
    void Refresh();
    // The points of the track closer to their predecessor than a straight run: the turns.
    std::vector<int> TurnPointIndices() const;
    float Length() const { return length; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override { Refresh(); }
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    void MarkTurns();

    fc::Ref<SplineTrackCreator> splineTrackCreator;
    fc::Ref<fc::SplinePositioner> positioner;
    fc::Ref<fc::SplineComponent> spline;
    float startDistance = 15;
    float gap = 10;

public:
    float length = 0;  // track length at the last refresh

private:
    std::vector<fc::Vec3> _turnMarkers;  // foot of each marker line, from the last refresh
};

}  // namespace Utilities::SplineTrack
