#pragma once
// A math gate: a panel on the track that adds, multiplies, subtracts or divides the fruits of one
// kind (or of every kind) by a small whole number when the crowd runs through it, then drops out
// of the way flashing white and leaves a pop-up of its text.
#include <string>

#include "engine/base/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text3D.h"
#include "game/core/CourseElement.h"
#include "game/core/FruitType.h"
#include "game/core/MathOperation.h"
#include "game/core/Placement.h"
#include "game/course/GateSettings.h"
#include "game/course/LevelTrigger.h"

namespace Level::Gates {

class GateDouble;

class Gate : public Level::Triggers::LevelTrigger {
    FC_COMPONENT(Gate)

public:
    using FruitType = Utilities::Enums::FruitType;
    using MathOperation = Utilities::Enums::MathOperation;
    using Placement = Utilities::Enums::Placement;

    FruitType Fruit() const { return fruit; }
    MathOperation Operation() const { return operation; }
    fc::Text3D* Text() const { return text.Get(); }
    // The value in force, drawn at the last assignment.
    int CurrentValue() const { return _value; }
    // Used up by the other gate of its pair, which the crowd took instead: it gives nothing.
    bool UsedUp() const { return _usedUp; }
    // Spends the once-only switch and drops the gate away, flashing, with nothing applied.
    void UseUp();
    // The double gate this gate is one of tells it so when it is created.
    void SetPair(GateDouble* pair);

    void SetFruitAndOperation(FruitType fruit, MathOperation operation, bool overrideValue, int value);
    // What passing through it does to a crowd of `count`, as the fruit group does it.
    void ChangeCount(Level::Course::CrowdCount& count) const;
    // Numbers its panel cannot show: its own, its settings' range, its pair's.
    void Problems(std::vector<Level::Course::ElementProblem>& out) const;

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnEditorValidate() override;

    // "+3", "x2", "-4", "÷2": the operation's character and the value.
    static std::string FormatText(MathOperation operation, int value);
    // The panel shows at most three digits ("+999"); a value outside 0..kMaxValue is refused.
    static constexpr int kMaxValue = 999;
    // Empty when the panel can show `value`, else why not, naming `field`.
    static std::string ValueProblem(const std::string& field, int value);
    // Hints for the editor's lists; play never reads them.
    static fc::Color FruitColor(FruitType fruit);
    static fc::Color OperationColor(MathOperation operation);
    static fc::Color PlacementColor(Placement placement);

protected:
    void OnTriggerEvent(fc::Transform& colliderTransform) override;

private:
    friend struct GateVariant;
    void Assign();
    void UpdatePlacement();
    void ModifyCrowd(fc::Transform& colliderTransform);
    void DropAway();
    void KickCamera();
    void ShowPopUp();
    fc::MeshRenderer* OwnRenderer();

    FruitType fruit = FruitType::Apple;
    MathOperation operation = MathOperation::Add;
    Placement placement = Placement::Unset;
    bool overrideValue = false;
    int value = 5;
    fc::Vec2 placementRange{-8, 8};
    fc::Ref<GateSettings> settings;
    fc::Ref<fc::SpriteRenderer> icon;
    fc::Ref<fc::Text3D> text;
    int _value = 0;
    bool _usedUp = false;
    fc::Ref<GateDouble> _pair;
    fc::Ref<fc::MeshRenderer> _meshRenderer;
};

}  // namespace Level::Gates
