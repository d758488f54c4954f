#include "game/course/GateDouble.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/CustomLogger.h"
#include "game/course/Gate.h"

namespace Level::Gates {

FC_REGISTER_COMPONENT(GateDouble);

void GateDouble::Fields(fc::FieldVisitor& v) {
    v.Field("a", a);
    v.Field("b", b);
}

void GateDouble::OnCreate() {
    a.Set();
    b.Set();
}

void GateDouble::OnEditorValidate() {
    std::string why = Gate::ValueProblem("GateDouble.a.value", a.value);
    if (why.empty()) why = Gate::ValueProblem("GateDouble.b.value", b.value);
    if (!why.empty()) {
        Utilities::Helpers::CustomLogger::LogError(this, why);
        return;
    }
    if (!GetSceneObject().ActiveInHierarchy()) return;
    a.Set();
    b.Set();
}

}  // namespace Level::Gates
