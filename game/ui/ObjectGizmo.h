#pragma once
// Editor view aid: a wire sphere at the object, as large as its local Y scale.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace Utilities::Visuals {

class ObjectGizmo : public fc::Component {
    FC_COMPONENT(ObjectGizmo)

public:
    void Fields(fc::FieldVisitor& v) override { v.Field("color", color, fc::FieldHints::Colour()); }
    void OnEditorDraw(fc::Gizmos& gizmos) override;

    fc::Color color = fc::Color::Magenta();
};

}  // namespace Utilities::Visuals
