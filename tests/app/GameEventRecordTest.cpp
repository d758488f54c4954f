// The headless runner keeps the game events only for a report: a long run without one keeps none.
#include "app/GameEventRecord.h"

#include <gtest/gtest.h>

#include "game/flow/EventManager.h"
#include "support/TestWorld.h"

namespace {

void RaiseAll() {
    for (auto type :
         {EventManager::EventType::SceneLoaded, EventManager::EventType::Started, EventManager::EventType::Completed})
        EventManager::Trigger(type);
}

TEST(GameEventRecord, KeepsTheEventsForAReportAndNoneWithout) {
    fc::test::TestWorld tw;
    tw.Frames(3);
    {
        fc::app::GameEventRecord none(tw.world, false);
        for (int swap = 0; swap < 100; ++swap) RaiseAll();
        EXPECT_TRUE(none.Events().empty());
    }
    fc::app::GameEventRecord kept(tw.world, true);
    RaiseAll();
    const nlohmann::json& events = kept.Events();
    ASSERT_EQ(events.size(), 4u);  // completed raises ended after itself
    EXPECT_EQ(events[0]["event"], "SceneLoaded");
    EXPECT_EQ(events[3]["event"], "Ended");
    EXPECT_EQ(events[0]["frame"], tw.world.GetTime().frameCount);
}

}  // namespace
