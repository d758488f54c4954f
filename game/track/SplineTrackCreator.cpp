#include "game/track/SplineTrackCreator.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/EditorCommands.h"
#include "engine/scene/Gizmos.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/core/CustomLogger.h"
#include "game/track/SpineTrackCreatorHelperFunctions.h"
#include "game/track/SplineGroundRenderer.h"

namespace Utilities::SplineTrack {

using Utilities::Helpers::CustomLogger;

FC_REGISTER_COMPONENT(SplineTrackCreator);
FC_EDITOR_COMMAND(SplineTrackCreator, Turn1);
FC_EDITOR_COMMAND(SplineTrackCreator, Turn2);
FC_EDITOR_COMMAND(SplineTrackCreator, Turn3);
FC_EDITOR_COMMAND(SplineTrackCreator, Turn4);
FC_EDITOR_COMMAND(SplineTrackCreator, MoveUp);
FC_EDITOR_COMMAND(SplineTrackCreator, MoveDown);
FC_EDITOR_COMMAND(SplineTrackCreator, MoveLeft);
FC_EDITOR_COMMAND(SplineTrackCreator, MoveRight);
FC_EDITOR_COMMAND(SplineTrackCreator, CreateInitialPoint);
FC_EDITOR_COMMAND(SplineTrackCreator, ClearPoints);
// The pad greys a command out where the lock predicates say it does not follow the run.
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, Turn1, [](const SplineTrackCreator& t) {
    return t.LockNextTurnDirection(TurnDirection::VerticalTopLeft);
});
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, Turn2, [](const SplineTrackCreator& t) {
    return t.LockNextTurnDirection(TurnDirection::VerticalTopRight);
});
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, Turn3, [](const SplineTrackCreator& t) {
    return t.LockNextTurnDirection(TurnDirection::VerticalBotLeft);
});
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, Turn4, [](const SplineTrackCreator& t) {
    return t.LockNextTurnDirection(TurnDirection::VerticalBotRight);
});
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, MoveUp,
                       [](const SplineTrackCreator& t) { return t.LockNextDirection(ForwardDirection::Up); });
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, MoveDown,
                       [](const SplineTrackCreator& t) { return t.LockNextDirection(ForwardDirection::Down); });
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, MoveLeft,
                       [](const SplineTrackCreator& t) { return t.LockNextDirection(ForwardDirection::Left); });
FC_EDITOR_COMMAND_LOCK(SplineTrackCreator, MoveRight,
                       [](const SplineTrackCreator& t) { return t.LockNextDirection(ForwardDirection::Right); });
// Three rows of three, laid out as the track is seen from above: moves on the edges, turns in the
// corners they lead to, and the initial point in the middle.
FC_EDITOR_COMMAND_PAD(SplineTrackCreator, 3, "Turn1", "MoveUp", "Turn2", "MoveLeft", "CreateInitialPoint", "MoveRight",
                      "Turn3", "MoveDown", "Turn4");

