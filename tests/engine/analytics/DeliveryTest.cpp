// The outbox and its delivery: events survive restarts and kills, go out once the collector
// answers, wait while it does not, and a batch it refuses for good does not block the rest.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

#include <chrono>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "engine/analytics/Delivery.h"
#include "engine/analytics/EventQueue.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "tests/engine/analytics/AnalyticsTestFolder.h"

using namespace fc::analytics;

namespace {

// A collector in memory: keeps one copy per event id, answers with `status` (0: unreachable).
class FakeCollector : public Transport {
public:
    // Counts an event in received each time it arrives but keeps its id once, so a resent event
    // shows as received being larger than ids.size().
    PostResult Post(const std::string&, const std::string& body) override {
        // With a delivery thread running, posts arrive on that thread and not on the test's.
        std::lock_guard lock(mutex);
        ++posts;
        // A refused or unreachable try returns before the body is parsed: it raises posts but
        // leaves received, ids and install alone.
        if (status < 200 || status >= 300) return {status, status ? "" : "unreachable"};
        auto batch = nlohmann::json::parse(body);
        install = batch["install"];
        for (auto& e : batch["events"]) {
            ++received;
            ids.insert(e["id"].get<std::string>());
        }
        return {status, ""};
    }
    std::mutex mutex;
    int status = 200;
    int posts = 0;
    int received = 0;
    std::string install;
    std::set<std::string> ids;
};

// The browser's fetch as the page sees it: answers and timers come later, from its event loop.
class FakePageFetch : public FakeCollector {
public:
    bool Async() const override { return true; }
    void PostAsync(const std::string& url, const std::string& body, std::function<void(PostResult)> done) override {
        // The strings are copied into the closure because the caller's may be gone when the answer
        // comes. Post runs only then, so the status that counts is the one set at answer time, not
        // at request time.
        pending.push_back([this, url, body, done] { done(Post(url, body)); });
    }
    void After(double seconds, std::function<void()> fn) override {
        waits.push_back(seconds);
        timers.push_back(std::move(fn));
    }
    // Runs what the event loop has queued: answers first, then due timers.
    void Answer() { RunQueued(pending); }
    void FireTimers() { RunQueued(timers); }
    std::vector<std::function<void()>> pending, timers;
    std::vector<double> waits;

private:
    // What a callback queues waits for the next turn of the loop.
    static void RunQueued(std::vector<std::function<void()>>& queue) {
        // The queue is moved out before anything runs, so a callback can add a request or timer
        // without disturbing the loop. A moved-from vector has unspecified contents, hence the
        // explicit clear.
        auto now = std::move(queue);
        queue.clear();
        for (auto& f : now) f();
    }
};

class OutboxTest : public AnalyticsTest {
protected:
    // The small values that some tests pass make the drop at the cap or the rewrite of sent lines
    // happen after a handful of events.
    EventQueue::Options Options(size_t cap = 5000, size_t compactAfter = 500) const {
        return {settings.folder, cap, compactAfter};
    }
    // Delivery that sends only when the test says so (SendOnce, or the page's event loop).
    static Delivery::Options NoThread(const std::string& endpoint, size_t batchSize) {
        Delivery::Options o;
        o.endpoint = endpoint;
        o.batchSize = batchSize;
        // Without the thread nothing is sent behind the test's back, so exact counts of posts and
        // pending events can be checked.
        o.thread = false;
        return o;
    }
    static nlohmann::json Progression(int level) {
        return {{"event", "progression"}, {"statusName", "Start"}, {"progression", "Level_" + std::to_string(level)}};
    }
};

}  // namespace

TEST_F(OutboxTest, WaitingEventsAndTheInstallIdSurviveARestartAndSentOnesDoNot) {
    std::string install;
    std::vector<std::string> ids;
    {
        // The inner scope destroys this queue before a second one opens the same folder, which
        // stands in for a restart.
        EventQueue q(Options());
        ASSERT_EQ(q.Open(), "");
        install = q.InstallId();
        for (int i = 1; i <= 5; ++i) ids.push_back(q.Push("game-analytics", Progression(i)));
        // An id is the install id, a dash and the sequence number, which starts at 1.
        EXPECT_EQ(ids[0], install + "-1");
        // Ack takes a sequence number and covers everything up to it: events 1 and 2 are done, and
        // 3 to 5 stay waiting.
        q.Ack(q.Peek(2).lastSeq);
    }
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    EXPECT_EQ(q.InstallId(), install);
    auto batch = q.Peek(10);
    ASSERT_EQ(batch.events.size(), 3u);
    auto first = nlohmann::json::parse(batch.events[0]);
    EXPECT_EQ(first["id"], ids[2]);
    EXPECT_EQ(first["service"], "game-analytics");
    EXPECT_EQ(first["progression"], "Level_3");
    // New events continue the numbering, never reuse a sent id.
    EXPECT_EQ(q.Push("app-events", Progression(6)), install + "-6");
}

