#include <gtest/gtest.h>

#include <ostream>

#include "FlowFixture.h"

namespace {

using flowtest::Assign;
using flowtest::FlowTest;
using flowtest::Json;

class LevelManagerTest : public FlowTest {
protected:
    bool Loaded(const std::string& name) const { return tw.world.IsSceneLoaded(name); }
    // Loads the core scene and waits for the first announcement.
    void StartAndSettle() {
        // Half a second covers the quarter-second announcement delay with room to spare. An ASSERT
        // that fails here returns from this helper only, so the calling test still runs on and may
        // report follow-up failures.
        StartInCore();
        tw.Seconds(0.5);
        ASSERT_EQ(SceneLoadedCount(), 1);
    }
    // The fallback of -1 cannot be mistaken for a level, because an unsaved run starts at 1.
    int SavedLevel() const { return fc::Preferences(prefsFolder).GetInt(LevelManager::KEY_LEVEL, -1); }
};

struct StartCase {
    const char* name;
    bool saved;
    int savedLevel;
    int expectedLevel, levelIndex, environmentIndex;
    bool warned;  // a saved number below 1 is taken as 1, with one warning
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
class LevelManagerStart : public LevelManagerTest, public ::testing::WithParamInterface<StartCase> {
protected:
    // Twelve levels and three environments, as the game ships.
    void UseTwelveLevels() {
        Json levels = Json::array(), environments = Json::array();
        for (int i = 0; i < 12; ++i) levels.push_back("L" + std::to_string(i));
        for (int i = 0; i < 3; ++i) environments.push_back("E" + std::to_string(i));
        Assign(levelSettings, {{"levels", levels}, {"environments", environments}});
        for (int i = 3; i < 12; ++i) AddScene("L" + std::to_string(i), nullptr);
        AddScene("E2", nullptr);
    }
};

// A relaunch resumes the course the saved number stands for, the level list and the environment
// list each wrapping on its own length; nothing new is saved.
TEST_P(LevelManagerStart, StartsOnTheCourseOfTheSavedLevelNumber) {
    const StartCase& c = GetParam();
    UseTwelveLevels();
    if (c.saved) fc::Preferences::Main().SetInt("lvl", c.savedLevel);
    StartInCore();
    tw.Frames(2);
    EXPECT_EQ(LevelManager::CurrentLevel(), c.expectedLevel);
    EXPECT_EQ(LevelManager::LevelIndex(), c.levelIndex);
    EXPECT_EQ(LevelManager::EnvironmentIndex(), c.environmentIndex);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Loaded("L" + std::to_string(i)), i == c.levelIndex) << "L" << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Loaded("E" + std::to_string(i)), i == c.environmentIndex) << "E" << i;
    EXPECT_EQ(tw.log->Count("is below 1; the game goes on from level 1"), c.warned ? 1 : 0);
    // Starting a run saves nothing.
    fc::Preferences onDisk(prefsFolder);
    EXPECT_EQ(onDisk.HasKey("lvl"), c.saved);
    if (c.saved) EXPECT_EQ(onDisk.GetInt("lvl", 0), c.savedLevel);
}
INSTANTIATE_TEST_SUITE_P(SavedNumber, LevelManagerStart,
                         ::testing::Values(StartCase{"NothingSaved", false, 0, 1, 0, 0, false},
                                           StartCase{"Saved7", true, 7, 7, 6, 0, false},
                                           StartCase{"Saved14", true, 14, 14, 1, 1, false},
                                           StartCase{"Saved0", true, 0, 1, 0, 0, true},
                                           StartCase{"SavedLowest", true, -2147483647 - 1, 1, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level list that changed between runs still gives a valid pair: the saved number wraps on the
// list as it is now.
TEST_F(LevelManagerTest, ASavedNumberPastAShortenedListWrapsOnTheListAsItIsNow) {
    fc::Preferences::Main().SetInt("lvl", 2147483647);
    Assign(levelSettings, {{"levels", {"L0", "L1"}}, {"environments", {"E0"}}});
    StartInCore();
    tw.Frames(2);
    EXPECT_EQ(LevelManager::LevelIndex(), 0);  // (2147483647 - 1) mod 2
    EXPECT_EQ(LevelManager::EnvironmentIndex(), 0);
    EXPECT_TRUE(Loaded("L0"));
    EXPECT_TRUE(Loaded("E0"));
}

TEST_F(LevelManagerTest, LoadNextWrapsEachIndexOnItsOwnListAndSwapsTheScenes) {
    StartAndSettle();
    // Three levels and two environments wrap at different times. The fourth advance gives 4 % 3 =
    // 1 and 4 % 2 = 0, hence L1 with E0, a pair that a shared index could not produce.
    const std::pair<const char*, const char*> expected[] = {{"L1", "E1"}, {"L2", "E0"}, {"L0", "E1"}, {"L1", "E0"}};
    std::pair<std::string, std::string> shown{"L0", "E0"};
    int level = 1;
    for (auto [l, e] : expected) {
        LevelManager::LoadNext();
        tw.Frames(2);
        ++level;
        EXPECT_EQ(LevelManager::CurrentLevel(), level);
        EXPECT_TRUE(Loaded(l)) << l;
        EXPECT_TRUE(Loaded(e)) << e;
        // A name that follows itself is meant to be loaded, so the old scene is checked for
        // removal only when the name has changed.
        if (shown.first != l) {
            EXPECT_FALSE(Loaded(shown.first)) << shown.first << " left loaded";
        }
        if (shown.second != e) {
            EXPECT_FALSE(Loaded(shown.second)) << shown.second << " left loaded";
        }
        shown = {l, e};
    }
}

TEST_F(LevelManagerTest, TheNextLevelIsBuiltAheadAtEachSwapAndTheSameOneAfterAFailure) {
    using Names = std::vector<std::string>;
    StartAndSettle();
    EXPECT_EQ(tw.source.asked, (Names{"L1", "E1"})) << "the pair after the first";
    tw.source.asked.clear();
    LevelManager::LoadNext();
    tw.Seconds(0.5);
    EXPECT_EQ(tw.source.asked, (Names{"L2", "E0"}));
    tw.source.asked.clear();
    EventManager::Trigger(EventManager::EventType::Failed);
    EXPECT_EQ(tw.source.asked, (Names{"L1", "E1"})) << "a retry loads the shown pair afresh";
}

TEST_F(LevelManagerTest, ASingleNameListGivesTheSameSceneAfresh) {
    Assign(levelSettings, {{"levels", {"L0"}}, {"environments", {"E0"}}});
    StartAndSettle();
    // A name lookup cannot tell the old copy of L0 from the new one. This reference can, since it
    // turns false once the object it was taken from is gone, and the build count of 2 confirms the
    // second load.
    fc::Ref<fc::SceneObject> before = tw.world.FindObject("L0:L0 Root");
    ASSERT_TRUE(before);
    LevelManager::LoadNext();
    tw.Frames(2);
    EXPECT_FALSE(before) << "the old copy of the scene was not unloaded";
    EXPECT_TRUE(tw.world.FindObject("L0:L0 Root"));
    EXPECT_EQ(builds["L0"], 2);
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
}

TEST_F(LevelManagerTest, LoadNextSavesTheNewNumberAndReloadSavesNothing) {
    StartAndSettle();
    LevelManager::LoadNext();
    EXPECT_EQ(SavedLevel(), 2);  // on disk, read back through a fresh preferences object
    tw.Seconds(0.5);

    // With the key removed, a save made by Reload would bring it back and show up in the check on
    // disk below.
    fc::Preferences::Main().DeleteKey("lvl");
    fc::Ref<fc::SceneObject> before = tw.world.FindObject("L1:L1 Root");
    LevelManager::Reload();
    tw.Seconds(0.5);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_EQ(LevelManager::LevelIndex(), 1);
    EXPECT_EQ(LevelManager::EnvironmentIndex(), 1);
    EXPECT_FALSE(fc::Preferences(prefsFolder).HasKey("lvl"));
    EXPECT_FALSE(before) << "Reload kept the old level scene";
    EXPECT_TRUE(Loaded("L1"));
    EXPECT_TRUE(Loaded("E1"));
    // One announcement each for the start, LoadNext and Reload. Waiting half a second after each
    // swap keeps the next one from starting before the previous announcement is out.
    EXPECT_EQ(SceneLoadedCount(), 3);
}

TEST_F(LevelManagerTest, AtTheTopOfItsRangeTheLevelNumberStaysAndTheScenesStillAdvance) {
    // This is the largest 32-bit signed int, so adding one would overflow. The scenes use their
    // own indexes and can move on to L1 while the number stands still.
    fc::Preferences::Main().SetInt("lvl", 2147483647);
    StartAndSettle();
    LevelManager::LoadNext();
    tw.Frames(2);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2147483647);
    EXPECT_EQ(SavedLevel(), 2147483647);
    EXPECT_TRUE(Loaded("L1"));
    EXPECT_TRUE(tw.log->Contains("the level number stays at 2147483647"));
}

class LevelManagerDelay : public LevelManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(LevelManagerDelay, SceneLoadedComesAQuarterSecondOfRealTimeAfterASwap) {
    StartAndSettle();
    // Set after the start has settled, so the scale applies to the measured swap alone. A scale of
    // 0 stops game time, which shows that the delay runs on unscaled time.
    tw.world.SetTimeScale(GetParam());
    const float dt = 0.02f;
    double swapAt = tw.world.GetTime().unscaledTime;
    LevelManager::LoadNext();
    double announcedAt = -1;
    // The cap of 100 steps, two seconds, ends the loop if no announcement comes. announcedAt then
    // stays at -1 and the lower bound below fails.
    for (int i = 0; i < 100 && announcedAt < 0; ++i) {
        EXPECT_FALSE(LevelManager::IsLoaded());
        tw.world.Step(dt);
        if (SceneLoadedCount() > 1) announcedAt = tw.world.GetTime().unscaledTime;
    }
    EXPECT_TRUE(LevelManager::IsLoaded());
    EXPECT_GE(announcedAt - swapAt, 0.25 - 1e-6);
    // The announcement falls on the first step at or past the delay: 12 steps of 0.02 make 0.24
    // and 13 make 0.26, so it may be late by less than one step.
    EXPECT_LT(announcedAt - swapAt, 0.25 + dt);
}
INSTANTIATE_TEST_SUITE_P(TimeScale, LevelManagerDelay, ::testing::Values(1.0f, 0.0f),
                         [](const auto& info) { return info.param > 0 ? "Running" : "Paused"; });

struct ChordCase {
    bool shift, q;
};
void PrintTo(const ChordCase& c, std::ostream* os) { *os << (c.shift ? "shift" : "") << (c.q ? "+q" : ""); }
class LevelManagerChord : public LevelManagerTest, public ::testing::WithParamInterface<ChordCase> {};

TEST_P(LevelManagerChord, TheSkipChordAdvancesOncePerAnnouncedSwapAndNeedsBothKeys) {
    const bool both = GetParam().shift && GetParam().q;
    tw.world.GetInput().SetKey(fc::KeyCode::LeftShift, GetParam().shift);
    tw.world.GetInput().SetKey(fc::KeyCode::Q, GetParam().q);
    // The keys are already down when the core scene loads, so the chord is held from the first
    // frame and an advance ahead of the first announcement would be caught.
    AddCoreScene();
    tw.world.LoadScene("Core");
    for (int frame = 0; frame < 180; ++frame) {
        tw.Frames(1);
        int announced = SceneLoadedCount();
        int advances = LevelManager::CurrentLevel() - 1;
        // Never before an announcement, never twice for one.
        ASSERT_LE(advances, announced) << "frame " << frame;
        if (both) {
            // At most one announcement may still be waiting for its advance. Together with the
            // upper bound this ties the two counts within one of each other on every frame.
            ASSERT_GE(advances, announced - 1) << "frame " << frame;
        }
    }
    int advances = LevelManager::CurrentLevel() - 1;
    if (both) {
        EXPECT_GE(advances, 5);  // 3 s at one swap per quarter second and a frame
        EXPECT_EQ(SavedLevel(), LevelManager::CurrentLevel());
    } else {
        EXPECT_EQ(advances, 0);
        EXPECT_GE(SceneLoadedCount(), 1);
    }
}
INSTANTIATE_TEST_SUITE_P(BothOrOneKey, LevelManagerChord,
                         ::testing::Values(ChordCase{true, true}, ChordCase{true, false}, ChordCase{false, true}),
                         [](const auto& info) {
                             return info.param.shift && info.param.q ? "BothKeys"
                                    : info.param.shift               ? "ShiftOnly"
                                                                     : "QOnly";
                         });

TEST_F(LevelManagerTest, TheSkipKeysComeFromTheLevelSettings) {
    Assign(levelSettings, {{"skipCodeA", "LeftControl"}, {"skipCodeB", "S"}});
    tw.world.GetInput().SetKey(fc::KeyCode::LeftShift, true);
    tw.world.GetInput().SetKey(fc::KeyCode::Q, true);
    StartAndSettle();
    // By now the first swap was announced long ago, so an advance is allowed and only the keys can
    // be holding it back. That is also why one frame is enough once the configured pair goes down.
    tw.Seconds(0.5);
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    tw.world.GetInput().SetKey(fc::KeyCode::LeftControl, true);
    tw.world.GetInput().SetKey(fc::KeyCode::S, true);
    tw.Frames(1);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
}

TEST_F(LevelManagerTest, EmptySceneListsSwapNothingAndWarn) {
    // Only the level list is emptied. One empty list is enough to stop the swap, and with no swap
    // there is neither a new number nor an announcement.
    Assign(levelSettings, {{"levels", Json::array()}});
    StartInCore();
    tw.Seconds(0.5);
    LevelManager::LoadNext();
    LevelManager::Reload();
    tw.Frames(2);
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    EXPECT_EQ(SceneLoadedCount(), 0);
    EXPECT_GE(tw.log->Count("at least one level and one environment"), 1);
}

TEST_F(LevelManagerTest, TheCoreSceneStarterSkipsEmptyAndLoadedNames) {
    Assign(levelSettings, {{"coreScenes", {"", "Core", "UI", "UI"}}});
    AddScene("", nullptr);
    AddScene("UI", nullptr);
    StartInCore();
    tw.Frames(2);
    EXPECT_TRUE(Loaded("UI"));
    // UI is listed twice and Core is already running when the list is worked through, so a build
    // count above 1 would mean a scene was loaded again.
    EXPECT_EQ(builds["UI"], 1);
    EXPECT_EQ(builds["Core"], 1);
    EXPECT_EQ(builds[""], 0);
}

TEST_F(LevelManagerTest, ASecondSettingsHolderDestroysItselfAndLeavesTheFirst) {
    StartInCore();
    Settings* first = Settings::Instance();
    ASSERT_NE(first, nullptr);
    LevelSettings other;
    AddScene("Second", [&](fc::Scene& s) {
        auto* settings = s.CreateObject("Second Settings")->AddComponent<Settings>();
        // The second holder gets a different settings object, so the pointer comparison below
        // shows whose settings are in force, not merely that some are.
        Assign(*settings, {{"levelSettings", "other"}}, {{"other", &other}});
    });
    tw.world.LoadScene("Second", fc::LoadMode::Additive);
    tw.Frames(1);
    EXPECT_EQ(Settings::Instance(), first);
    EXPECT_EQ(Settings::Level(), &levelSettings);
    EXPECT_EQ(tw.world.FindObject("Second:Second Settings"), nullptr);
    EXPECT_NE(tw.world.FindObject("Core:Settings"), nullptr);
}

TEST_F(LevelManagerTest, LevelSettingsDefaultToTheShiftQChord) {
    LevelSettings fresh;
    EXPECT_EQ(fresh.SkipCodeA(), fc::KeyCode::LeftShift);
    // Checking the raw numbers as well as the enum name makes a renumbering of the key codes fail
    // here.
    EXPECT_EQ(static_cast<int>(fresh.SkipCodeA()), 304);
    EXPECT_EQ(static_cast<int>(fresh.SkipCodeB()), 113);
    EXPECT_TRUE(fresh.Levels().empty());
}

}  // namespace
