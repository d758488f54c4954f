#pragma once
// Base of the moving kitchen tools: any fruit that touches one dies, and every obstacle freezes
// where it stands when the level ends.
#include <string>

#include "engine/scene/Component.h"

namespace Level::Obstacles {

class Obstacle : public fc::Component {
    FC_COMPONENT(Obstacle)

public:
    // Which half of the cycle comes first.
    enum class StartPosition { A = 0, B = 1 };
    // The side of the track a tool stands on.
    enum class Position { Left = 0, Right = 1 };
    Position GetPosition() const { return position; }
    // Where across the track it is dangerous `seconds` from now, along its slot's x (+ right):
    // a tool at the side takes that half of the track.
    virtual float DangerAcross(float seconds) const;
    // What is wrong with this one, in the level validator's words; empty when nothing.
    virtual std::string Problem() const { return ""; }

    void Fields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    // Puts it on the obstacle layer, the one fruits die by; a tool's own validation calls it first.
    void OnEditorValidate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEntry(fc::Collider& other) override;
    virtual void Stop();

protected:
    StartPosition StartPos() const { return startPosition; }
    // The side is saved where each tool has always written it among its fields.
    void PositionField(fc::FieldVisitor& v);

    Position position = Position::Left;

private:
    StartPosition startPosition = StartPosition::A;
    bool withGap = false;
    float gapDistance = 0;
};

}  // namespace Level::Obstacles

FC_ENUM_NAMES(Level::Obstacles::Obstacle::StartPosition, {"A", 0}, {"B", 1});
FC_ENUM_NAMES(Level::Obstacles::Obstacle::Position, {"Left", 0}, {"Right", 1});