// The state and install-id writes of a killed game leave their temporary files; the next start
// sweeps those of writers no longer running and nothing else.
TEST_F(OutboxTest, TemporaryFilesLeftByAKilledWriterAreSweptAtStart) {
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string gone = "." + std::to_string(dead) + ".tmp";
    const std::string mine = "." + std::to_string(::getpid()) + ".tmp";
    for (const std::string& name :
         {"outbox.state" + gone, "install-id" + gone, "outbox.state" + mine, "notes" + gone, "outbox.jsonl" + gone})
        std::ofstream(PathOf(name)) << "{}";
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    EXPECT_FALSE(std::filesystem::exists(PathOf("outbox.state" + gone)));
    EXPECT_FALSE(std::filesystem::exists(PathOf("install-id" + gone)));
    EXPECT_TRUE(std::filesystem::exists(PathOf("outbox.state" + mine))) << "a running writer's file";
    EXPECT_TRUE(std::filesystem::exists(PathOf("notes" + gone))) << "not ours";
    EXPECT_TRUE(std::filesystem::exists(PathOf("outbox.jsonl" + gone))) << "not ours";
}

struct StateCase {
    const char* name;
    const char* state;
    bool trusted;  // counted on from; else sent again under a new install id, with one warning
    uint64_t nextSeq;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
class OutboxState : public OutboxTest, public ::testing::WithParamInterface<StateCase> {};

// A damaged or edited state never gives a wrapped or out-of-range number, nor an id the collector
// may hold already: what waits is sent again and new events go out under a new install id.
TEST_P(OutboxState, ACounterOutOfRangeStartsTheNumberingAgainUnderANewInstallId) {
    const StateCase& c = GetParam();
    std::string install;
    {
        EventQueue q(Options());
        ASSERT_EQ(q.Open(), "");
        install = q.InstallId();
        q.Push("game-analytics", Progression(1));
    }
    std::ofstream(PathOf("outbox.state")) << c.state;
    // A line numbered past the collector's range is a damaged line, never a pending event.
    std::ofstream(PathOf("outbox.jsonl"), std::ios::app) << R"({"seq": 9223372036854775808, "id": "x"})"
                                                         << "\n";
    log->entries.clear();
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    EXPECT_EQ(log->Count("holds a counter out of range") + log->Count("is damaged"), c.trusted ? 0 : 1);
    EXPECT_EQ(q.InstallId() == install, c.trusted);
    EXPECT_EQ(q.Pending(), c.trusted ? 0u : 1u) << "the event before the damage waits to be sent again";
    const std::string id = q.Push("game-analytics", Progression(2));
    EXPECT_EQ(id, q.InstallId() + "-" + std::to_string(c.nextSeq));
    const auto last = nlohmann::json::parse(q.Peek(10).events.back());
    EXPECT_EQ(last["seq"].get<uint64_t>(), c.nextSeq);
    EXPECT_TRUE(last["seq"].is_number_unsigned() && last["seq"].get<uint64_t>() < (uint64_t{1} << 63));
}
INSTANTIATE_TEST_SUITE_P(
    Outbox, OutboxState,
    ::testing::Values(StateCase{"InRange", R"({"done": 1, "dropped": 0})", true, 2},
                      StateCase{"DoneAtTheTopOfTheRange", R"({"done": 9223372036854775807, "dropped": 0})", false, 2},
                      StateCase{"DoneWrapped", R"({"done": 18446744073709551615})", false, 2},
                      StateCase{"DroppedOutOfRange", R"({"done": 1, "dropped": 18446744073709551615})", false, 2},
                      StateCase{"Garbled", R"({"done": -3})", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutboxTest, ALineCutByAKillIsDroppedAndTheNextEventStartsOnAFreshLine) {
    {
        EventQueue q(Options());
        ASSERT_EQ(q.Open(), "");
        q.Push("game-analytics", Progression(1));
    }
    // The temporary stream closes at the end of the statement, leaving a record with neither
    // closing brace nor newline, as a write that was cut short would.
    std::ofstream(PathOf("outbox.jsonl"), std::ios::app) << R"({"seq": 2, "id": "cut)";
    {
        EventQueue q(Options());
        ASSERT_EQ(q.Open(), "");
        EXPECT_EQ(q.Pending(), 1u);
        q.Push("game-analytics", Progression(3));
    }
    // A third open is what proves the repair: had the new event been glued to the cut text, the
    // joined line would not parse and Level_3 would be missing.
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    auto batch = q.Peek(10);
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(batch.events[1])["progression"], "Level_3");
}

TEST_F(OutboxTest, PastTheCapTheOldestAreDroppedAndCounted) {
    EventQueue q(Options(10));
    ASSERT_EQ(q.Open(), "");
    for (int i = 1; i <= 11; ++i) q.Push("game-analytics", Progression(i));
    // One over the cap drops a tenth of the cap more, so a full outbox does not drop every time.
    EXPECT_EQ(q.Pending(), 9u);
    // Eleven events against a cap of 10: one is over, and a tenth of the cap is one more, so
    // Level_1 and Level_2 go and nine stay.
    EXPECT_EQ(q.Dropped(), 2u);
    EXPECT_EQ(nlohmann::json::parse(q.Peek(1).events[0])["progression"], "Level_3");
}

TEST_F(OutboxTest, RewritingTheOutboxKeepsWhatWaitsAndKeepsAppending) {
    {
        EventQueue q(Options(5000, 4));
        ASSERT_EQ(q.Open(), "");
        for (int i = 1; i <= 6; ++i) q.Push("game-analytics", Progression(i));
        q.Ack(q.Peek(5).lastSeq);  // five sent lines: the outbox is rewritten with the sixth
        q.Push("game-analytics", Progression(7));
    }
    // Seven events were pushed and five acknowledged. Two lines show that the sent ones left the
    // file, and Level_7 being among them shows that pushes after the rewrite land in the new file,
    // not in the replaced one.
    std::vector<std::string> lines = ReadLines(PathOf("outbox.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    auto batch = q.Peek(10);
    ASSERT_EQ(batch.events.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(batch.events[0])["progression"], "Level_6");
    EXPECT_EQ(nlohmann::json::parse(batch.events[1])["progression"], "Level_7");
}

// A writer killed at random moments, while events arrive and batches are sent and the outbox is
// rewritten: every event it had handed over is still there or was sent; nothing else is lost.
TEST_F(OutboxTest, AKillAtAnyMomentLosesAtMostTheEventBeingWritten) {
    // The fixed seed repeats the same delays on every run, though the scheduler still decides
    // where in the child's work the kill lands.
    std::mt19937 rng(7);
    uint64_t lastAccepted = 0;
    for (int round = 0; round < 40; ++round) {
        // The child reports through this pipe each sequence number that Push has returned. Bytes
        // already written outlive the killed child. The parent has to close its own write end, or
        // its read loop would never reach the end of the data.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The child leaves only by _exit or the kill, so it never runs the fixture's TearDown,
            // which would delete the folder the parent still needs.
            EventQueue q(Options(100000, 50));
            if (!q.Open().empty()) ::_exit(2);
            for (int i = 0;; ++i) {
                std::string id = q.Push("game-analytics", Progression(i));
                // Takes the digits after the first dash, so this relies on the install id
                // containing no dash.
                uint64_t seq = std::stoull(id.substr(id.find('-') + 1));
                // Reported only after Push returns, so a number in the pipe means the event was
                // handed over. Eight bytes are below the size up to which pipe writes are atomic,
                // so the parent never reads half a number.
                if (::write(pipeFds[1], &seq, sizeof seq) != sizeof seq) ::_exit(3);
                // Acknowledging now and then makes kills also fall into state updates and, with a
                // compactAfter of 50, into rewrites of the outbox.
                if (i % 7 == 0) q.Ack(q.Peek(5).lastSeq);
            }
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(rng)));
        ::kill(child, SIGKILL);
        // The child must be reaped before the outbox is opened here, so that two processes never
        // work on the same files.
        int status = 0;
        ::waitpid(child, &status, 0);
        uint64_t seq;
        while (::read(pipeFds[0], &seq, sizeof seq) == sizeof seq) lastAccepted = std::max(lastAccepted, seq);
        ::close(pipeFds[0]);

        // The folder is kept from round to round, so each recovery starts from what the earlier
        // kills and recoveries left behind.
        EventQueue q(Options(100000, 50));
        ASSERT_EQ(q.Open(), "") << "round " << round;
        auto all = q.Peek(1000000);
        std::string state;
        std::ifstream(PathOf("outbox.state")) >> state;
        // This is the highest acknowledged sequence number; with no state file yet, nothing has
        // been sent and the count starts at 0.
        uint64_t done = state.empty() ? 0 : nlohmann::json::parse(state)["done"].get<uint64_t>();
        // Waiting events follow on from what was sent, without a gap, through every accepted one.
        uint64_t expect = done + 1;
        for (const auto& text : all.events) {
            auto e = nlohmann::json::parse(text);
            ASSERT_EQ(e["seq"].get<uint64_t>(), expect) << "round " << round;
            ++expect;
        }
        // The loop leaves expect one past the last waiting event. With done at 10 and 11 to 14
        // waiting it ends at 15, so 14 is the newest on disk. That may exceed lastAccepted, since
        // a kill can fall between Push and the report.
        EXPECT_GE(expect - 1, lastAccepted) << "round " << round;
    }
}

TEST_F(OutboxTest, OfflineEventsWaitAndGoOutOnceWhenTheCollectorAnswers) {
    auto collector = std::make_unique<FakeCollector>();
    // Ownership moves into the Delivery, so a plain pointer is kept to steer the fake's answers
    // and read its counters.
    FakeCollector* fake = collector.get();
    Delivery::Options o = NoThread("http://127.0.0.1:1/v1/events", 4);
    Delivery d(Options(), o, std::move(collector));
    for (int i = 1; i <= 10; ++i) d.Push("game-analytics", Progression(i));
    fake->status = 0;
    // Neither no answer (0) nor a 503 is final: both leave all ten events in the outbox for a
    // later try.
    EXPECT_EQ(d.SendOnce(), 0);
    fake->status = 503;
    EXPECT_EQ(d.SendOnce(), 503);
    EXPECT_EQ(d.Queue().Pending(), 10u);
    fake->status = 200;
    // Each 200 acknowledges one batch; the loop ends at the first call that returns something
    // else, here once the outbox is empty.
    while (d.SendOnce() == 200) {
    }
    EXPECT_EQ(fake->received, 10);
    EXPECT_EQ(fake->ids.size(), 10u);
    EXPECT_EQ(fake->install, d.Queue().InstallId());
    EXPECT_EQ(d.Queue().Pending(), 0u);
    EXPECT_EQ(fake->posts, 2 + 3);  // two failed tries, then batches of 4, 4 and 2
}

TEST_F(OutboxTest, OnThePagesOneThreadAPushSendsOneRequestAtATimeAndOfflineWaitsOnTheTimer) {
    auto page = std::make_unique<FakePageFetch>();
    FakePageFetch* fetch = page.get();
    Delivery::Options o = NoThread("https://collector.example/v1/events", 4);
    // The waits checked below follow from this value: the first may be as short as 1.0, half of
    // it, and the second, after another failure, must be at least 2.0.
    o.minBackoff = 2;
    Delivery d(Options(), o, std::move(page));
    fetch->status = 0;  // offline
    for (int i = 1; i <= 6; ++i) d.Push("game-analytics", Progression(i));
    EXPECT_EQ(fetch->pending.size(), 1u) << "one request out, the other pushes wait for it";
    EXPECT_TRUE(d.InFlight());
    // The request fails, so all six events stay queued and the retry is left to a single timer.
    fetch->Answer();
    EXPECT_EQ(d.Queue().Pending(), 6u);
    ASSERT_EQ(fetch->timers.size(), 1u);
    EXPECT_GE(fetch->waits[0], 1.0);  // the first backoff, with jitter
    d.Push("game-analytics", Progression(7));
    EXPECT_TRUE(fetch->pending.empty()) << "a push during the backoff does not send";
    fetch->FireTimers();
    fetch->Answer();  // still offline: a longer wait
    ASSERT_EQ(fetch->waits.size(), 2u);
    EXPECT_GE(fetch->waits[1], 2.0);

    fetch->status = 200;  // back online: batches of 4, 3 go out one after the other
    // The timer queues only the first batch; its success queues the next one, so answers are given
    // until no request is left.
    fetch->FireTimers();
    while (!fetch->pending.empty()) fetch->Answer();
    EXPECT_EQ(fetch->received, 7);
    EXPECT_EQ(fetch->ids.size(), 7u);
    EXPECT_EQ(d.Queue().Pending(), 0u);
    EXPECT_FALSE(d.InFlight());
    // A timer left here would mean a retry is still scheduled although the outbox is empty.
    EXPECT_TRUE(fetch->timers.empty());
}

TEST_F(OutboxTest, ABatchRefusedForGoodIsDroppedWithAWarningAndTheNextGoesOut) {
    auto collector = std::make_unique<FakeCollector>();
    FakeCollector* fake = collector.get();
    Delivery::Options o = NoThread("http://127.0.0.1:1/v1/events", 2);
    Delivery d(Options(), o, std::move(collector));
    for (int i = 1; i <= 3; ++i) d.Push("game-analytics", Progression(i));
    // Unlike the 503 of the offline test, a 400 is final: repeating the same batch would hold up
    // everything behind it. Events 1 and 2 are counted as dropped, and the third goes out alone.
    fake->status = 400;
    EXPECT_EQ(d.SendOnce(), 400);
    EXPECT_EQ(d.Queue().Dropped(), 2u);
    EXPECT_TRUE(log->Contains("refused a batch of 2 events with status 400"));
    fake->status = 200;
    EXPECT_EQ(d.SendOnce(), 200);
    EXPECT_EQ(fake->received, 1);
}

TEST_F(OutboxTest, TheDeliveryThreadSendsWithoutTheGameWaiting) {
    auto collector = std::make_unique<FakeCollector>();
    FakeCollector* fake = collector.get();
    // Options keeps its default for thread here, so sending starts without any SendOnce call.
    Delivery::Options o;
    o.endpoint = "https://collector.example/v1/events";
    o.batchSize = 16;
    {
        Delivery d(Options(), o, std::move(collector));
        for (int i = 1; i <= 100; ++i) d.Push("game-analytics", Progression(i));
        // Polls for up to 500 times 10 ms, about five seconds, so a slow machine has time while a
        // fast one leaves early.
        for (int wait = 0; wait < 500 && d.Sent() < 100; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(d.Sent(), 100u);
    }
    EXPECT_EQ(fake->ids.size(), 100u);
}

TEST_F(OutboxTest, TheSdkKeepsItsLocalRecordingAndQueuesTheSameEvents) {
    settings.uploadEndpoint = "http://127.0.0.1:9/v1/events";  // nothing listens: events wait
    {
        // The scope ends the SDK, and with it its hold on the outbox, before the test opens the
        // same folder itself.
        GameAnalyticsSdk ga(settings);
        ga.Initialize();
        ga.AddProgressionEvent(ProgressionStatus::Start, "Level_1");
    }
    EXPECT_EQ(ReadLines(PathOf("game-analytics.jsonl")).size(), 2u);
    EventQueue q(Options());
    ASSERT_EQ(q.Open(), "");
    auto batch = q.Peek(10);
    // Initialisation is queued as an event too, so the outbox holds the same two as the local file
    // and the progression is the second.
    ASSERT_EQ(batch.events.size(), 2u);
    auto e = nlohmann::json::parse(batch.events[1]);
    EXPECT_EQ(e["service"], "game-analytics");
    EXPECT_EQ(e["progression"], "Level_1");
    EXPECT_EQ(e["statusName"], "Start");
}

TEST(DeliveryEndpoint, OnlyHttpsLeavesTheMachine) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://collector.studio.example/v1/events", true},
        {"http://127.0.0.1:8080/v1/events", true},
        {"http://localhost/v1/events", true},
        {"http://[::1]:8080/v1/events", true},
        {"http://collector.studio.example/v1/events", false},
        {"http://127.0.0.1.evil.example/v1/events", false},
        {"https://user@collector.studio.example/", false},
        {"ftp://collector.studio.example/", false},
        {"file:///etc/passwd", false},
        {"https://collector.studio.example/a b", false},
        {"collector.studio.example", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Delivery::CheckEndpoint(c.url).empty(), c.ok) << c.url;
}
