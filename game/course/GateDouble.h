#pragma once
// Two gates side by side, each set up by its own variant.
#include "engine/scene/Component.h"
#include "game/course/GateVariant.h"

namespace Level::Gates {

class GateDouble : public fc::Component {
    FC_COMPONENT(GateDouble)

public:
    const GateVariant& A() const { return a; }
    const GateVariant& B() const { return b; }

    void Fields(fc::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEditorValidate() override;

private:
    GateVariant a;
    GateVariant b;
};

}  // namespace Level::Gates
