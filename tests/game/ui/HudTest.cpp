// The play screen's extras over the game's own content: the crowd counter follows the group
// and pops only on a change, the progress bar runs from 0 to 1 whatever the track's length, and
// the steering hint stays away once the player has steered, also after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../flow/FlowFixture.h"
#include "engine/data/ContentDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupManager.h"
#include "game/finale/FinaleResult.h"
#include "game/ui/Celebration.h"
#include "game/ui/CrowdCounter.h"
#include "game/ui/TrackProgressBar.h"
#include "support/RunGame.h"

namespace {

using flowtest::FlowTest;
using Player::Group::GroupManager;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

// Tests the play screen in two ways. The fixture loads the content folder from the source tree
// into the test world, starts at the "Loader" scene and lets two seconds pass before looking for
// the HUD's components, which the tests then drive through GroupManager and EventManager. The
// steering hint tests instead start the game through RunGame with a scripted input file, and read
// probed fields and saved preferences from its report. The progress formula is checked on its own,
// with no world at all.
class HudContent : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        content = std::make_unique<fc::ContentDatabase>(tw.world, std::string(FC_SOURCE_DIR) + "/content");
        tw.world.LoadScene("Loader");
        // Gives the loader time to bring in the level and the HUD; the search for the counter
        // below needs them to exist.
        tw.Seconds(2.0, 1.0f / 60);
        counter = tw.world.FindObjectOfType<UI::CrowdCounter>();
    }
    void TearDown() override {
        // The database was built on the world, so it is released before the base class tears down
        // its part.
        content.reset();
        FlowTest::TearDown();
    }
    std::unique_ptr<fc::ContentDatabase> content;
    UI::CrowdCounter* counter = nullptr;
};

}  // namespace

TEST_F(HudContent, TheCounterFollowsTheCrowdAndPopsOnlyWhenItChanges) {
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(GroupManager::Instance(), nullptr);
    EXPECT_EQ(counter->Count(), 1);  // the level's first fruit, with no pop
    // A lambda, so that the number is read afresh at each check.
    auto pops = [&] { return counter->Pops(); };
    EXPECT_EQ(pops(), 0);

    // Each step builds on the one before: 1 + 3 = 4, 4 x 2 = 8, 8 - 3 = 5, and 5 + 0 = 5, which
    // must not pop.
    struct Step {
        MathOperation op;
        int value;
        int count;
    } steps[] = {{MathOperation::Add, 3, 4},
                 {MathOperation::Multiply, 2, 8},
                 {MathOperation::Subtract, 3, 5},
                 {MathOperation::Add, 0, 5}};
    int expectedPops = 0;
    for (const Step& s : steps) {
        // Taken before the change, because whether a pop is due depends on the count differing,
        // not on an operation having run.
        int before = counter->Count();
        GroupManager::Instance()->ModifyGroup(s.op, s.value, FruitType::Apple);
        tw.Frames(2);
        EXPECT_EQ(counter->Count(), s.count);
        // One pop per change whatever its size: adding three fruits counts once, so the steps end
        // at 3 pops.
        if (s.count != before) ++expectedPops;
        EXPECT_EQ(pops(), expectedPops);
    }
    // A killed fruit counts off at once.
    GroupManager::Instance()->Fruits().front()->Kill();
    tw.Frames(2);
    EXPECT_EQ(counter->Count(), 4);
    EXPECT_EQ(pops(), expectedPops + 1);
}

// The count sits on a badge over the crowd; a crowd thrown high (a jump pad, a steep bend seen
// from behind) keeps it under the level number and the progress bar, and no crowd, no badge.
TEST_F(HudContent, TheCounterBadgeStaysUnderTheHudAndGoesWithTheCrowd) {
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(GroupManager::Instance(), nullptr);
    tw.world.GetInput().SetScreenSize({1280, 720});
    auto* badge = counter->GetComponent<fc::UiImage>();
    auto* rect = counter->GetComponent<fc::UiRect>();
    ASSERT_NE(badge, nullptr);
    tw.Frames(2);
    EXPECT_GT(badge->GetColor().a, 0.3f);
    const float top = 720 / rect->ScreenScale().y;  // the screen's height in layout units
    const float ground = rect->Position().y;
    EXPECT_LT(ground, top - 150);
    fc::Transform& crowd = GroupManager::Instance()->GetTransform();
    crowd.SetPosition(crowd.Position() + fc::Vec3{0, 12, 0});
    tw.Frames(2);
    EXPECT_GT(rect->Position().y, ground) << "the badge follows the crowd up";
    EXPECT_LE(rect->Position().y, top - 150 + 0.01f) << "the badge went under the HUD";
    for (auto& fruit : GroupManager::Instance()->Fruits()) fruit->Kill();
    tw.Frames(3);
    EXPECT_EQ(badge->GetColor().a, 0);
}

