/*
 * Checks how a world loads and unloads scenes by name and which objects outlive a swap. Tests
 * register builder functions under scene names in the source of the TestWorld, then ask for loads
 * and unloads. A load is carried out only as frames run, so Frames must be called before a new
 * scene or its objects can be looked up.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace fc;

namespace {
struct Marker : Component {
    FC_COMPONENT(Marker)
    int frames = 0;
    void OnFrame() override { ++frames; }
};
void OneObject(Scene& s) { s.CreateObject("thing")->AddComponent<Marker>(); }
}  // namespace

TEST(SceneLoading, LoadCompletesInALaterFrameAndUnloadIsPendingAtOnce) {
    test::TestWorld t;
    t.source.builders["A"] = OneObject;
    t.source.builders["B"] = OneObject;
    t.world.LoadScene("A", LoadMode::Single);
    EXPECT_FALSE(t.world.IsSceneLoaded("A"));
    t.Frames(1);
    EXPECT_TRUE(t.world.IsSceneLoaded("A"));

    t.world.LoadScene("B", LoadMode::Additive);
    t.Frames(1);
    EXPECT_TRUE(t.world.IsSceneLoaded("A"));
    EXPECT_TRUE(t.world.IsSceneLoaded("B"));

    // Both scenes hold an object called "thing", so the scene prefix is needed to pick the one
    // from A.
    Ref<SceneObject> thing(t.world.FindObject("A:thing"));
    t.world.UnloadScene("A");
    EXPECT_FALSE(t.world.IsSceneLoaded("A")) << "a scene whose unload is pending counts as not loaded";
    EXPECT_TRUE(thing);
    t.Frames(1);
    EXPECT_FALSE(thing);
    EXPECT_TRUE(t.world.IsSceneLoaded("B"));
}

TEST(SceneLoading, SingleLoadReplacesScenesButPersistentObjectsSurvive) {
    test::TestWorld t;
    t.source.builders["A"] = [](Scene& s) {
        s.CreateObject("keeper")->AddComponent<Marker>();
        s.CreateObject("plain");
    };
    t.source.builders["B"] = OneObject;
    t.world.LoadScene("A");
    t.Frames(1);
    SceneObject* keeper = t.world.FindObject("keeper");
    ASSERT_NE(keeper, nullptr);
    // Must come before the single load of B: the keeper was built in A and would otherwise go away
    // with it, as "plain" does.
    t.world.MakePersistent(keeper);
    Ref<SceneObject> keep(keeper), plain(t.world.FindObject("plain"));

    t.world.LoadScene("B", LoadMode::Single);
    t.Frames(2);
    EXPECT_FALSE(t.world.IsSceneLoaded("A"));
    EXPECT_TRUE(keep);
    EXPECT_FALSE(plain);
    EXPECT_GT(keep->GetComponent<Marker>()->frames, 1) << "persistent objects keep running";
}

TEST(SceneLoading, AnUnknownSceneLeavesTheWorldAsItWas) {
    test::TestWorld t;
    t.world.LoadScene("Nowhere", LoadMode::Additive);
    t.Frames(1);
    EXPECT_FALSE(t.world.IsSceneLoaded("Nowhere"));
}

TEST(SceneLoading, AnUnloadAskedWhileTheLoadIsPendingTakesTheSceneAwayWhenItArrives) {
    test::TestWorld t;
    t.source.builders["A"] = OneObject;
    t.source.builders["B"] = OneObject;
    // Two swaps in one frame: A then B asked for, and A's unload asked before A arrived.
    t.world.LoadScene("A", LoadMode::Additive);
    t.world.UnloadScene("A");
    t.world.LoadScene("B", LoadMode::Additive);
    t.Frames(2);
    EXPECT_FALSE(t.world.IsSceneLoaded("A")) << "no scene is left behind";
    EXPECT_TRUE(t.world.IsSceneLoaded("B"));
    // The count also catches a scene that is still listed although IsSceneLoaded already denies it
    // because its unload is pending.
    EXPECT_EQ(t.world.LoadedScenes().size(), 1u);
}

namespace {
// A global, because the components are gone by the time the count is read.
int gDisables = 0;
struct CountsDisables : Component {
    FC_COMPONENT(CountsDisables)
    void OnDisable() override { ++gDisables; }
};
}  // namespace

TEST(SceneLoading, TheWorldsEndRunsEveryDisableStep) {
    gDisables = 0;
    {
        // The inner block ends the world's life before the check. One ordinary and one persistent
        // object each add a disable step, giving 2.
        test::TestWorld t;
        t.world.CreateObject("a")->AddComponent<CountsDisables>();
        t.world.MakePersistent(t.world.CreateObject("b"));
        t.world.FindObject("b")->AddComponent<CountsDisables>();
        t.Frames(1);
    }
    EXPECT_EQ(gDisables, 2) << "subscribers leave the game-wide lists when the game ends";
}
