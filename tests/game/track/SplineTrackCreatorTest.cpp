// The track generator's pad: straight runs along the world axes and quarter turns between them.
#include "game/track/SplineTrackCreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/data/ObjectTreeCopier.h"
#include "game/track/SpineTrackCreatorHelperFunctions.h"
#include "game/track/TrackBuilder.h"
#include "support/TestWorld.h"

namespace tracktest {
namespace {

using Utilities::SplineTrack::ForwardDirection;
using Utilities::SplineTrack::SpineTrackCreatorHelperFunctions;
using Utilities::SplineTrack::SplineTrackCreator;
using Utilities::SplineTrack::TurnDirection;

// Lets the world use an ObjectTreeCopier through the ObjectCopier interface. The generator's
// template copies depend on it.
struct TreeCopier : fc::ObjectCopier {
    fc::SceneObject* Copy(const fc::SceneObject& o, fc::Scene& s, fc::Transform* p) override {
        return copier.Copy(o, s, p);
    }
    fc::ObjectTreeCopier copier;
};

// Compares each component on its own, with a tolerance for the rounding that sine and cosine leave
// in arc points.
void ExpectNear(fc::Vec3 a, fc::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Loads a scene with one track and picks up its generator, spline and ground strip. The pointers
// belong to the world and are null before Build, and a test that destroys the generator must fetch
// a new one itself.
class TrackGenerator : public ::testing::Test {
protected:
    void Build(std::vector<fc::SplinePoint> points = {}) {
        // Set before the scene loads, so it is in place for any straight move that has a template
        // to copy.
        tw.world.SetObjectCopier(&copier);
        tw.source.builders["L"] = [points](fc::Scene& s) { AddTrack(s, "Track", points); };
        tw.world.LoadScene("L");
        tw.Frames(1);
        track = tw.world.FindObject("Track");
        creator = track->GetComponent<SplineTrackCreator>();
        spline = track->GetComponent<fc::SplineComponent>();
        ground = tw.world.FindObject("Track/Track Ground")->GetComponent<SplineGroundRenderer>();
    }
    // Returns a copy, so a list taken before a move can be compared with the track afterwards.
    std::vector<fc::SplinePoint> PointsNow() const { return spline->GetPoints(); }
    // Needs at least one point, since an empty spline would ask for index -1.
    fc::Vec3 Last() const { return spline->GetPoint(spline->PointCount() - 1).position; }

    fc::test::TestWorld tw;
    TreeCopier copier;
    fc::SceneObject* track = nullptr;
    SplineTrackCreator* creator = nullptr;
    fc::SplineComponent* spline = nullptr;
    SplineGroundRenderer* ground = nullptr;
};

TEST_F(TrackGenerator, UpTurnOneLeftLaysTheDesignersExampleTrack) {
    Build();
    ASSERT_NE(creator, nullptr) << "the track handler brings its generator along";
    creator->CreateInitialPoint();
    ASSERT_EQ(spline->PointCount(), 1);
    EXPECT_EQ(spline->GetPoint(0), fc::SplinePoint{}) << "kind 0 at the origin, white, normal up, size 1";
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::None);

    creator->MoveUp();
    // A straight run adds one point 100 further on. Up means along positive z, and the comparison
    // is exact because no trigonometry is involved.
    EXPECT_EQ(Last(), (fc::Vec3{0, 0, 100}));
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Up);
    EXPECT_FLOAT_EQ(ground->_totalDistance, 100) << "the ground is redrawn after the move";

    creator->Turn1();
    // One initial point, one from the straight run and ten from the turn.
    ASSERT_EQ(spline->PointCount(), 12);
    for (int i = 2; i < 12; ++i) {
        fc::Vec3 p = spline->GetPoint(i).position;
        // The circle's centre lies one radius of 30 to the left of the run's end at z = 100, so
        // the arc finishes 30 to the left and 30 further on.
        EXPECT_NEAR(fc::Distance(p, {-30, 0, 100}), 30, 1e-3) << "arc point " << i;
    }
    ExpectNear(Last(), {-30, 0, 130});
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Left);

