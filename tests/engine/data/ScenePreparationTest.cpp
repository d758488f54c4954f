// Scenes built ahead of their loads load as if they were read at the load.
#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/data/StateHash.h"
#include "engine/scene/TypeRegistry.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

struct Keeper : Component {
    FC_COMPONENT(Keeper)
    float speed = 1;
    Ref<Keeper> buddy;
    Ref<SceneObject> prefab;
    int prepared = 0;
    void Fields(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("buddy", buddy);
        v.Field("prefab", prefab);
    }
    void RuntimeFields(FieldVisitor& v) override { v.Field("_prepared", prepared); }
    void OnPrepare() override { ++prepared; }
};
FC_REGISTER_COMPONENT(Keeper);

// Asks for Main in its first per-frame step.
struct Asker : Component {
    FC_COMPONENT(Asker)
    bool asked = false;
    void OnFrame() override {
        if (!asked) GetWorld().LoadScene("Main", LoadMode::Additive);
        asked = true;
    }
};
FC_REGISTER_COMPONENT(Asker);

const char* kScene = R"({"objects": [
  {"id": 1, "name": "A", "position": [1, 2, 3],
   "components": [{"type": "Keeper", "id": 2, "speed": 4, "buddy": 5, "prefab": "templates/Thing.json"}],
   "children": [{"id": 3, "name": "A1"}, {"id": 4, "name": "A2", "children": [{"name": "A21"}]}]},
  {"name": "B", "components": [{"type": "Keeper", "id": 5, "buddy": 2}]}
]})";

class ScenePreparation : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/Main.json", kScene);
        content.Write("templates/Thing.json", R"({"objects": [{"name": "Thing"}]})");
    }
    // Loads Main after it was built ahead by `pieces` pieces of work (-1: all of them).
    StateHash LoadAfter(int pieces) {
        db.Prepare("Main", false);
        if (pieces < 0) db.ContinuePreparing(60);
        for (int i = 0; i < pieces; ++i) db.ContinuePreparing(1e-12);
        t.world.LoadScene("Main", LoadMode::Additive);
        t.Frames(1);
        return HashWorldState(t.world);
    }
    test::TempContent content;
    test::TestWorld t;
    ContentDatabase db{t.world, content.path};
};

}  // namespace

TEST_F(ScenePreparation, ASceneLoadsTheSameBuiltAheadWhollyPartlyOrNotAtAll) {
    t.world.SetPreparationBudget(0);  // only the pieces the test asks for
    StateHash read = LoadAfter(0);
    for (int pieces : {1, 2, 4, 7, 9, -1}) {
        t.world.UnloadScene("Main");
        t.Frames(1);
        EXPECT_EQ(HashWorldState(t.world).objects.size(), 0u);
        StateHash built = LoadAfter(pieces);
        ASSERT_EQ(built.objects.size(), read.objects.size()) << pieces << " pieces";
        for (size_t i = 0; i < read.objects.size(); ++i)
            EXPECT_EQ(built.objects[i].path, read.objects[i].path) << pieces << " pieces";
        Keeper* a = t.world.FindObject("Main:A")->GetComponent<Keeper>();
        Keeper* b = t.world.FindObject("Main:B")->GetComponent<Keeper>();
        EXPECT_EQ(a->buddy.Get(), b);
        EXPECT_EQ(b->buddy.Get(), a);
        EXPECT_EQ(a->prefab.Get(), db.LoadTemplate("templates/Thing.json"));
        // Only a scene built to the end had its preparation steps; nothing else tells them apart.
        EXPECT_EQ(a->prepared, pieces < 0 ? 1 : 0);
        if (pieces >= 0) EXPECT_EQ(built.total, read.total) << pieces << " pieces";
    }
    EXPECT_EQ(t.log->entries.size(), 0u) << t.log->entries.front().text;
}

TEST_F(ScenePreparation, ASceneWhoseFileChangedAfterItWasBuiltAheadIsReadAgain) {
    t.world.SetPreparationBudget(0);
    db.Prepare("Main", false);
    db.ContinuePreparing(60);
    ASSERT_TRUE(db.IsPrepared("Main"));
    std::string changed = kScene;
    changed.replace(changed.find("\"speed\": 4"), 10, "\"speed\": 9");
    content.Write("scenes/Main.json", changed);
    t.world.LoadScene("Main", LoadMode::Additive);
    t.Frames(1);
    EXPECT_FLOAT_EQ(t.world.FindObject("Main:A")->GetComponent<Keeper>()->speed, 9);
    EXPECT_EQ(t.world.FindObject("Main:A")->GetComponent<Keeper>()->prepared, 0);
}

TEST_F(ScenePreparation, WhatTheMakingOfASceneAheadLogsIsLoggedAtItsLoad) {
    content.Write("scenes/Main.json", R"({"objects": [{"name": "A", "components": [{"type": "Nothing"}]}]})");
    db.Prepare("Main", false);
    t.Frames(5);  // built ahead in these frames' spare time
    EXPECT_TRUE(db.IsPrepared("Main"));
    EXPECT_EQ(t.log->entries.size(), 0u) << "logged before the load";
    t.world.LoadScene("Main", LoadMode::Additive);
    t.Frames(1);
    ASSERT_EQ(t.log->entries.size(), 1u);
    EXPECT_NE(t.log->entries[0].text.find("unknown component type 'Nothing'"), std::string::npos);
    EXPECT_EQ(t.log->entries[0].frame, 6) << "logged at the frame of the load";
}

TEST_F(ScenePreparation, ASceneAskedForInAFrameIsBuiltAheadInTheRestOfThatFrame) {
    t.world.SetPreparationBudget(60);
    t.world.CreateScene("Play");
    t.world.CreateObject("Asker")->AddComponent<Asker>();
    t.Frames(1);
    ASSERT_TRUE(db.IsPrepared("Main"));
    t.Frames(1);
    ASSERT_TRUE(t.world.IsSceneLoaded("Main"));
    EXPECT_EQ(t.world.FindObject("Main:A")->GetComponent<Keeper>()->prepared, 1);
}
