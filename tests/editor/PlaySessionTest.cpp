// Play in the editor: the edited state (saved or not) plays in a world of its own, a level from
// the game's start scene with itself first in the level order, and the edited scene is left
// exactly as it was.
#include "editor/PlaySession.h"

#include <gtest/gtest.h>

#include "editor/EditorDocument.h"
#include "engine/data/ContentDatabase.h"
#include "engine/prefs/Preferences.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

using fc::editor::EditorDocument;
using fc::editor::PlaySession;

class Play : public ::testing::Test {
protected:
    void SetUp() override {
        fc::Preferences::SetUpMain(prefs.path.string());
        content.Write("scenes/Loader.json", R"({"objects": [{"name": "Start"}]})");
        content.Write("scenes/Course A.json", R"({"objects": [{"name": "A"}]})");
        content.Write(
            "scenes/Course B.json",
            R"({"objects": [{"name": "Greeter", "components": [{"type": "LogOnFirstFrame", "message": "B runs"}]}]})");
        content.Write("settings/Level.json", R"({"type": "LevelSettings", "coreScenes": ["Core"],
            "levels": ["Course A", "Course B"], "environments": ["Sky A", "Sky B"]})");
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.SetEditMode(true);
    }
    std::unique_ptr<EditorDocument> Open(const std::string& name) {
        auto doc = std::make_unique<EditorDocument>(tw.world, *db, name);
        std::string error;
        EXPECT_TRUE(doc->Open(false, error)) << error;
        return doc;
    }
    bool Logged(const std::string& text) const {
        for (const auto& e : tw.log->entries)
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }

    fc::test::TempContent prefs;
    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
};

TEST_F(Play, PlayingLeavesTheEditedSceneAsItWas) {
    auto doc = Open("Course B");
    ASSERT_EQ(doc->Step("create", "Unsaved Post"), "");
    doc->Select(doc->GetScene()->Find("Unsaved Post"));
    const std::string edited = doc->Text();
    {
        PlaySession play(tw.world, *db, "Course B", edited);
        EXPECT_EQ(play.StartScene(), "Loader");
        EXPECT_EQ(play.LevelNumber(), 2);
        EXPECT_EQ(fc::World::Current(), &play.GetWorld());
        // The level order stays as listed: the edited level's own number puts the game on its
        // course, in its environment.
        fc::Json settings;
        fc::RefCodec none;
        fc::JsonFieldWriter out(settings, none);
        play.Content().LoadAsset("settings/Level.json")->Fields(out);
        EXPECT_EQ(settings["levels"], fc::Json({"Course A", "Course B"}));
        EXPECT_EQ(settings["environments"], fc::Json({"Sky A", "Sky B"}));
        EXPECT_EQ(fc::Preferences::Main().GetInt("lvl"), 2);
        // The edited (unsaved) state is what a load of the level reads in play.
        play.GetWorld().LoadScene("Course B", fc::LoadMode::Additive);
        for (int i = 0; i < 10; ++i) play.Step(1 / 60.0f);
        fc::Scene* played = play.GetWorld().GetScene("Course B");
        ASSERT_NE(played, nullptr);
        EXPECT_NE(played->Find("Unsaved Post"), nullptr);
        EXPECT_TRUE(Logged("B runs"));
    }
    EXPECT_EQ(fc::World::Current(), &tw.world);
    EXPECT_EQ(fc::ContentDatabase::Main(), db.get());
    ASSERT_NE(doc->GetScene(), nullptr);
    EXPECT_NE(doc->GetScene()->Find("Greeter"), nullptr);
    EXPECT_EQ(db->SceneText(*doc->GetScene()), edited);
    EXPECT_EQ(doc->Selected()->Name(), "Unsaved Post");
    EXPECT_TRUE(doc->Dirty());
}

TEST_F(Play, ASceneThatIsNoLevelPlaysOnItsOwn) {
    auto doc = Open("Loader");
    PlaySession play(tw.world, *db, "Loader", doc->Text());
    EXPECT_EQ(play.StartScene(), "Loader");
    EXPECT_EQ(play.LevelNumber(), 0);
    play.Step(1 / 60.0f);
    EXPECT_TRUE(play.GetWorld().IsSceneLoaded("Loader"));
}

}  // namespace