    creator->MoveLeft();
    ExpectNear(Last(), {-130, 0, 130});
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Left);
    // Two runs of 100 and a quarter circle of about 47 come to roughly 247, so passing 200 shows
    // that the turn and the second run were both measured.
    EXPECT_GT(ground->_totalDistance, 200);
}

TEST(TrackArc, SingleFloatStepsDecideHowManyPointsATurnAdds) {
    struct Case {
        int steps;
        size_t points;
    };
    // Adding up single-precision fractions of the turn may not land exactly on the whole. Ten
    // steps reach the end with ten points, but twelve leave a remainder too small to see, and a
    // thirteenth point closes the arc.
    for (Case c : {Case{10, 10}, Case{12, 13}, Case{1, 1}, Case{4, 4}}) {
        auto arc = SplineTrackCreator::SampleArc(TurnDirection::VerticalTopLeft, 30, c.steps);
        ASSERT_EQ(arc.size(), c.points) << c.steps << " steps";
        // Samples are relative to the circle's centre, so at 90 degrees with a radius of 30 the
        // end is (0, 30).
        EXPECT_NEAR(arc.back().x, 0, 1e-4) << "the last point is the arc's end, at 90 degrees";
        EXPECT_NEAR(arc.back().y, 30, 1e-4);
    }
    auto twelve = SplineTrackCreator::SampleArc(TurnDirection::VerticalTopLeft, 30, 12);
    // Indexes 11 and 12 are the twelfth and thirteenth points. Neighbours on this arc are normally
    // almost 4 apart, whereas these two are distinct but less than a thousandth apart.
    fc::Vec2 gap = twelve[12] - twelve[11];
    EXPECT_GT(gap.x * gap.x + gap.y * gap.y, 0) << "the 12th step stops just short of the end";
    EXPECT_LT(std::sqrt(gap.x * gap.x + gap.y * gap.y), 1e-3);
}

TEST_F(TrackGenerator, TurnPointsOutsideZeroToTenThousandAreRefusedAndTheTrackIsKept) {
    Build(Points({{0, 0, 0}, {0, 0, 100}}));
    // A hundred million steps of 1e-8 would stall in single precision and never end the turn.
    struct Case {
        int value;
        const char* says;
    };
    for (Case c : {Case{-1, "turnPoints must be at least 0, not -1"}, Case{-3, "turnPoints must be at least 0"},
                   Case{100000000, "turnPoints must be at most 10000"}}) {
        int bad = c.value;
        Edit(*creator, {{"turnPoints", bad}});
        auto before = PointsNow();
        try {
            creator->Turn1();
            ADD_FAILURE() << "turnPoints " << bad << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(PointsNow(), before);
        EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Up);
    }
    Edit(*creator, {{"turnPoints", 10000}});
    creator->Turn1();
    EXPECT_GE(spline->PointCount(), 2 + 10000) << "the largest count still ends its turn";
    ExpectNear(Last(), {-30, 0, 130});
}

// With no steps the step is infinite: the turn adds the arc's end point alone.
TEST_F(TrackGenerator, ZeroTurnPointsAddOnlyTheEndOfTheArc) {
    Build(Points({{0, 0, 0}, {0, 0, 100}}));
    Edit(*creator, {{"turnPoints", 0}});
    creator->Turn1();
    EXPECT_EQ(spline->PointCount(), 3);
    ExpectNear(Last(), {-30, 0, 130});
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Left);
    EXPECT_FALSE(tw.log->Contains("turnPoints must")) << "0 is no error";
}

// Every actual turn: reached by a straight run and the pad's corner, its circle centre, its end
// and the run after it, all relative to the last point before the turn.
struct TurnCase {
    TurnDirection turn;
    // Pointers to the pad's own methods let one loop drive all the rows through the calls a user
    // would make.
    void (SplineTrackCreator::*run)();
    void (SplineTrackCreator::*corner)();
    fc::Vec3 centre, end;
    ForwardDirection after;
};