TEST(HudProgress, TheBarRunsFromZeroAtTheStartToOneAtTheFinishForAnyLength) {
    struct Case {
        // Progress is the distance run from the start over the length, held to 0..1: (1005 - 5) /
        // 2000 = 0.5, while 55 / 40 is cut to 1 and a distance of 3, before the start at 5, gives
        // 0. When start and end are both 10 there is no length to divide by, and the answer is 1.
        float distance, start, end, progress;
    } cases[] = {
        {0, 0, 40, 0},   {20, 0, 40, 0.5f},     {40, 0, 40, 1},     {55, 0, 40, 1},  // past the finish holds at 1
        {5, 5, 2005, 0}, {1005, 5, 2005, 0.5f}, {2005, 5, 2005, 1}, {3, 5, 2005, 0},
        {10, 10, 10, 1},  // a finish at the start
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(UI::TrackProgressBar::ProgressOf(c.distance, c.start, c.end), c.progress)
            << c.distance << " of " << c.start << ".." << c.end;
}

TEST_F(HudContent, TheBarReadsZeroBeforeTheRunStarts) {
    auto* bar = tw.world.FindObjectOfType<UI::TrackProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Progress(), 0);
    // A track without length would read 1, so this makes sure the 0 above is measured against a
    // real one.
    EXPECT_GT(bar->End(), bar->Start());
}

TEST(HudHint, TheHintGoesAtTheFirstSteerAndStaysAwayAfterARestart) {
    auto dir = fc::test::FreshFolder("fc-hint");
    // Both runs get this same path; it is what carries the "hint done" mark from the first to the
    // second.
    std::string prefs = (dir / "prefs").string();
    auto script = [&](const std::string& text) {
        auto path = dir / "input.json";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the game opens it. A second call overwrites the first script.
        std::ofstream(path) << text;
        return path.string();
    };
    // The times matter: Play is clicked at 1.5, the first probe at 2.2 comes before the steer at
    // 2.5, and the second at 3.5 comes after it.
    auto first = fc::test::RunGame("--frames 240 --prefs '" + prefs + "' --input '" + script(R"({
        "events": [{"at": 1.5, "click": "Core:Canvas/Buttons/Play Button"},
                   {"at": 2.5, "axis": "Horizontal", "value": 0.6}],
        "probes": [{"at": 2.2, "object": "Core:Canvas/HUD/Steer Hint", "component": "SteerHint", "field": "_showing"},
                   {"at": 3.5, "object": "Core:Canvas/HUD/Steer Hint", "component": "SteerHint", "field": "_showing"}]})") +
                                   "'");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report["probes"][0]["value"], true);
    EXPECT_EQ(first.report["probes"][1]["value"], false);
    // The mark must be in the saved preferences, not just in memory, or the next start would not
    // know of it.
    EXPECT_EQ(first.report["prefs"]["steerHintDone"], 1);

    // No steering in this script: the hint must be absent because of the stored mark alone.
    auto again = fc::test::RunGame("--frames 150 --prefs '" + prefs + "' --input '" + script(R"({
        "probes": [{"at": 2.2, "object": "Core:Canvas/HUD/Steer Hint", "component": "SteerHint", "field": "_showing"}]})") +
                                   "'");
    EXPECT_EQ(again.report["probes"][0]["value"], false);
    std::filesystem::remove_all(dir);
}

