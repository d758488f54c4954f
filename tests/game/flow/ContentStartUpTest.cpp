// The game's own content, started from the loader scene as the game starts.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "FlowFixture.h"
#include "engine/data/ContentDatabase.h"

namespace {

using flowtest::FlowTest;
using flowtest::Json;

// Runs the real content database in the fixture's world, with preferences and recordings still
// going to the temporary folder.
class ContentStartUp : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        content = std::make_unique<fc::ContentDatabase>(tw.world, std::string(FC_SOURCE_DIR) + "/content");
    }
    void TearDown() override {
        // The database was built on the fixture's world, so it is released before the base class
        // resets the statics and deletes the folder.
        content.reset();
        FlowTest::TearDown();
    }
    // Counts each log entry above Info level, so a single warning is enough to fail the checks for
    // clean content.
    int Problems() const {
        int n = 0;
        for (auto& e : tw.log->entries) n += e.level != fc::LogLevel::Info;
        return n;
    }
    std::unique_ptr<fc::ContentDatabase> content;
};

TEST_F(ContentStartUp, TheLoaderReachesCoreAfterASecondAndTheFirstLevelIsAnnounced) {
    tw.world.LoadScene("Loader");
    // At 0.9 seconds the loader must still be waiting; the further 0.2 takes the total to 1.1,
    // past its one second.
    tw.Seconds(0.9, 0.05f);
    EXPECT_TRUE(tw.world.IsSceneLoaded("Loader"));
    EXPECT_FALSE(tw.world.IsSceneLoaded("Core"));
    tw.Seconds(0.2, 0.05f);
    EXPECT_TRUE(tw.world.IsSceneLoaded("Core"));
    EXPECT_FALSE(tw.world.IsSceneLoaded("Loader"));
    tw.Seconds(0.5, 0.05f);
    EXPECT_TRUE(tw.world.IsSceneLoaded("Level 1"));
    EXPECT_TRUE(tw.world.IsSceneLoaded("Environment 1"));
    EXPECT_EQ(SceneLoadedCount(), 1);
    EXPECT_TRUE(tw.log->Contains("Added Analytics Event Handlers"));
    EXPECT_TRUE(tw.log->Contains("App events SDK initialised"));
    EXPECT_EQ(Problems(), 0) << "the content loads with warnings or errors";
}

TEST_F(ContentStartUp, TheAnalyticsSettingRecordsBesideTheSavedPreferences) {
    tw.world.LoadScene("Loader");
    tw.Seconds(1.5, 0.05f);
    EventManager::Trigger(EventManager::EventType::Started);
    // Reads the file on disk instead of the fixture's in-memory recorder, because the content's
    // own analytics setting decides where the recording goes.
    std::ifstream ga(prefsFolder + "/game-analytics.jsonl");
    std::string line, last;
    while (std::getline(ga, line)) last = line;
    // A missing or empty file leaves the string empty, and parsing that would throw, so the test
    // stops here.
    ASSERT_FALSE(last.empty());
    Json j = Json::parse(last);
    EXPECT_EQ(j["progression"], "Level_1");
    EXPECT_EQ(j["status"], 1);
}

TEST_F(ContentStartUp, HoldingTheSkipChordAdvancesThroughTheLevelsAndSavesTheNumber) {
    // Both keys go down before the loader scene is loaded, so the chord is already held when the
    // first level appears.
    tw.world.GetInput().SetKey(fc::KeyCode::LeftShift, true);
    tw.world.GetInput().SetKey(fc::KeyCode::Q, true);
    tw.world.LoadScene("Loader");
    tw.Seconds(3.0, 0.05f);
    int level = LevelManager::CurrentLevel();
    EXPECT_GE(level, 4);
    // Each finished load logs one SceneLoaded line. At level 4 that makes four lines if the level
    // is loaded, or three if its load is still under way, and both sides come to 3.
    EXPECT_EQ(level - 1, SceneLoadedCount() - 1 + (LevelManager::IsLoaded() ? 0 : 1));
    // A newly made Preferences object reads the folder again, so this checks the stored number and
    // not one held in memory. The default of -1 shows up if nothing was saved.
    EXPECT_EQ(fc::Preferences(prefsFolder).GetInt("lvl", -1), level);
    // Both lists of the level settings cycle, each on its own length.
    std::ifstream in(std::string(FC_SOURCE_DIR) + "/content/settings/Level.json");
    const nlohmann::json lists = nlohmann::json::parse(in);
    // Levels count from one and the lists from zero. Level 4 gives index 3, which in a list of two
    // entries would wrap round to entry 1.
    const size_t reached = static_cast<size_t>(level - 1);
    EXPECT_TRUE(tw.world.IsSceneLoaded(lists["levels"][reached % lists["levels"].size()]));
    EXPECT_TRUE(tw.world.IsSceneLoaded(lists["environments"][reached % lists["environments"].size()]));
    EXPECT_EQ(Problems(), 0);
}

}  // namespace