TEST_F(TrackGenerator, EveryTurnIsAQuarterCircleAtTheTracksHeight) {
    const float r = 30;
    // One corner button serves two turns, chosen by the run before it: Turn1 gives
    // HorizontalLeftTop after a left run and VerticalTopLeft after an up run. For the latter, the
    // run from (5, 7, -2) ends at (5, 7, 98), the centre is (-25, 7, 98) and the turn ends at
    // (-25, 7, 128), heading left.
    const TurnCase cases[] = {
        {TurnDirection::HorizontalLeftTop,
         &SplineTrackCreator::MoveLeft,
         &SplineTrackCreator::Turn1,
         {0, 0, r},
         {-r, 0, r},
         ForwardDirection::Up},
        {TurnDirection::HorizontalLeftBot,
         &SplineTrackCreator::MoveLeft,
         &SplineTrackCreator::Turn3,
         {0, 0, -r},
         {-r, 0, -r},
         ForwardDirection::Down},
        {TurnDirection::HorizontalRightTop,
         &SplineTrackCreator::MoveRight,
         &SplineTrackCreator::Turn2,
         {0, 0, r},
         {r, 0, r},
         ForwardDirection::Up},
        {TurnDirection::HorizontalRightBot,
         &SplineTrackCreator::MoveRight,
         &SplineTrackCreator::Turn4,
         {0, 0, -r},
         {r, 0, -r},
         ForwardDirection::Down},
        {TurnDirection::VerticalTopLeft,
         &SplineTrackCreator::MoveUp,
         &SplineTrackCreator::Turn1,
         {-r, 0, 0},
         {-r, 0, r},
         ForwardDirection::Left},
        {TurnDirection::VerticalTopRight,
         &SplineTrackCreator::MoveUp,
         &SplineTrackCreator::Turn2,
         {r, 0, 0},
         {r, 0, r},
         ForwardDirection::Right},
        {TurnDirection::VerticalBotLeft,
         &SplineTrackCreator::MoveDown,
         &SplineTrackCreator::Turn3,
         {-r, 0, 0},
         {-r, 0, -r},
         ForwardDirection::Left},
        {TurnDirection::VerticalBotRight,
         &SplineTrackCreator::MoveDown,
         &SplineTrackCreator::Turn4,
         {r, 0, 0},
         {r, 0, -r},
         ForwardDirection::Right},
    };
    // Off the origin, raised and coloured, so a turn that worked from the origin, flattened the
    // track or dropped the point's colour would be noticed.
    fc::SplinePoint raised;
    raised.position = {5, 7, -2};
    raised.color = fc::Color::Red();
    Build({raised});
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.turn));
        // Back to a single point for every row, which keeps the expected count at 12 and the run's
        // end at index 1.
        spline->SetPoints({raised});
        (creator->*c.run)();
        fc::SplinePoint from = spline->GetPoint(1);
        (creator->*c.corner)();
        ASSERT_EQ(spline->PointCount(), 12);
        for (int i = 2; i < 12; ++i) {
            fc::SplinePoint p = spline->GetPoint(i);
            EXPECT_EQ(p.position.y, 7) << "a turn never changes the height";
            EXPECT_EQ(p.color, fc::Color::Red());
            EXPECT_NEAR(fc::Distance(p.position, from.position + c.centre), r, 1e-3);
        }
        ExpectNear(Last(), from.position + c.end);
        EXPECT_EQ(creator->CurrentDirection(), c.after);
    }
}

