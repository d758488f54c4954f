// Hot reload: content files changed on disk are noticed, a loaded settings asset takes the new
// values in place and a template is read again, every reference seeing the new version.
#include <gtest/gtest.h>

#include <thread>

#include "engine/data/ContentDatabase.h"
#include "engine/data/ContentWatcher.h"
#include "engine/data/FieldPicking.h"
#include "engine/data/HotReload.h"
#include "engine/scene/SampleComponents.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

class HotReload : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("settings/Level.json",
                      R"({"type": "LevelSettings", "levels": ["One"], "environments": ["Sky"]})");
        content.Write("templates/Post.json", R"({"objects": [{"name": "Post", "children": [{"name": "Top"}]}]})");
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
    }
    // Changes the file's time as well: two writes within the clock's step read as one.
    void Rewrite(const std::string& relative, const std::string& text) {
        content.Write(relative, text);
        auto p = content.path / relative;
        std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) + std::chrono::seconds(2));
    }
    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
};

TEST_F(HotReload, TheWatcherReportsChangedAddedAndRemovedFiles) {
    fc::ContentWatcher watcher(content.path);
    EXPECT_TRUE(watcher.Changed().empty());  // the first look takes stock
    Rewrite("settings/Level.json", R"({"type": "LevelSettings"})");
    content.Write("templates/New.json", R"({"objects": [{"name": "New"}]})");
    std::filesystem::remove(content.path / "templates/Post.json");
    auto changed = watcher.Changed();
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(changed, (std::vector<std::string>{"settings/Level.json", "templates/New.json", "templates/Post.json"}));
    EXPECT_TRUE(watcher.Changed().empty());
}

TEST_F(HotReload, ASettingsAssetTakesTheNewValuesInPlace) {
    fc::Asset* asset = db->LoadAsset("settings/Level.json");
    ASSERT_NE(asset, nullptr);
    fc::Ref<fc::Asset> kept(asset);
    // Left out of the new file: back to the default, as a fresh load would give it.
    Rewrite("settings/Level.json", R"({"type": "LevelSettings", "levels": ["One", "Two"]})");
    ASSERT_TRUE(db->Reload("settings/Level.json"));
    EXPECT_EQ(kept.Get(), asset);
    fc::Json out;
    fc::RefCodec none;
    fc::JsonFieldWriter w(out, none);
    asset->Fields(w);
    EXPECT_EQ(out["levels"], fc::Json({"One", "Two"}));
    EXPECT_TRUE(out["environments"].empty());
    // A broken file keeps the values it had.
    Rewrite("settings/Level.json", R"({"type": "LevelSettings", "levels": 3})");
    EXPECT_FALSE(db->Reload("settings/Level.json"));
    fc::Json again;
    fc::JsonFieldWriter w2(again, none);
    asset->Fields(w2);
    EXPECT_EQ(again["levels"], fc::Json({"One", "Two"}));
}

TEST_F(HotReload, EveryReferenceToATemplateSeesItsNewVersion) {
    fc::SceneObject* post = db->LoadTemplate("templates/Post.json");
    ASSERT_NE(post, nullptr);
    fc::Ref<fc::SceneObject> held(post);
    Rewrite("templates/Post.json", R"({"objects": [{"name": "Post", "children": [{"name": "Lamp"}]}]})");
    ASSERT_TRUE(db->Reload("templates/Post.json"));
    ASSERT_TRUE(held);
    EXPECT_NE(held->GetTransform().Find("Lamp"), nullptr);
    EXPECT_EQ(db->LoadTemplate("templates/Post.json"), held.Get());
    EXPECT_EQ(held->TemplatePath(), "templates/Post.json");
    fc::SceneObject* copy = tw.world.Instantiate(*held.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetTransform().Find("Lamp"), nullptr);
}

TEST_F(HotReload, ARunningGameLoadsAChangedSceneAgainAndKeepsOneThatDoesNotRead) {
    content.Write("scenes/Room.json", R"({"objects": [{"name": "Chair"}]})");
    content.Write("scenes/Hall.json", R"({"objects": [{"name": "Door"}]})");
    tw.world.LoadScene("Room", fc::LoadMode::Additive);
    tw.world.LoadScene("Hall", fc::LoadMode::Additive);
    tw.Frames(1);
    fc::HotReload hot(tw.world, *db);
    Rewrite("scenes/Room.json", R"({"objects": [{"name": "Table"}]})");
    Rewrite("scenes/Hall.json", "{ not json");
    hot.Update();
    tw.Frames(1);
    ASSERT_NE(tw.world.GetScene("Room"), nullptr);
    EXPECT_NE(tw.world.GetScene("Room")->Find("Table"), nullptr);
    EXPECT_EQ(tw.world.GetScene("Room")->Find("Chair"), nullptr);
    ASSERT_NE(tw.world.GetScene("Hall"), nullptr);
    EXPECT_NE(tw.world.GetScene("Hall")->Find("Door"), nullptr);
    // Within a second: it looks again once half a second has passed, not every frame.
    Rewrite("scenes/Room.json", R"({"objects": [{"name": "Lamp"}]})");
    hot.Update();
    tw.Frames(1);
    EXPECT_EQ(tw.world.GetScene("Room")->Find("Lamp"), nullptr);
    tw.Seconds(0.6);
    hot.Update();
    tw.Frames(1);
    EXPECT_NE(tw.world.GetScene("Room")->Find("Lamp"), nullptr);
}

}  // namespace
