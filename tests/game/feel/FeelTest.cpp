// How the crowd's moments feel, over the game's own content: a puff on every fruit won during
// the run, a few at most for a gate's big batch, all from the pool and back to it; a bump when the
// crowd comes down from a jump, and the view left exactly as its own rules put it; a cheer as big
// as the crowd that won, and a win screen that counts the fruits in and keeps the level's best.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../flow/FlowFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/ContentDatabase.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/characters/GameCharacter.h"
#include "game/core/EffectPool.h"
#include "game/crowd/GroupManager.h"
#include "game/feel/CrowdCheer.h"
#include "game/feel/CrowdJoinPuffs.h"
#include "game/feel/CrowdLanding.h"
#include "game/feel/Puff.h"
#include "game/feel/WinScreen.h"
#include "game/finale/FinaleResult.h"

namespace {

using flowtest::FlowTest;
using Player::Group::GroupManager;
using Quarn::Core::Helper::ObjectPooling::EffectPool;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

class FeelContent : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        content = std::make_unique<fc::ContentDatabase>(tw.world, std::string(FC_SOURCE_DIR) + "/content");
        tw.world.LoadScene("Loader");
        tw.Seconds(2.0, 1.0f / 60);
        group = GroupManager::Instance();
        puffs = tw.world.FindObjectOfType<Feel::CrowdJoinPuffs>();
        landing = tw.world.FindObjectOfType<Feel::CrowdLanding>();
        if (fc::SceneObject* pool = tw.world.FindObject("Core:Effect Pools/Join Puffs"))
            puffPool = pool->GetComponent<EffectPool>();
    }
    void TearDown() override {
        content.reset();
        FlowTest::TearDown();
    }
    void StartRun() {
        EventManager::Trigger(EventManager::EventType::Started);
        tw.Frames(1);
    }
    std::unique_ptr<fc::ContentDatabase> content;
    GroupManager* group = nullptr;
    Feel::CrowdJoinPuffs* puffs = nullptr;
    Feel::CrowdLanding* landing = nullptr;
    EffectPool* puffPool = nullptr;
};

}  // namespace

TEST_F(FeelContent, FruitsWonDuringTheRunPuffFromThePoolAndABigBatchShowsOnlyAFew) {
    ASSERT_TRUE(group && puffs && puffPool);
    const int size = puffPool->Available();
    group->ModifyGroup(MathOperation::Add, 2, FruitType::Apple);
    tw.Frames(1);
    EXPECT_EQ(puffs->Puffs(), 0) << "fruits made before the run are no news";

    StartRun();
    group->ModifyGroup(MathOperation::Add, 3, FruitType::Orange);
    tw.Frames(1);
    EXPECT_EQ(puffs->Puffs(), 3);
    EXPECT_EQ(puffPool->Available(), size - 3);
    // Each puff rides with its own new fruit while the crowd runs on.
    std::vector<Feel::Puff*> shown;
    tw.world.FindObjectsOfType<Feel::Puff>(shown);
    int following = 0;
    for (Feel::Puff* p : shown)
        if (p->GetSceneObject().ActiveInHierarchy()) {
            ASSERT_NE(p->Following(), nullptr);
            EXPECT_EQ(p->Following()->GetComponent<Characters::GameCharacter>()->Type(),
                      Characters::CharacterType::Ally);
            EXPECT_NEAR(fc::Distance(p->GetTransform().Position(), p->Following()->Position()), 0.85f, 0.2f);
            ++following;
        }
    EXPECT_EQ(following, 3);

    // A stranger brought in is a fruit won too.
    GroupManager::GameCharacter* apple = group->TemplateOf(FruitType::Apple);
    fc::SceneObject* stranger = tw.world.Instantiate(apple->GetSceneObject(), {2, 0, 8}, fc::Quat::Identity());
    tw.Frames(1);
    group->Recruit(*stranger->GetComponent<Characters::GameCharacter>());
    EXPECT_EQ(puffs->Puffs(), 4);
    tw.Frames(1);

    // Thirty at once: a handful of puffs, not thirty.
    group->ModifyGroup(MathOperation::Add, 30, FruitType::Apple);
    EXPECT_EQ(puffs->Puffs(), 10);
    tw.Seconds(1.0, 1.0f / 60);
    EXPECT_EQ(puffPool->Available(), size) << "every puff went back to the pool";
}

