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

Gate* GateDouble::PartnerOf(const Gate& gate) const {
    if (a.gate.Get() == &gate) return b.gate.Get();
    if (b.gate.Get() == &gate) return a.gate.Get();
    return nullptr;
}

void GateDouble::Problems(std::vector<Level::Course::ElementProblem>& out) const {
    for (auto [field, variant] : {std::pair{"GateDouble.a.value", &a}, {"GateDouble.b.value", &b}})
        if (std::string why = Gate::ValueProblem(field, variant->value); !why.empty())
            out.push_back({&GetSceneObject(), why, this});
}

void GateDouble::OnCreate() {
    a.Set();
    b.Set();
    TellGates();
}

void GateDouble::TellGates() {
    for (const GateVariant* v : {&a, &b})
        if (Gate* g = v->gate.Get()) g->SetPair(this);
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
    TellGates();
}

}  // namespace Level::Gates
