#pragma once
// The level designers' track generator: a command pad that grows the track's spline by straight
// runs along the world axes and quarter turns between them, then has the ground redrawn. It sits
// on the track object beside the spline and the track handler, and works while a level is edited.
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"
#include "game/track/ForwardDirection.h"
#include "game/track/TurnDirection.h"

namespace Utilities::SplineTrack {

class SplineGroundRenderer;

class SplineTrackCreator : public fc::Component {
    FC_COMPONENT(SplineTrackCreator)

public:
    // The pad. A corner command that does not join the current run throws
    // std::invalid_argument("Invalid turn direction") before anything changes.
    void Turn1() { MakeTurn(TurnDirection::VerticalTopLeft); }
    void Turn2() { MakeTurn(TurnDirection::VerticalTopRight); }
    void Turn3() { MakeTurn(TurnDirection::VerticalBotLeft); }
    void Turn4() { MakeTurn(TurnDirection::VerticalBotRight); }
    void MoveUp() { MoveStraight(ForwardDirection::Up); }
    void MoveDown() { MoveStraight(ForwardDirection::Down); }
    void MoveLeft() { MoveStraight(ForwardDirection::Left); }
    void MoveRight() { MoveStraight(ForwardDirection::Right); }
    void CreateInitialPoint();
    void ClearPoints();

    void MoveStraight(ForwardDirection direction);
    void MakeTurn(TurnDirection turn);

    // Whether the pad shows a command as locked from the current direction (the commands
    // themselves do not ask).
    bool LockNextDirection(ForwardDirection moveDirection) const;
    bool LockNextTurnDirection(TurnDirection moveDirection) const;

    float StraightDistance() const { return nextSegmentDistance; }
    bool NotEmpty() const;
    ForwardDirection CurrentDirection() const { return _currentPointDirection; }

    // Circle points (x, z) of a turn's arc, without its start: `turnPoints` single-precision
    // steps of 1 / turnPoints until the parameter reaches 1. Throws std::out_of_range for a value
    // that is not a turn.
    static std::vector<fc::Vec2> SampleArc(TurnDirection turn, float radius, int steps);

    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void AddCompanions(fc::SceneObject& o) override;
    bool RunsInEditMode() const override { return true; }
    void OnCreate() override;
    void OnEditorValidate() override;
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    void DeriveDirectionFromPoints();
    void Redraw();
    void CopyTemplate();

    int turnPoints = 10;
    fc::Ref<fc::SceneObject> template_;
    fc::Ref<fc::SplineComponent> _spline;
    fc::Ref<SplineGroundRenderer> splineGroundRenderer;
    ForwardDirection _currentPointDirection = ForwardDirection::None;
    float nextSegmentDistance = 100;
    float turnRadius = 30;
};

}  // namespace Utilities::SplineTrack
