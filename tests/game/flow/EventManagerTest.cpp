#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"

namespace {

using Type = EventManager::EventType;

// Compared character for character, colour tags included, so a changed colour or prefix in the
// event line breaks these tests.
const char* kStarted = "[EventManager] <color=#00FF00>Started</color>";
const char* kCompleted = "[EventManager] <color=#00FFFF>Completed</color>";
const char* kFailed = "[EventManager] <color=#FFA500>Failed</color>";
const char* kEnded = "[EventManager] <color=#FFFFFF>Ended</color>";
const char* kSceneLoaded = "[EventManager] <color=#FF00FF>SceneLoaded</color>";

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fc::Log::Main().ClearSinks();
        fc::Log::Main().AddSink(log);
    }
    void TearDown() override { fc::Log::Main().RemoveSink(log); }
    // Each list logs its own name when it runs, so callbacks and event lines share one order.
    void SubscribeAllLogging() {
        EventManager::OnStarted.Add([] { fc::Log::Main().Info("cb Started"); });
        EventManager::OnCompleted.Add([] { fc::Log::Main().Info("cb Completed"); });
        EventManager::OnFailed.Add([] { fc::Log::Main().Info("cb Failed"); });
        EventManager::OnEnded.Add([] { fc::Log::Main().Info("cb Ended"); });
        EventManager::OnSceneLoaded.Add([] { fc::Log::Main().Info("cb SceneLoaded"); });
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (auto& e : log->entries) out.push_back(e.text);
        return out;
    }
    std::shared_ptr<fc::CaptureLogSink> log = std::make_shared<fc::CaptureLogSink>();
    fc::World world;  // the run whose lists these are
};

struct RaiseCase {
    Type type;
    std::vector<std::string> expected;
};

// Completed and Failed each run their own callbacks, log their line, and then do the same for
// Ended. The other events stop after one callback and one line. Callbacks come before the line of
// their event, which the exact order of the expected lists checks.
TEST_F(EventManagerTest, EachEventRunsItsListAndLogsItsLineAndOnlyCompletedAndFailedEnd) {
    const RaiseCase cases[] = {
        {Type::Completed, {"cb Completed", kCompleted, "cb Ended", kEnded}},
        {Type::Failed, {"cb Failed", kFailed, "cb Ended", kEnded}},
        {Type::Started, {"cb Started", kStarted}},
        {Type::Ended, {"cb Ended", kEnded}},
        {Type::SceneLoaded, {"cb SceneLoaded", kSceneLoaded}},
        // A value without a name goes to the scene-loaded list and logs its number.
        {static_cast<Type>(9), {"cb SceneLoaded", "[EventManager] <color=#FF00FF>9</color>"}},
    };
    SubscribeAllLogging();
    for (const RaiseCase& c : cases) {
        // The capture grows over the whole test, so it is emptied to compare only what this raise
        // wrote.
        log->entries.clear();
        EventManager::Trigger(c.type);
        EXPECT_EQ(Lines(), c.expected) << "event " << static_cast<int>(c.type);
    }
}

TEST_F(EventManagerTest, AnEventWithNoSubscribersStillWritesItsLines) {
    EventManager::Trigger(Type::Failed);
    EXPECT_EQ(Lines(), (std::vector<std::string>{kFailed, kEnded}));
    EXPECT_EQ(log->entries[0].level, fc::LogLevel::Info);
}

// The first callback removes itself and the second and adds a third. The running delivery still
// calls the second and not the third, and the next raise calls only the third. A delivery
// therefore works on the list as it was when the raise began.
TEST_F(EventManagerTest, ChangesMadeDuringADeliveryShowFromTheNextRaise) {
    std::vector<std::string> calls;
    uint64_t second = 0, third = 0;
    // The lambda uses first by reference inside its own initialiser. That works because it is not
    // run until Trigger, when Add has long returned the id.
    uint64_t first = EventManager::OnStarted.Add([&] {
        calls.push_back("first");
        EventManager::OnStarted.Remove(first);
        EventManager::OnStarted.Remove(second);
        third = EventManager::OnStarted.Add([&] { calls.push_back("third"); });
    });
    second = EventManager::OnStarted.Add([&] { calls.push_back("second"); });

    EventManager::Trigger(Type::Started);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    EventManager::Trigger(Type::Started);
    EXPECT_EQ(calls, (std::vector<std::string>{"third"}));
    (void)third;
}

TEST_F(EventManagerTest, ASecondRaiseDeliversAgainAndATwiceAddedCallbackRunsTwice) {
    int count = 0;
    auto cb = [&] { ++count; };
    EventManager::OnCompleted.Add(cb);
    EventManager::OnCompleted.Add(cb);
    EventManager::Trigger(Type::Completed);
    EventManager::Trigger(Type::Completed);
    // Two registrations times two raises give four calls, while each raise ends once and logs a
    // single Ended line.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(log->Count(kEnded), 2);
}

// Subscribes in its enable step and leaves in its disable step, like every listener of the game.
class EventCounter : public fc::Component {
    FC_COMPONENT(EventCounter)

public:
    void OnEnable() override { EventManager::OnEnded.Add(this, &EventCounter::OnEnded); }
    // Names the same object and method as the Add above, since this pair is what identifies the
    // subscription to remove.
    void OnDisable() override { EventManager::OnEnded.Remove(this, &EventCounter::OnEnded); }
    void OnEnded() { ++received; }
    int received = 0;
};

TEST_F(EventManagerTest, AComponentEnabledDisabledAndEnabledAgainReceivesEachEventOnce) {
    fc::test::TestWorld tw;
    auto* counter = tw.world.CreateObject("Listener")->AddComponent<EventCounter>();
    // Runs the disable step, so the first raise reaches nobody. Enabling again must leave one
    // subscription and not two, which the count of 1 after the second raise shows.
    counter->SetEnabled(false);
    EventManager::Trigger(Type::Ended);
    EXPECT_EQ(counter->received, 0);
    counter->SetEnabled(true);
    EventManager::Trigger(Type::Ended);
    EXPECT_EQ(counter->received, 1);

    tw.world.Destroy(&counter->GetSceneObject());
    // Lets the destruction take place, and with it the disable step that takes the listener off
    // the list.
    tw.Frames(1);
    EventManager::Trigger(Type::Ended);  // must not reach the freed listener
    EXPECT_EQ(EventManager::OnEnded.Count(), 0u);
}

}  // namespace