TEST_F(FeelContent, TheCrowdLandingFromAJumpBumpsOnceAndLeavesTheViewAsItWas) {
    ASSERT_TRUE(group && landing);
    StartRun();
    group->ModifyGroup(MathOperation::Add, 5, FruitType::Apple);
    tw.Seconds(0.5, 1.0f / 60);
    fc::Camera* camera = fc::Camera::Main(tw.world);
    ASSERT_NE(camera, nullptr);
    const fc::Quat view = camera->GetTransform().LocalRotation();

    // One fruit's hop is not the crowd's.
    group->Fruits().front()->JumpTransform();
    tw.Seconds(1.3, 1.0f / 60);
    EXPECT_EQ(landing->Landings(), 0);

    for (const auto& fruit : group->Fruits()) fruit->JumpTransform();  // a ramp
    tw.Seconds(0.5, 1.0f / 60);
    EXPECT_TRUE(landing->Airborne());
    EXPECT_EQ(landing->Landings(), 0);
    float dip = 0;
    for (int i = 0; i < 60; ++i) {
        tw.Frames(1);
        dip = std::max(dip, fc::Quat::Angle(view, camera->GetTransform().LocalRotation()));
    }
    EXPECT_EQ(landing->Landings(), 1);
    EXPECT_GT(dip, 1.0f) << "the view dips at the touch-down";
    tw.Seconds(0.5, 1.0f / 60);
    EXPECT_LT(fc::Quat::Angle(view, camera->GetTransform().LocalRotation()), 1e-3f);
    EXPECT_FLOAT_EQ(landing->Bump(), 0);
}

TEST_F(FeelContent, TheCheerGrowsWithTheCrowd) {
    auto* cheer = tw.world.FindObjectOfType<Feel::CrowdCheer>();
    ASSERT_NE(cheer, nullptr);
    auto& audio = fc::audio::AudioSystem::Of(tw.world);
    audio.LoadContentSounds(std::string(FC_SOURCE_DIR) + "/content", 1);
    struct Heard {
        int layers, voices;
        float volume, length;
        size_t sounds;
    };
    std::vector<Heard> heard;
    for (int fruits : {3, 30, 90}) {
        const size_t before = audio.Played().size();
        cheer->Cheer(fruits);
        tw.Seconds(2.0, 1.0f / 60);
        heard.push_back(
            {cheer->Layers(), cheer->Voices(), cheer->Volume(), cheer->Length(), audio.Played().size() - before});
        EXPECT_EQ(heard.back().sounds, static_cast<size_t>(cheer->Voices())) << fruits << ": every layer was heard";
    }
    for (size_t i = 1; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(heard[i].layers, heard[i - 1].layers);
        EXPECT_GT(heard[i].voices, heard[i - 1].voices);
        EXPECT_GT(heard[i].volume, heard[i - 1].volume);
        EXPECT_GT(heard[i].length, heard[i - 1].length);
    }
    EXPECT_LE(heard.back().volume, 1.0f);
}

TEST_F(FeelContent, TheWinScreenCountsTheFruitsInAndKeepsTheLevelsBest) {
    auto* screen = tw.world.FindObjectOfType<Feel::WinScreen>();
    ASSERT_TRUE(screen && group);
    fc::SceneObject* panel = tw.world.FindObject("Core:Canvas/Celebration/Win Screen/Panel");
    ASSERT_NE(panel, nullptr);
    auto text = [&](const char* line) {
        return tw.world.FindObject(std::string("Core:Canvas/Celebration/Win Screen/Panel/") + line)
            ->GetComponent<fc::UiText>()
            ->Text();
    };
    EXPECT_FALSE(panel->ActiveSelf());

    auto win = [&](int total) {
        group->ModifyGroup(MathOperation::Add, total - static_cast<int>(group->Fruits().size()), FruitType::Apple);
        EventManager::Trigger(EventManager::EventType::Completed);
        Finale::FinaleResult::Show();  // the first level's juice is poured
        std::vector<int> counts;
        for (int i = 0; i < 180; ++i) {
            tw.Frames(1);
            counts.push_back(screen->Shown());
        }
        return counts;
    };
    const std::vector<int> counts = win(24);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(counts.back(), 24);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end())) << "the tally only climbs";
    EXPECT_GT(std::set<int>(counts.begin(), counts.end()).size(), 10u) << "counted in, not shown at once";
    EXPECT_EQ(text("Tally"), "24 FRUITS");
    EXPECT_EQ(text("Result"), "FRESH JUICE!");
    EXPECT_EQ(text("Best"), "BEST 24");
    EXPECT_EQ(fc::Preferences::Main().GetInt(Feel::WinScreen::BestKey(1)), 24);

    // The next level clears it; a bigger crowd on the same level is a new best.
    EventManager::Trigger(EventManager::EventType::SceneLoaded);
    EXPECT_FALSE(panel->ActiveSelf());
    tw.world.FindObjectOfType<UI::Celebration>()->Clear();
    win(30);
    EXPECT_EQ(text("Best"), "NEW BEST!");
    EXPECT_EQ(fc::Preferences::Main().GetInt(Feel::WinScreen::BestKey(1)), 30);
}
