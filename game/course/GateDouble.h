#pragma once
// Two gates side by side, each set up by its own variant: a choice. The first of the two to react
// uses its partner up (the partner drops away as a passed gate does, and gives nothing).
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/CourseElement.h"
#include "game/course/GateVariant.h"

namespace Level::Gates {

class GateDouble : public fc::Component {
    FC_COMPONENT(GateDouble)

public:
    // The other gate of the pair; null for a gate that is not one of its two.
    Gate* PartnerOf(const Gate& gate) const;
    // Values its gates' panels cannot show (its gates tell the level validator).
    void Problems(std::vector<Level::Course::ElementProblem>& out) const;

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEditorValidate() override;

private:
    void TellGates();

    GateVariant a;
    GateVariant b;
};

}  // namespace Level::Gates
