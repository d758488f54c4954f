// The level's single track handler: registered at creation, duplicates remove themselves, and the
// handler of a scene that is going away makes room for the next level's.
#include "game/track/SplineTrackHandler.h"

#include <gtest/gtest.h>

#include "game/track/TrackBuilder.h"
#include "support/TestWorld.h"

namespace tracktest {
namespace {

// Checks the statically reached track handler by loading small levels made in code and reading
// back which track it answers for. SetUp gives the world's source one builder per scene name, so
// loading "L1" or "L2" runs AddTrack and yields "Track L1" or "Track L2" with its ground below it.
// Each test sets up its tracks, runs a frame, and then reads the static accessors. The
// parameterised fixture further down reuses the same world and builders to try both orders of
// unload and load.
class TrackHandler : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda runs after this loop has ended; its copy of the pointer stays valid because
        // it points at a string literal.
        for (const char* name : {"L1", "L2"})
            tw.source.builders[name] = [name](fc::Scene& s) { AddTrack(s, std::string("Track ") + name); };
    }
    std::string RegisteredTrack() const {
        fc::SplineComponent* spline = SplineTrackHandler::Spline();
        return spline ? spline->GetSceneObject().Name() : "none";
    }
    fc::test::TestWorld tw;
};

TEST_F(TrackHandler, TheAccessorsGiveTheTrackSplineItsBoundPositionerAndTheGroundBelow) {
    tw.world.LoadScene("L1");
    tw.Frames(1);
    ASSERT_EQ(RegisteredTrack(), "Track L1");
    fc::SplinePositioner* positioner = SplineTrackHandler::Positioner();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->GetSpline(), SplineTrackHandler::Spline());
    // AddTrack's default points go from z = 0 to z = 100, so the whole range 0 to 1 measures 100.
    EXPECT_FLOAT_EQ(positioner->Length(0, 1), 100);
    ASSERT_NE(SplineTrackHandler::Renderer(), nullptr);
    EXPECT_EQ(SplineTrackHandler::Renderer()->GetSceneObject().Name(), "Track L1 Ground");
}

TEST_F(TrackHandler, ASecondHandlerDestroysItsOwnObjectAndTheFirstStays) {
    tw.world.LoadScene("L1");
    tw.Frames(1);
    fc::SceneObject* second = tw.world.CreateObject("Track Two");
    // Refs instead of raw pointers: both components should be gone after the next frame, and a Ref
    // to a destroyed object tests as false where a raw pointer would dangle.
    fc::Ref<fc::SplineComponent> secondSpline = second->AddComponent<fc::SplineComponent>();
    fc::Ref<fc::SplinePositioner> secondPositioner = second->AddComponent<fc::SplinePositioner>();
    second->AddComponent<SplineTrackHandler>();
    tw.Frames(1);
    EXPECT_EQ(tw.world.FindObject("Track Two"), nullptr);
    EXPECT_FALSE(secondSpline);
    EXPECT_FALSE(secondPositioner);
    EXPECT_EQ(RegisteredTrack(), "Track L1");
    EXPECT_NE(SplineTrackHandler::Positioner(), nullptr);
}

// The level swap asks for the unload first; a load asked for first must not keep the old track.
struct SwapOrder {
    const char* name;
    bool unloadFirst;
};
class TrackHandlerSwap : public TrackHandler, public ::testing::WithParamInterface<SwapOrder> {};

TEST_P(TrackHandlerSwap, TheNextLevelsHandlerTakesOverFromAnUnloadedOne) {
    // Additive, so that asking for L2 does not by itself replace L1; only the explicit unload
    // does.
    tw.world.LoadScene("L1", fc::LoadMode::Additive);
    tw.Frames(1);
    if (GetParam().unloadFirst) tw.world.UnloadScene("L1");
    tw.world.LoadScene("L2", fc::LoadMode::Additive);
    if (!GetParam().unloadFirst) tw.world.UnloadScene("L1");
    tw.Frames(1);
    EXPECT_EQ(RegisteredTrack(), "Track L2");
    ASSERT_NE(tw.world.FindObject("L2:Track L2"), nullptr);
    EXPECT_EQ(SplineTrackHandler::Positioner()->GetSpline(), SplineTrackHandler::Spline());
    EXPECT_EQ(SplineTrackHandler::Renderer()->GetSceneObject().Name(), "Track L2 Ground");
}

INSTANTIATE_TEST_SUITE_P(TrackHandler, TrackHandlerSwap,
                         ::testing::Values(SwapOrder{"UnloadThenLoad", true}, SwapOrder{"LoadThenUnload", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tracktest
