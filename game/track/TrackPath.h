#pragma once
// Collects the world positions of its direct children as way points for a tween path.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenPath.h"

namespace Utilities::SplineTrack {

class TrackPath : public fc::Component {
    FC_COMPONENT(TrackPath)

public:
    void UpdatePath();
    const std::vector<fc::Vec3>& WayPoints() const { return _wayPoints; }

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override { UpdatePath(); }
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    fc::Ref<fc::TweenPath> tweenPath;

public:
    std::vector<fc::Vec3> _wayPoints;
};

}  // namespace Utilities::SplineTrack