namespace {
constexpr float kDegToRad = 0.017453292f;

// An arc on a circle in the x/z plane, where the cosine goes to x and the sine to z. The signs
// tell on which side of the last point the circle's centre lies.
struct ArcAngles {
    float from, to;  // degrees
    float sx, sz;    // shift signs
};

// The start angle must cancel the centre's shift, so that the arc begins at the last point. For
// VerticalTopLeft the centre is one radius to the left, and angle 0 leads one radius back to the
// right. The sign for the axis along the run has no effect, because MakeTurn shifts by 0 there.
ArcAngles AnglesOf(TurnDirection turn) {
    switch (turn) {
        case TurnDirection::HorizontalLeftTop: return {270, 180, 1, 1};
        case TurnDirection::HorizontalLeftBot: return {90, 180, 1, -1};
        case TurnDirection::HorizontalRightTop: return {270, 360, 1, 1};
        case TurnDirection::HorizontalRightBot: return {90, 0, 1, -1};
        case TurnDirection::VerticalTopLeft: return {0, 90, -1, 1};
        case TurnDirection::VerticalTopRight: return {180, 90, 1, 1};
        case TurnDirection::VerticalBotLeft: return {360, 270, -1, 1};
        case TurnDirection::VerticalBotRight: return {180, 270, 1, 1};
        case TurnDirection::None: break;
    }
    throw std::out_of_range("direction: not a turn");
}

// The signed difference to - from, the shorter way round.
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference: from 270 to 180 it gives -90, which becomes 270 and
    // then -90 again, a clockwise quarter. A difference of exactly half a circle comes out as
    // +180.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// 0 makes the step infinite, so a turn adds only the arc's end point; below 0 the step never
// reaches the end, and far above any useful count the single-precision step stops growing the
// parameter: in both the turn would never end.
constexpr int kMaxTurnPoints = 10000;

std::string TurnPointsProblem(int turnPoints) {
    if (turnPoints < 0) return "turnPoints must be at least 0, not " + std::to_string(turnPoints);
    if (turnPoints > kMaxTurnPoints)
        return "turnPoints must be at most " + std::to_string(kMaxTurnPoints) + ", not " + std::to_string(turnPoints);
    return "";
}

// Later points are copies of the last one with a new position, so the kind, colour, normal and
// size set here carry on along the whole track.
fc::SplinePoint InitialPoint() {
    fc::SplinePoint p;
    p.kind = fc::SplinePointKind::Smooth;
    p.position = {0, 0, 0};
    p.color = fc::Color::White();
    p.normal = {0, 1, 0};
    p.size = 1;
    p.inHandle = p.outHandle = {0, 0, 0};
    return p;
}
}  // namespace

void SplineTrackCreator::Fields(fc::FieldVisitor& v) {
    v.Field("turnPoints", turnPoints);
    v.Field("template", template_);
    v.Field("nextSegmentDistance", nextSegmentDistance);
    v.Field("turnRadius", turnRadius);
}

void SplineTrackCreator::RuntimeFields(fc::FieldVisitor& v) {
    v.Field("_currentPointDirection", _currentPointDirection);
}

void SplineTrackCreator::AddCompanions(fc::SceneObject& o) {
    if (!o.GetComponent<fc::SplineComponent>()) o.AddComponent<fc::SplineComponent>();
}

void SplineTrackCreator::OnCreate() {
    _spline = GetComponent<fc::SplineComponent>();
    splineGroundRenderer = GetWorld().FindObjectOfType<SplineGroundRenderer>(true);
    // Needs _spline from above. It restores the heading of a track that already has points, so the
    // pad can continue it.
    DeriveDirectionFromPoints();
}

void SplineTrackCreator::OnEditorValidate() {
    if (std::string why = TurnPointsProblem(turnPoints); !why.empty())
        CustomLogger::LogError(this, why + "; turns are refused until it is");
}

bool SplineTrackCreator::NotEmpty() const {
    fc::SplineComponent* spline = _spline.Get();
    return spline && spline->PointCount() > 0;
}

// Leaves the heading as it was when the points do not settle it: fewer than two points, two equal
// ones, or a slanted step. From (0, 0, 0) to (0, 0, 100) the difference is +z alone, which is Up.
void SplineTrackCreator::DeriveDirectionFromPoints() {
    fc::SplineComponent* spline = _spline.Get();
    if (!spline || spline->PointCount() < 2) return;
    int n = spline->PointCount();
    fc::Vec3 v = spline->GetPoint(n - 1).position - spline->GetPoint(n - 2).position;
    // Only a run along one world axis has an exact heading; the last points of a turn have none.
    if (v.y != 0) return;
    if (v.x == 0 && v.z > 0)
        _currentPointDirection = ForwardDirection::Up;
    else if (v.x == 0 && v.z < 0)
        _currentPointDirection = ForwardDirection::Down;
    else if (v.z == 0 && v.x > 0)
        _currentPointDirection = ForwardDirection::Right;
    else if (v.z == 0 && v.x < 0)
        _currentPointDirection = ForwardDirection::Left;
}

