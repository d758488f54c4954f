#pragma once
// Gathers its own transform and every one below it, for showing a path in the editor view.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Utilities::SplineTrack {

class PathVisualizer : public fc::Component {
    FC_COMPONENT(PathVisualizer)

public:
    PathVisualizer() : _curve(0) {}

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override;
    void OnEditorDraw(fc::Gizmos& g) override;

    std::vector<fc::Ref<fc::Transform>> points;

private:
    float _curve;
};

}  // namespace Utilities::SplineTrack
