// What the game keeps for a run belongs to a world: a new world is a fresh run, the static
// spellings reach the current world's, and a component's subscriptions stay with its own world.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/RunState.h"
#include "game/crowd/GroupManager.h"
#include "game/flow/AnalyticsManager.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Settings.h"

namespace {

using Type = EventManager::EventType;
using Quarn::Core::Analytics::AnalyticsManager;

class Listener : public fc::Component {
    FC_COMPONENT(Listener)

public:
    void OnEnable() override { EventManager::OnStarted.Add(this, &Listener::Heard); }
    void OnDisable() override { EventManager::OnStarted.Remove(this, &Listener::Heard); }
    void Heard() { ++heard; }
    int heard = 0;
};

class NoHandler : public AnalyticsManager::Handler {
public:
    void Initialize() override {}
    void LogLevelEvent(Quarn::Core::Analytics::LevelProgressionEvent, AnalyticsManager::LevelData) override {}
};

// Leaves a mark of a run in every kind of state the game keeps.
void PlayARun(fc::World& world) {
    EventManager::OnCompleted.Add([] {});
    world.CreateObject("Settings")->AddComponent<Settings>();
    world.CreateObject("Group")->AddComponent<Player::Group::GroupManager>();
    LevelManager::StartAt(7);
    LevelManager::Of(world)._level = 7;
    AnalyticsManager::AddEventHandler(std::make_shared<NoHandler>());
}

TEST(RunState, ANewWorldIsAFreshRunAndTheStaticsReachTheCurrentWorlds) {
    fc::World first;
    PlayARun(first);
    ASSERT_EQ(EventManager::OnCompleted.Count(), 1u);
    ASSERT_NE(Settings::Instance(), nullptr);
    ASSERT_EQ(LevelManager::CurrentLevel(), 7);

    {
        fc::World second;  // the latest world made is the current one
        EXPECT_EQ(EventManager::OnCompleted.Count(), 0u);
        EXPECT_EQ(Settings::Instance(), nullptr);
        EXPECT_EQ(Player::Group::GroupManager::Instance(), nullptr);
        EXPECT_EQ(LevelManager::CurrentLevel(), 1);
        EXPECT_EQ(LevelManager::Of(second)._startAt, 0);
        EXPECT_TRUE(AnalyticsManager::AnalyticsEventHandlers().empty());

        first.MakeCurrent();
        EXPECT_EQ(EventManager::OnCompleted.Count(), 1u);
        EXPECT_EQ(&Settings::Instance()->GetWorld(), &first);
        EXPECT_EQ(LevelManager::CurrentLevel(), 7);
        EXPECT_EQ(AnalyticsManager::AnalyticsEventHandlers().size(), 1u);
        second.MakeCurrent();
    }
    // The second world is gone; nothing of it is left to reach.
    EXPECT_EQ(fc::World::Current(), nullptr);
    EXPECT_EQ(Settings::Instance(), nullptr);
    first.MakeCurrent();
    EXPECT_EQ(LevelManager::CurrentLevel(), 7);
}

TEST(RunState, AComponentSubscribesToItsOwnWorldWhicheverWorldIsCurrent) {
    fc::World first;
    auto* listener = first.CreateObject("Listener")->AddComponent<Listener>();
    fc::World second;
    EventManager::Trigger(Type::Started);  // the second world's event
    EXPECT_EQ(listener->heard, 0);
    EXPECT_EQ(EventManager::OnStarted.Count(), 0u);

    // Leaving while another world is current takes it out of its own world's list.
    listener->SetEnabled(false);
    first.MakeCurrent();
    EXPECT_EQ(EventManager::OnStarted.Count(), 0u);
    listener->SetEnabled(true);
    EventManager::Trigger(Type::Started);
    EXPECT_EQ(listener->heard, 1);
    second.MakeCurrent();
}

TEST(RunState, WithoutAWorldAnEventOnlyWritesItsLinesAndNothingIsRegistered) {
    auto log = std::make_shared<fc::CaptureLogSink>();
    fc::Log::Main().AddSink(log);
    ASSERT_EQ(fc::World::Current(), nullptr);
    EXPECT_EQ(EventManager::OnStarted.Add([] { ADD_FAILURE() << "no world holds this"; }), 0u);
    EventManager::Trigger(Type::Started);
    EXPECT_EQ(log->Count("[EventManager] <color=#00FF00>Started</color>"), 1);
    EXPECT_EQ(Settings::Instance(), nullptr);
    LevelManager::StartAt(4);
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    fc::Log::Main().RemoveSink(log);
}

}  // namespace