TEST(TrackPad, CornersJoinTheirTwoRunsAndAreLockedOtherwise) {
    using F = ForwardDirection;
    using T = TurnDirection;
    // Corner x current direction (Up, Down, Left, Right, None); None means "Invalid turn direction".
    struct Row {
        T corner;
        T results[5];
    };
    // In the first row the top left corner joins an up run as VerticalTopLeft and a left run as
    // HorizontalLeftTop. The other three columns are refused. Each corner has exactly two runs
    // that it joins.
    const Row rows[] = {
        {T::VerticalTopLeft, {T::VerticalTopLeft, T::None, T::HorizontalLeftTop, T::None, T::None}},
        {T::VerticalTopRight, {T::VerticalTopRight, T::None, T::None, T::HorizontalRightTop, T::None}},
        {T::VerticalBotLeft, {T::None, T::VerticalBotLeft, T::HorizontalLeftBot, T::None, T::None}},
        {T::VerticalBotRight, {T::None, T::VerticalBotRight, T::None, T::HorizontalRightBot, T::None}},
    };
    // The order must match the columns of the table, because the same index picks the direction
    // and the expected result.
    const F dirs[] = {F::Up, F::Down, F::Left, F::Right, F::None};
    for (const Row& row : rows)
        for (int d = 0; d < 5; ++d) {
            // The trace number holds both indexes: the tens come from the corner's enum value and
            // the last digit is the column.
            SCOPED_TRACE(static_cast<int>(row.corner) * 10 + d);
            if (row.results[d] == T::None) {
                EXPECT_THROW(
                    {
                        try {
                            SpineTrackCreatorHelperFunctions::Translate(row.corner, dirs[d]);
                        } catch (const std::invalid_argument& e) {
                            EXPECT_STREQ(e.what(), "Invalid turn direction");
                            // Thrown on after the text has been checked, so that the surrounding
                            // EXPECT_THROW still sees the exception and its type.
                            throw;
                        }
                    },
                    std::invalid_argument);
            } else {
                EXPECT_EQ(SpineTrackCreatorHelperFunctions::Translate(row.corner, dirs[d]), row.results[d]);
            }
        }
    // A value that is not one of the four corners fails differently from a corner that does not
    // fit the run. Neither exception type derives from the other, so a handler for one does not
    // catch the other.
    EXPECT_THROW(SpineTrackCreatorHelperFunctions::Translate(T::HorizontalLeftTop, F::Left), std::out_of_range);
    EXPECT_THROW(SpineTrackCreatorHelperFunctions::Translate(T::None, F::Up), std::out_of_range);
}

TEST_F(TrackGenerator, LocksFollowTheCurrentRun) {
    Build(Points({{0, 0, 0}}));
    for (auto d : {ForwardDirection::Up, ForwardDirection::Down, ForwardDirection::Left, ForwardDirection::Right})
        EXPECT_FALSE(creator->LockNextDirection(d)) << "with no run yet every straight move is free";
    for (auto t : {TurnDirection::VerticalTopLeft, TurnDirection::VerticalBotRight, TurnDirection::HorizontalLeftTop})
        EXPECT_TRUE(creator->LockNextTurnDirection(t)) << "and every corner locked";

    // After a left run only Left stays free among the axis moves tested here, and the two corners
    // on the left side open up because both join such a run.
    creator->MoveLeft();
    EXPECT_FALSE(creator->LockNextDirection(ForwardDirection::Left));
    EXPECT_TRUE(creator->LockNextDirection(ForwardDirection::Up));
    EXPECT_FALSE(creator->LockNextDirection(ForwardDirection::None));
    EXPECT_FALSE(creator->LockNextTurnDirection(TurnDirection::VerticalTopLeft));
    EXPECT_FALSE(creator->LockNextTurnDirection(TurnDirection::VerticalBotLeft));
    EXPECT_TRUE(creator->LockNextTurnDirection(TurnDirection::VerticalTopRight));
    EXPECT_TRUE(creator->LockNextTurnDirection(TurnDirection::HorizontalLeftTop)) << "not a corner of the pad";

    creator->MoveUp();  // a sideways move is carried out whatever the lock says
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Up);
    EXPECT_EQ(Last(), (fc::Vec3{-100, 0, 100}));
}

TEST_F(TrackGenerator, ACornerThatDoesNotJoinTheRunChangesNothing) {
    Build(Points({{0, 0, 0}}));
    auto before = PointsNow();
    EXPECT_THROW(creator->Turn1(), std::invalid_argument) << "no run yet";
    creator->MoveDown();
    // Taken again because MoveDown has added a point since the first snapshot.
    before = PointsNow();
    EXPECT_THROW(creator->Turn2(), std::invalid_argument);
    EXPECT_EQ(PointsNow(), before);
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Down);
}

