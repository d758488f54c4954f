// Lining objects up along the track: the placer, its units, and the two path aids.
#include "game/track/SplineTrackObjectPlacer.h"

#include <gtest/gtest.h>

#include "engine/data/ObjectTreeCopier.h"
#include "engine/scene/Gizmos.h"
#include "engine/tween/TweenPath.h"
#include "game/track/PathVisualizer.h"
#include "game/track/SplineTrackCreator.h"
#include "game/track/SplineTrackObjectUnit.h"
#include "game/track/TrackBuilder.h"
#include "game/track/TrackPath.h"
#include "support/TestWorld.h"

namespace tracktest {
namespace {

using Utilities::SplineTrack::PathVisualizer;
using Utilities::SplineTrack::SplineTrackCreator;
using Utilities::SplineTrack::SplineTrackObjectPlacer;
using Utilities::SplineTrack::SplineTrackObjectUnit;
using Utilities::SplineTrack::TrackPath;

// Checks placement along a spline in scenes assembled in code. The Placer fixture builds a track
// and a placer with unit children and wires their references through EditRefs; its tests then read
// unit positions, turn indices and editor shapes. The Unit fixture builds a single unit with old
// children and an optional template, and its tests look at the copy made on enabling and at the
// sideways position. Both fixtures hand the world a TreeCopier before loading, which passes copy
// requests on to an ObjectTreeCopier. The last test needs no fixture and covers the two helpers
// that gather transforms below an object.
struct TreeCopier : fc::ObjectCopier {
    fc::SceneObject* Copy(const fc::SceneObject& o, fc::Scene& s, fc::Transform* p) override {
        return copier.Copy(o, s, p);
    }
    fc::ObjectTreeCopier copier;
};

class Placer : public ::testing::Test {
protected:
    // A track, and a placer bound to it with `units` unit objects below it.
    void Build(std::vector<fc::SplinePoint> points, int units) {
        tw.world.SetObjectCopier(&copier);
        tw.source.builders["L"] = [points, units](fc::Scene& s) {
            fc::SceneObject* track = AddTrack(s, "Track", points);
            fc::SceneObject* placer = s.CreateObject("Placer");
            placer->AddComponent<SplineTrackObjectPlacer>();
            for (int i = 0; i < units; ++i) {
                fc::SceneObject* u = s.CreateObject("U" + std::to_string(i));
                u->GetTransform().SetParent(&placer->GetTransform(), false);
                // A place well off the track, so a unit that was never moved can be told from one
                // that was placed.
                u->GetTransform().SetLocalPosition({9, 9, 9});
                u->AddComponent<SplineTrackObjectUnit>();
            }
            (void)track;
        };
        tw.world.LoadScene("L");
        tw.Frames(1);
        track = tw.world.FindObject("Track");
        placer = tw.world.FindObject("Placer")->GetComponent<SplineTrackObjectPlacer>();
        // The numbers are indices into the list that follows: 0 the creator, 1 the positioner, 2
        // the spline. They are set after the scene's first frame, so a test that wants the units
        // placed with them has to call Refresh itself.
        EditRefs(*placer, {{"splineTrackCreator", 0}, {"positioner", 1}, {"spline", 2}},
                 {track->GetComponent<SplineTrackCreator>(), track->GetComponent<fc::SplinePositioner>(),
                  track->GetComponent<fc::SplineComponent>()});
    }
    fc::Vec3 UnitAt(int i) { return tw.world.FindObject("Placer/U" + std::to_string(i))->GetTransform().Position(); }

