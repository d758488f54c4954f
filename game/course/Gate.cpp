#include "game/course/Gate.h"

#include <algorithm>
#include <climits>

#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTweens.h"
#include "game/core/CourseElement.h"
#include "game/core/CustomLogger.h"
#include "game/core/EffectPool.h"
#include "game/course/GateDouble.h"
#include "game/course/GatePopupText.h"
#include "game/crowd/GroupManager.h"

namespace Level::Gates {

using Utilities::Enums::FruitTypeName;
using Utilities::Enums::MathOperationName;

FC_REGISTER_COMPONENT(Gate);
FC_COURSE_ELEMENT(Gate,
                  {.kind = Level::Course::ElementKind::Gate,
                   .what = "a gate",
                   .waiting = [](const fc::Component& c) { return !static_cast<const Gate&>(c).Triggered(); },
                   .changesCrowd = [](const fc::Component& c,
                                      Level::Course::CrowdCount& n) { static_cast<const Gate&>(c).ChangeCount(n); },
                   .problems =
                       [](const fc::Component& c, std::vector<Level::Course::ElementProblem>& out) {
                           static_cast<const Gate&>(c).Problems(out);
                       }});

void Gate::Fields(fc::FieldVisitor& v) {
    LevelTrigger::Fields(v);
    v.Field("fruit", fruit, fc::FieldHints::EnumColours([](int i) { return FruitColor(static_cast<FruitType>(i)); }));
    v.Field("operation", operation,
            fc::FieldHints::EnumColours([](int i) { return OperationColor(static_cast<MathOperation>(i)); }));
    v.Field("placement", placement,
            fc::FieldHints::EnumColours([](int i) { return PlacementColor(static_cast<Placement>(i)); }));
    v.Field("overrideValue", overrideValue);
    v.Field("value", value);
    v.Field("placementRange", placementRange);
    v.Field("settings", settings, fc::FieldHints::Required("a gate without settings: it has no value, icon or colour"));
    v.Field("icon", icon);
    v.Field("text", text, fc::FieldHints::Required("a gate without its text: the player cannot read what it does"));
}

void Gate::RuntimeFields(fc::FieldVisitor& v) {
    LevelTrigger::RuntimeFields(v);
    v.Field("_value", _value);
    v.Field("_usedUp", _usedUp);
    v.Field("_pair", _pair);
    v.Field("_meshRenderer", _meshRenderer);
}

// Called by GateVariant to set up one side of a double gate. The fields are written before Assign
// because it reads all four; the placement is not touched.
void Gate::SetFruitAndOperation(FruitType newFruit, MathOperation newOperation, bool newOverride, int newValue) {
    fruit = newFruit;
    operation = newOperation;
    overrideValue = newOverride;
    value = newValue;
    Assign();
}

// A new value is drawn each time the gate is enabled.
void Gate::OnEnable() {
    Assign();
    _triggered = false;
    _usedUp = false;
}

void Gate::OnEditorValidate() {
    if (std::string why = ValueProblem("Gate.value", value); !why.empty()) {
        Utilities::Helpers::CustomLogger::LogError(this, why);
        return;
    }
    if (!GetSceneObject().ActiveInHierarchy()) return;
    GetSceneObject().SetName(std::string("Gate ") + FruitTypeName(fruit) + " (" + MathOperationName(operation) + ")");
    Assign();
    UpdatePlacement();
}

void Gate::ChangeCount(Level::Course::CrowdCount& count) const {
    auto one = [&](int& n) {
        switch (operation) {
            case MathOperation::Add: n += std::max(0, _value); break;
            case MathOperation::Multiply: n = _value > 0 ? n * _value : n; break;
            case MathOperation::Subtract: n = std::max(0, n - std::max(0, _value)); break;
            case MathOperation::Divide: n = _value > 0 ? n - n / _value : n; break;
            case MathOperation::Unset: break;
        }
    };
    if (fruit == FruitType::All) {
        for (int& n : count) one(n);
    } else if (const auto k = static_cast<size_t>(fruit); k < count.size()) {
        one(count[k]);
    }
}

// A number the panel cannot show cannot be read and only fills the crowd.
void Gate::Problems(std::vector<Level::Course::ElementProblem>& out) const {
    const fc::SceneObject* self = &GetSceneObject();
    if (std::string why = ValueProblem("Gate.value", value); !why.empty()) out.push_back({self, why});
    if (const GateSettings* s = settings.Get())
        for (auto [field, number] : {std::pair{"GateSettings.minValue", s->Min()}, {"GateSettings.maxValue", s->Max()}})
            if (std::string why = ValueProblem(field, number); !why.empty()) out.push_back({self, why, s});
    // A double gate stands above its two gates: its sides are told with them (once).
    for (const fc::Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const auto* pair = t->GetSceneObject().GetComponent<GateDouble>()) {
            pair->Problems(out);
            return;
        }
}

std::string Gate::FormatText(MathOperation op, int number) {
    const char* sign = "+";
    switch (op) {
        case MathOperation::Add:
        case MathOperation::Unset: sign = "+"; break;
        case MathOperation::Multiply: sign = "x"; break;
        case MathOperation::Subtract: sign = "-"; break;
        // These two bytes are the division sign in UTF-8.
        case MathOperation::Divide: sign = "\xC3\xB7"; break;
    }
    return sign + std::to_string(number);
}

std::string Gate::ValueProblem(const std::string& field, int number) {
    if (number >= 0 && number <= kMaxValue) return "";
    return field + " must be from 0 to " + std::to_string(kMaxValue) + " (what the gate's panel can show), not " +
           std::to_string(number);
}

fc::MeshRenderer* Gate::OwnRenderer() {
    // The lookup is repeated while the reference is empty, so a renderer missing at the first call
    // can still be found later.
    if (!_meshRenderer) _meshRenderer = GetComponent<fc::MeshRenderer>();
    return _meshRenderer.Get();
}

void Gate::Assign() {
    GateSettings* s = settings.Get();
    // Without settings nothing is assigned, not even an override: _value keeps its last value,
    // which is 0 on a newly built gate.
    if (!s) return;
    if (overrideValue) {
        _value = value;
    } else {
        // Both ends are included.
        int hi = s->Max() < INT_MAX ? s->Max() + 1 : INT_MAX;
        _value = fc::Random::Main().Range(s->Min(), hi);
    }
    // Must follow the choice of _value, or the label would show the previous number.
    if (fc::Text3D* t = text.Get()) t->SetText(FormatText(operation, _value));
    if (fc::SpriteRenderer* i = icon.Get()) {
        switch (fruit) {
            case FruitType::Orange: i->SetSprite(s->Orange()); break;
            case FruitType::Pineapple: i->SetSprite(s->Pineapple()); break;
            case FruitType::Strawberry: i->SetSprite(s->Strawberry()); break;
            case FruitType::Watermelon: i->SetSprite(s->Watermelon()); break;
            case FruitType::All: i->SetSprite(s->All()); break;
            case FruitType::Apple:
            case FruitType::Unset: i->SetSprite(s->Apple()); break;
        }
    }
    // The panel comes last, so a gate without a renderer still gets its number, text and icon.
    fc::MeshRenderer* r = OwnRenderer();
    if (!r) return;
    switch (operation) {
        case MathOperation::Multiply: r->SetSharedMaterial(s->Multiply()); break;
        case MathOperation::Subtract: r->SetSharedMaterial(s->Subtract()); break;
        case MathOperation::Divide: r->SetSharedMaterial(s->Divide()); break;
        case MathOperation::Add:
        case MathOperation::Unset: r->SetSharedMaterial(s->Add()); break;
    }
}

// In the editor only: a Random gate is placed anew at each edit, and play uses the stored place.
void Gate::UpdatePlacement() {
    fc::Transform& t = GetTransform();
    fc::Vec3 p = t.LocalPosition();
    // Only x changes, in the parent's space; y and z are kept.
    p.x = Utilities::Enums::PlacementX(placement, placementRange, fc::Random::Main());
    t.SetLocalPosition(p);
}

// A double gate is a choice: the first of its two gates to react uses the other up, so a crowd
// running between them takes one, not both.
void Gate::OnTriggerEvent(fc::Transform& colliderTransform) {
    if (_usedUp) return;
    if (GateDouble* pair = _pair.Get())
        if (Gate* partner = pair->PartnerOf(*this); partner && partner != this) partner->UseUp();
    ModifyCrowd(colliderTransform);
    DropAway();
    ShowPopUp();
    KickCamera();
}

// A multiplying gate is the big moment of a run: the view jolts with it.
void Gate::KickCamera() {
    const GateSettings* s = settings.Get();
    if (operation != MathOperation::Multiply || !s || s->MultiplyKick() <= 0) return;
    fc::Camera* camera = fc::Camera::Main(GetWorld());
    if (!camera || fc::tween::IsTweening(camera->GetTransform())) return;
    const float k = s->MultiplyKick();
    fc::tween::ShakeRotation(camera->GetTransform(), 0.3f, {k, k * 0.6f, k * 0.3f}, 14);
}

void Gate::SetPair(GateDouble* pair) { _pair = pair; }

void Gate::UseUp() {
    if (_usedUp) return;
    _usedUp = true;
    _triggered = true;
    DropAway();
}

void Gate::DropAway() {
    fc::Transform& t = GetTransform();
    fc::tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.25f, 10, 1);
    fc::tween::LocalMoveY(t, -15, 0.2f, false).SetRelative().SetEase(fc::Ease::InBack);
    if (fc::MeshRenderer* r = OwnRenderer())
        fc::tween::ColorTo(*r->GetMaterial(), fc::Color::White(), 0.12f).SetLoops(3, fc::LoopType::Yoyo);
}