TEST_F(TrackGenerator, TheHeadingIsLostAfterATurnAndFoundAgainAfterTheNextRun) {
    Build(Points({{0, 0, 0}}));
    creator->MoveUp();
    creator->Turn2();
    ASSERT_EQ(creator->CurrentDirection(), ForwardDirection::Right);

    // The heading is not saved: a generator made again reads it from the points.
    tw.world.DestroyImmediate(creator);
    creator = track->AddComponent<SplineTrackCreator>();
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::None) << "the last arc points give no exact heading";
    // An unknown heading locks no straight move, not even one back against the turn, but it locks
    // the corners until another run is laid.
    EXPECT_FALSE(creator->LockNextDirection(ForwardDirection::Down));
    EXPECT_TRUE(creator->LockNextTurnDirection(TurnDirection::VerticalTopRight));

    creator->MoveRight();
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Right);
    tw.world.DestroyImmediate(creator);
    creator = track->AddComponent<SplineTrackCreator>();
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::Right) << "a straight run gives it back";
}

TEST_F(TrackGenerator, ClearingEmptiesTheTrackAndItsGround) {
    Build(Points({{0, 0, 0}, {0, 0, 100}}));
    creator->MoveUp();
    creator->ClearPoints();
    EXPECT_EQ(spline->PointCount(), 0);
    EXPECT_FALSE(creator->NotEmpty());
    EXPECT_EQ(creator->CurrentDirection(), ForwardDirection::None);
    // The one channel left is the reference cross-section, which a redraw keeps for later drawing.
    EXPECT_EQ(ground->GetComponent<fc::SplineMesh>()->ChannelCount(), 1) << "no segment on an empty track";

    // A run is measured from the last point, and here there is none. CreateInitialPoint is what
    // gives an empty track its first one.
    creator->MoveUp();
    EXPECT_EQ(spline->PointCount(), 0) << "a straight move on an empty track does nothing";
}

TEST_F(TrackGenerator, EachStraightMoveCopiesTheTemplateAtTheGeneratorTurnsDoNot) {
    Build(Points({{0, 0, 0}}));
    fc::SceneObject* marker = track->GetScene()->CreateObject("Marker");
    // Moved off the origin so that the position check at the end can tell the generator's place
    // from a default one.
    track->GetTransform().SetPosition({3, 0, 4});
    {
        fc::DataErrors errors("edit");
        fc::RefCodec codec;
        // Resolves whatever reference it is handed to the marker, so the 1 given for the template
        // is only a placeholder that is never looked at.
        codec.read = [&](const nlohmann::json&, std::string&) -> fc::Object* { return marker; };
        nlohmann::json fields{{"template", 1}};
        fc::JsonFieldReader reader(fields, "", errors, codec);
        creator->Fields(reader);
        ASSERT_TRUE(errors.Empty());
    }
    auto copies = [&] {
        int n = 0;
        // Copies keep the template's name and sit at the root of the scene, so the original has to
        // be left out by its address. The comparison adds 1 or 0 to the count.
        for (fc::SceneObject* r : track->GetScene()->RootObjects()) n += r->Name() == "Marker" && r != marker;
        return n;
    };
    creator->MoveUp();
    EXPECT_EQ(copies(), 1);
    creator->Turn1();
    // Still one copy, because the turn adds only points. The second copy comes with the next
    // straight run.
    EXPECT_EQ(copies(), 1);
    creator->MoveLeft();
    EXPECT_EQ(copies(), 2);
    for (fc::SceneObject* r : track->GetScene()->RootObjects()) {
        if (r->Name() == "Marker" && r != marker) {
            // Both copies share the generator's position although the runs ended at different
            // points, so a copy is not placed at the end of the track.
            EXPECT_EQ(r->GetTransform().Position(), (fc::Vec3{3, 0, 4}));
        }
    }
}

}  // namespace
}  // namespace tracktest