void SplineTrackCreator::CreateInitialPoint() {
    // Replaces the whole list, so an existing track gives way to a single point at the origin.
    if (fc::SplineComponent* spline = _spline.Get()) spline->SetPoints({InitialPoint()});
}

void SplineTrackCreator::ClearPoints() {
    if (fc::SplineComponent* spline = _spline.Get()) spline->SetPoints({});
    // Reset by hand, because DeriveDirectionFromPoints keeps the old heading when there are no
    // points.
    _currentPointDirection = ForwardDirection::None;
    // With no length left, the redraw removes the old segment and adds none.
    Redraw();
}

void SplineTrackCreator::MoveStraight(ForwardDirection direction) {
    fc::SplineComponent* spline = _spline.Get();
    if (!spline || spline->PointCount() == 0) return;
    std::vector<fc::SplinePoint> points = spline->GetPoints();
    // Starting from a copy keeps the height and the sideways coordinate exactly equal, so the new
    // step lies on one axis and its heading can be derived even right after a turn.
    fc::SplinePoint next = points.back();
    switch (direction) {
        case ForwardDirection::Up: next.position.z += nextSegmentDistance; break;
        case ForwardDirection::Down: next.position.z -= nextSegmentDistance; break;
        case ForwardDirection::Left: next.position.x -= nextSegmentDistance; break;
        case ForwardDirection::Right: next.position.x += nextSegmentDistance; break;
        case ForwardDirection::None: throw std::out_of_range("direction: a straight move needs a direction");
    }
    points.push_back(next);
    spline->SetPoints(points);
    // Reads the stored points, so it must follow SetPoints. The heading comes from the real step:
    // a move up with a negative distance ends up as Down.
    DeriveDirectionFromPoints();
    Redraw();
    CopyTemplate();
}

// Gives offsets from the circle's centre and leaves out the start, which is already the track's
// last point. For VerticalTopLeft with radius 30 and 10 steps, each step is 9 degrees: the first
// offset is about (29.6, 4.7) and the last about (0, 30). The step count must be at least 1.
std::vector<fc::Vec2> SplineTrackCreator::SampleArc(TurnDirection turn, float radius, int steps) {
    ArcAngles a = AnglesOf(turn);
    float delta = DeltaAngle(a.from, a.to);
    // Single precision on purpose: some step counts stop just short of 1 and add one more point.
    float s = 1.0f / static_cast<float>(steps);
    float t = 0;
    std::vector<fc::Vec2> out;
    do {
        // The clamp brings an overshooting t to exactly 1, which ends the loop and puts the last
        // point at the arc's end angle.
        t = std::clamp(t + s, 0.0f, 1.0f);
        float theta = (a.from + t * delta) * kDegToRad;
        out.push_back({radius * std::cos(theta), radius * std::sin(theta)});
    } while (t < 1.0f);
    return out;
}

// The checks that throw all come before SetPoints, so a refused turn leaves the spline and the
// heading untouched.
void SplineTrackCreator::MakeTurn(TurnDirection turn) {
    TurnDirection actual = SpineTrackCreatorHelperFunctions::Translate(turn, _currentPointDirection);
    fc::SplineComponent* spline = _spline.Get();
    if (!spline || spline->PointCount() == 0) throw std::invalid_argument("the track has no point to turn from");
    if (std::string why = TurnPointsProblem(turnPoints); !why.empty()) throw std::invalid_argument(why);
    std::vector<fc::SplinePoint> points = spline->GetPoints();
    const fc::SplinePoint last = points.back();
    ArcAngles a = AnglesOf(actual);
    ForwardDirection before = RunBefore(actual);
    // The centre lies one radius to the side of the run: shifted in x for a run along z, and in z
    // for a run along x.
    bool vertical = before == ForwardDirection::Up || before == ForwardDirection::Down;
    float ox = vertical ? turnRadius : 0;
    float oz = vertical ? 0 : turnRadius;
    for (fc::Vec2 c : SampleArc(actual, turnRadius, turnPoints)) {
        fc::SplinePoint p = last;
        // With VerticalTopLeft from x 0, z 0 and radius 30, the centre is at x -30, and the final
        // offset (0, 30) gives x -30, z 30: one radius left and one up. The height stays that of
        // the last point.
        p.position.x = last.position.x + c.x + ox * a.sx;
        p.position.z = last.position.z + c.y + oz * a.sz;
        points.push_back(p);
    }
    spline->SetPoints(points);
    // Taken from the turn, not derived from the points: the last step of a sampled arc is usually
    // slanted and would leave the old heading in place.
    _currentPointDirection = RunAfter(actual);
    Redraw();
}