// On a phone the steer is a finger's drag, not an arrow key; a tap's wobble is not a steer.
TEST(HudHint, AFingerDragSteersButATapsWobbleDoesNot) {
    struct Case {
        const char* what;
        int moveToX;  // from 640, on a 1280-pixel-wide screen
        bool showingAfter;
    };
    // Measured from 640: 700 is a move of 60 and counts as a steer, 643 is a move of 3 and must
    // leave the hint showing.
    const Case cases[] = {{"a drag of 60 pixels", 700, false}, {"a wobble of 3 pixels", 643, true}};
    for (const Case& c : cases) {
        // A new folder for each case, since the drag stores the "hint done" mark and shared
        // preferences would then hide the hint in the wobble case.
        auto dir = fc::test::FreshFolder("fc-hint-drag");
        auto path = dir / "input.json";
        // Nested lists whose elements are all pairs starting with a string become JSON objects;
        // the others become arrays.
        std::ofstream(path) << nlohmann::json{{"events",
                                               {{{"at", 1.5}, {"click", "Core:Canvas/Buttons/Play Button"}},
                                                {{"at", 2.5}, {"pointer", "down"}, {"x", 640}, {"y", 300}},
                                                {{"at", 2.6}, {"pointer", "move"}, {"x", c.moveToX}, {"y", 300}},
                                                {{"at", 2.7}, {"pointer", "up"}, {"x", c.moveToX}, {"y", 300}}}},
                                              {"probes",
                                               {{{"at", 3.5},
                                                 {"object", "Core:Canvas/HUD/Steer Hint"},
                                                 {"component", "SteerHint"},
                                                 {"field", "_showing"}}}}}
                                   .dump();
        // The width is fixed because the pointer positions in the script are given in pixels.
        auto run = fc::test::RunGame("--frames 240 --width 1280 --height 720 --prefs '" + (dir / "prefs").string() +
                                     "' --input '" + path.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.report["probes"][0]["value"], c.showingAfter) << c.what;
        std::filesystem::remove_all(dir);
    }
}

// A lost level says so and says what took the last fruit: a gate, a tool or the track's end.
TEST_F(HudContent, ALossShowsLevelFailedAndWhatTookTheLastFruit) {
    fc::SceneObject* failBanner = tw.world.FindObject("Core:Canvas/Celebration/Fail Banner");
    auto* reason = tw.world.FindObject("Core:Canvas/Celebration/Fail Banner/Reason")->GetComponent<fc::UiText>();
    ASSERT_TRUE(failBanner && reason);
    EXPECT_FALSE(failBanner->ActiveSelf());
    EventManager::Trigger(EventManager::EventType::Started);
    tw.Frames(2);
    GroupManager* group = GroupManager::Instance();
    ASSERT_TRUE(group && group->HasStarted());
    EXPECT_EQ(group->LostTo(), "");
    group->ModifyGroup(MathOperation::Subtract, 5, FruitType::All);
    tw.Seconds(0.6, 1.0f / 60);
    EXPECT_EQ(group->LostTo(), "gate");
    EXPECT_TRUE(failBanner->ActiveSelf());
    EXPECT_EQ(reason->Text().substr(0, reason->Text().find('\n')), "A gate took your last fruit");
    EXPECT_NE(reason->Text().find("% of the way there"), std::string::npos);
}

TEST_F(HudContent, AWinPopsTheBannerAndALossGreysTheScreenUntilTheNextLevel) {
    auto* celebration = tw.world.FindObjectOfType<UI::Celebration>();
    ASSERT_NE(celebration, nullptr);
    fc::SceneObject* banner = tw.world.FindObject("Core:Canvas/Celebration/Banner");
    auto* dim = tw.world.FindObject("Core:Canvas/Celebration/Fail Dim")->GetComponent<fc::CanvasGroup>();
    ASSERT_TRUE(banner && dim);
    EXPECT_FALSE(banner->ActiveSelf());

    // The first level's juice bar completes the level when the first fruit crosses its line and
    // shows its result, the poured juice, only later: the win is celebrated then, once.
    EventManager::Trigger(EventManager::EventType::Completed);
    tw.Seconds(0.6, 1.0f / 60);
    EXPECT_FALSE(banner->ActiveSelf());
    Finale::FinaleResult::Show();
    Finale::FinaleResult::Show();
    tw.Seconds(0.6, 1.0f / 60);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_NEAR(banner->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    // The confetti goes with the level it was thrown for, not seconds into the next one.
    fc::Ref<fc::SceneObject> burst(celebration->Burst());
    ASSERT_TRUE(burst);
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    tw.Frames(1);
    EXPECT_FALSE(burst);

    celebration->Clear();
    EventManager::Trigger(EventManager::EventType::Failed);
    tw.Seconds(0.6, 1.0f / 60);
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_NEAR(dim->Alpha(), 0.55f, 1e-3f);
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    EXPECT_FLOAT_EQ(dim->Alpha(), 0);
}