void Gate::ModifyCrowd(fc::Transform& colliderTransform) {
    auto* group = colliderTransform.GetComponentInParent<Player::Group::GroupManager>();
    if (!group) return;
    // All has its own call, which takes no kind; a single kind is passed to ModifyGroup as it is.
    if (fruit == FruitType::All)
        group->ModifyAll(operation, _value);
    else
        group->ModifyGroup(operation, _value, fruit);
}

// The pop-up stays in the gate's scene, so it goes when the level is unloaded.
void Gate::ShowPopUp() {
    GateSettings* s = settings.Get();
    if (!s || !s->PopUpTextTemplate()) return;
    fc::Transform& t = GetTransform();
    GatePopupText* popUpText = nullptr;
    // A pool is preferred, and a copy is instantiated only when the template has none. A pool that
    // lends nothing, or lends something other than a GatePopupText, leaves popUpText null and no
    // pop-up is shown.
    if (auto* pool = Quarn::Core::Helper::ObjectPooling::EffectPool::For(*s->PopUpTextTemplate())) {
        popUpText = dynamic_cast<GatePopupText*>(pool->Take(t.Position(), t.Rotation()));
    } else if (fc::SceneObject* popUp = GetWorld().Instantiate(*s->PopUpTextTemplate(), &t)) {
        fc::Transform& pt = popUp->GetTransform();
        // Detached so the pop-up does not sink and scale with the gate. Its world position and
        // rotation are set afterwards, because the false argument does not preserve them.
        pt.SetParent(nullptr, false);
        pt.SetPositionAndRotation(t.Position(), t.Rotation());
        popUpText = popUp->GetComponent<GatePopupText>();
    }
    if (!popUpText) return;
    fc::Text3D* label = text.Get();
    fc::SpriteRenderer* sprite = icon.Get();
    // Text and sprite are read from the gate's own parts rather than rebuilt, so the pop-up
    // repeats what was on display. A missing part passes an empty string.
    popUpText->Show(label ? label->Text() : std::string(), sprite ? sprite->Sprite() : std::string());
}

fc::Color Gate::FruitColor(FruitType f) {
    switch (f) {
        case FruitType::Apple: return fc::Color::Red();
        case FruitType::Orange: return {1, 0.5f, 0, 1};
        case FruitType::Pineapple: return fc::Color::Yellow();
        case FruitType::Strawberry: return fc::Color::Magenta();
        case FruitType::Watermelon: return fc::Color::Green();
        case FruitType::All: return fc::Color::Cyan();
        case FruitType::Unset: break;
    }
    // Unset, and any number outside the listed kinds, comes out white.
    return fc::Color::White();
}

fc::Color Gate::OperationColor(MathOperation op) {
    switch (op) {
        case MathOperation::Add: return fc::Color::Green();
        case MathOperation::Multiply: return fc::Color::Cyan();
        case MathOperation::Subtract: return fc::Color::Red();
        case MathOperation::Divide: return fc::Color::Magenta();
        case MathOperation::Unset: break;
    }
    return fc::Color::White();
}

fc::Color Gate::PlacementColor(Placement p) { return Utilities::Enums::PlacementColor(p); }

}  // namespace Level::Gates