    fc::test::TestWorld tw;
    TreeCopier copier;
    fc::SceneObject* track = nullptr;
    SplineTrackObjectPlacer* placer = nullptr;
};

TEST_F(Placer, FiveUnitsOnAFortyUnitTrackStopAtTheEnd) {
    Build(Points({{0, 0, 0}, {0, 0, 40}}), 5);
    placer->Refresh();
    EXPECT_FLOAT_EQ(placer->Length(), 40);
    // The places are 10 apart, starting at 15. The fourth would fall at 45, past the track's
    // length of 40, so it is held at 40, and the fifth gets no place.
    const float expected[] = {15, 25, 35, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(UnitAt(i).z, expected[i], 1e-3) << "unit " << i;
        EXPECT_NEAR(UnitAt(i).x, 0, 1e-3);
    }
    EXPECT_EQ(UnitAt(4), (fc::Vec3{9, 9, 9})) << "the unit after the first one past the end is not moved";
}

TEST_F(Placer, OnAGeneratedTrackEveryArcPointIsMarkedAndNoStraightPoint) {
    // No points of its own: the creator calls below lay down the whole spline, so the indices
    // depend on their order.
    Build(Points({}), 0);
    auto* creator = track->GetComponent<SplineTrackCreator>();
    creator->CreateInitialPoint();
    creator->MoveUp();
    creator->Turn1();
    creator->MoveLeft();
    std::vector<int> marked = placer->TurnPointIndices();
    // Points 0 and 1 the first run, 2..11 the arc, 12 the run after it.
    EXPECT_EQ(marked, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    fc::Gizmos g;
    placer->OnEditorDraw(g);
    // An assertion that stops the test, because the loop below indexes the shapes by the number of
    // marked points.
    ASSERT_EQ(g.shapes.size(), marked.size());
    for (size_t k = 0; k < marked.size(); ++k) {
        // Shape k belongs to the k-th marked index: a red line from that spline point to 10 units
        // straight above it.
        fc::Vec3 foot = track->GetComponent<fc::SplineComponent>()->GetPoint(marked[k]).position;
        EXPECT_EQ(g.shapes[k].a, foot);
        EXPECT_EQ(g.shapes[k].b, (foot + fc::Vec3{0, 10, 0}));
        EXPECT_EQ(g.shapes[k].color, fc::Color::Red());
    }
}

TEST_F(Placer, WithoutAPositionerOnlyTheTurnsAreMarked) {
    Build(Points({{0, 0, 0}, {0, 0, 40}}), 1);
    // Fields not named in an edit keep their values, so the creator and spline set by Build stay
    // and just the positioner is cleared.
    EditRefs(*placer, {{"positioner", nullptr}}, {});
    placer->Refresh();
    EXPECT_EQ(UnitAt(0), (fc::Vec3{9, 9, 9}));
    EXPECT_FLOAT_EQ(placer->Length(), 0);
}

class Unit : public ::testing::Test {
protected:
    // A unit with two old children and, unless left out, a template at local (1, 2, 3).
    SplineTrackObjectUnit* Build(bool withTemplate, nlohmann::json settings = nlohmann::json::object()) {
        tw.world.SetObjectCopier(&copier);
        tw.source.builders["L"] = [=](fc::Scene& s) {
            fc::SceneObject* original = s.CreateObject("Knife");
            // The z of 3 is there to be dropped: the copy is expected at (1, 2, 0), which shows
            // that x and y are kept and z is not.
            original->GetTransform().SetLocalPosition({1, 2, 3});
            // Inactive on purpose, so that an active copy proves it was switched on and did not
            // simply inherit the state.
            original->SetActive(false);
            fc::SceneObject* u = s.CreateObject("Unit");
            u->GetTransform().SetLocalPosition({4, 0, 7});
            for (const char* n : {"Old A", "Old B"})
                s.CreateObject(n)->GetTransform().SetParent(&u->GetTransform(), false);
            auto* unit = u->AddComponent<SplineTrackObjectUnit>();
            // A copy is needed because values captured by a non-mutable lambda are const, and the
            // template key may still be added.
            nlohmann::json fields = settings;
            if (withTemplate) fields["template"] = 0;
            // Done inside the builder so that the template is already set when the unit builds its
            // copy on enabling.
            EditRefs(*unit, fields, {original});
        };
        tw.world.LoadScene("L");
        tw.Frames(1);
        return tw.world.FindObject("Unit")->GetComponent<SplineTrackObjectUnit>();
    }
    fc::test::TestWorld tw;
    TreeCopier copier;
};

TEST_F(Unit, EnablingRebuildsTheCopyAsTheOnlyChild) {
    SplineTrackObjectUnit* unit = Build(true);
    tw.Frames(2);
    fc::Transform& t = unit->GetTransform();
    ASSERT_EQ(t.ChildCount(), 1);
    fc::SceneObject& copy = t.GetChild(0)->GetSceneObject();
    EXPECT_EQ(copy.Name(), "Knife");
    EXPECT_TRUE(copy.ActiveSelf()) << "the copy of an inactive template is switched on";
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (fc::Vec3{1, 2, 0}));
    EXPECT_EQ(t.LocalPosition(), (fc::Vec3{4, 0, 7})) << "no custom position: the unit stays";
}

TEST_F(Unit, WithoutATemplateTheChildrenGoAndNoneComes) {
    SplineTrackObjectUnit* unit = Build(false);
    tw.Frames(2);
    EXPECT_EQ(unit->GetTransform().ChildCount(), 0);
}

TEST_F(Unit, SidewaysPlacesComeFromTheRange) {
    // The range is lopsided on purpose: its middle is 0.5, so Center giving 0 shows that it does
    // not average the two ends.
    SplineTrackObjectUnit* unit = Build(true, {{"customPosition", true}, {"positionRange", {-5, 6}}});
    tw.Frames(1);
    struct Case {
        const char* position;
        float lo, hi;
    };
    // Equal bounds pin the value exactly, while Random only has to stay within the range. Random
    // comes last because the check after the loop relies on the unit still being set to it.
    for (Case c : {Case{"Left", -5, -5}, Case{"Right", 6, 6}, Case{"Center", 0, 0}, Case{"Random", -5, 6}}) {
        SCOPED_TRACE(c.position);
        // Only the position changes from case to case; customPosition and the range from Build
        // carry over.
        EditRefs(*unit, {{"position", c.position}}, {});
        for (int i = 0; i < 20; ++i) {
            float x = unit->PosX();
            EXPECT_GE(x, c.lo);
            EXPECT_LE(x, c.hi);
        }
        fc::Vec3 p = unit->UpdatePosition();
        EXPECT_EQ(p.z, 7) << "only x changes";
    }
    float first = unit->PosX();
    bool varies = false;
    // One repeated value could be chance, so up to 20 further draws are compared and the loop
    // stops at the first that differs.
    for (int i = 0; i < 20 && !varies; ++i) varies = unit->PosX() != first;
    EXPECT_TRUE(varies) << "Random draws anew at every call";
    EditRefs(*unit, {{"customPosition", false}, {"position", "Center"}}, {});
    // With a custom position Center would pull x to 0; starting at 2 makes it visible that nothing
    // moved.
    unit->GetTransform().SetLocalPosition({2, 0, 7});
    EXPECT_EQ(unit->UpdatePosition(), (fc::Vec3{2, 0, 7})) << "without a custom position Center changes nothing";
}

TEST_F(Unit, EditingNamesTheUnitAfterItsTemplate) {
    SplineTrackObjectUnit* unit = Build(true, {{"customPosition", true}, {"position", "Right"}});
    tw.Frames(1);
    unit->GetTransform().SetLocalPosition({0, 1, 2});
    unit->OnEditorValidate();
    EXPECT_EQ(unit->GetSceneObject().Name(), "Unit Knife");
    // No positionRange was given, so the 3 is the right end of the unit's default range. The y and
    // z set just above are kept.
    EXPECT_EQ(unit->GetTransform().LocalPosition(), (fc::Vec3{3, 1, 2}));
}

TEST(PathAids, TrackPathAndVisualizerGatherTheirPoints) {
    fc::test::TestWorld tw;
    fc::Scene* s = tw.world.CreateScene("P");
    fc::SceneObject* root = tw.world.CreateObject("Path", nullptr, s);
    root->GetTransform().SetPosition({0, 0, 10});
    fc::SceneObject* a = tw.world.CreateObject("A", &root->GetTransform());
    fc::SceneObject* b = tw.world.CreateObject("B", &root->GetTransform());
    // A grandchild, to tell the two helpers apart: the path must leave it out and the visualizer
    // must include it.
    tw.world.CreateObject("A1", &a->GetTransform());
    a->GetTransform().SetLocalPosition({1, 0, 0});
    b->GetTransform().SetLocalPosition({0, 2, 0});
    auto* tween = root->AddComponent<fc::TweenPath>();
    auto* path = root->AddComponent<TrackPath>();
    EditRefs(*path, {{"tweenPath", 0}}, {tween});
    path->UpdatePath();
    // World positions: the root stands at z = 10, so A's local (1, 0, 0) becomes (1, 0, 10).
    std::vector<fc::Vec3> direct{{1, 0, 10}, {0, 2, 10}};
    EXPECT_EQ(path->WayPoints(), direct) << "direct children only, in order";
    // UpdatePath also hands the points on to the tween it refers to.
    EXPECT_EQ(tween->WayPoints(), direct);

    auto* vis = root->AddComponent<PathVisualizer>();
    vis->OnEditorValidate();
    // Root, A, A1 and B make four. B at index 3 shows that A's own child is listed before A's
    // sibling.
    ASSERT_EQ(vis->points.size(), 4u);
    EXPECT_EQ(vis->points[0].Get(), &root->GetTransform()) << "itself first, then in hierarchy order";
    EXPECT_EQ(vis->points[1].Get(), &a->GetTransform());
    EXPECT_EQ(vis->points[3].Get(), &b->GetTransform());
}

}  // namespace
}  // namespace tracktest