// True means locked. While the track runs up, only up stays open, since changing the heading is
// left to the turns; with no heading yet, each of the four moves is open.
bool SplineTrackCreator::LockNextDirection(ForwardDirection moveDirection) const {
    if (_currentPointDirection == ForwardDirection::None) return false;
    switch (moveDirection) {
        case ForwardDirection::Up:
        case ForwardDirection::Down:
        case ForwardDirection::Left:
        case ForwardDirection::Right: return moveDirection != _currentPointDirection;
        case ForwardDirection::None: break;
    }
    return false;
}

bool SplineTrackCreator::LockNextTurnDirection(TurnDirection moveDirection) const {
    // A turn cannot be the first command, as there is no run for it to join.
    if (_currentPointDirection == ForwardDirection::None) return true;
    try {
        // Called for its exceptions alone, so the lock and MakeTurn follow the same rule about
        // which corners fit.
        SpineTrackCreatorHelperFunctions::Translate(moveDirection, _currentPointDirection);
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

void SplineTrackCreator::Redraw() {
    // The ground may have been added after the generator (a track built up in the editor).
    if (!splineGroundRenderer) splineGroundRenderer = GetWorld().FindObjectOfType<SplineGroundRenderer>(true);
    if (SplineGroundRenderer* ground = splineGroundRenderer.Get())
        ground->RedrawGround();
    else
        CustomLogger::LogWarning(this, "No SplineGroundRenderer in the loaded scenes; the ground is not redrawn");
}

// Runs last in a straight move, so a missing template costs the copy but not the new track point.
void SplineTrackCreator::CopyTemplate() {
    fc::SceneObject* original = template_.Get();
    if (!original) {
        CustomLogger::LogWarning(this, "template is not set; no copy made after the straight move");
        return;
    }
    // Made beside the generator, then unparented, so the copy lands in the track's own scene.
    fc::Transform& t = GetTransform();
    fc::SceneObject* copy = GetWorld().Instantiate(*original, &t);
    if (!copy) return;
    copy->GetTransform().SetParent(nullptr, false);
    // Set after unparenting, so the copy has the generator's own world position and rotation, not
    // those of the track's end.
    copy->GetTransform().SetPositionAndRotation(t.Position(), t.Rotation());
}

void SplineTrackCreator::OnEditorDraw(fc::Gizmos& g) {
    // The end of the track and the way it runs there, where the pad's next command starts.
    fc::SplineComponent* spline = _spline.Get();
    if (!spline || spline->PointCount() == 0) return;
    fc::Vec3 end = spline->GetPoint(spline->PointCount() - 1).position;
    g.color = fc::Color::Green();
    g.DrawWireSphere(end, 1.5f);
    fc::Vec3 heading;
    switch (_currentPointDirection) {
        case ForwardDirection::Up: heading = {0, 0, 1}; break;
        case ForwardDirection::Down: heading = {0, 0, -1}; break;
        case ForwardDirection::Left: heading = {-1, 0, 0}; break;
        case ForwardDirection::Right: heading = {1, 0, 0}; break;
        // Without a heading only the sphere at the end point is drawn.
        case ForwardDirection::None: return;
    }
    g.DrawLine(end, end + heading * 6.0f);
}

}  // namespace Utilities::SplineTrack
