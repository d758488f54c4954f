#include <gtest/gtest.h>

#include <ostream>

#include "FlowFixture.h"
#include "game/flow/GAEventHandler.h"
#include "game/flow/ManagersController.h"
#include "game/flow/SingletonManager.h"

namespace {

using flowtest::FlowTest;
using flowtest::Json;
using Quarn::Core::Analytics::AnalyticsManager;
using Quarn::Core::Analytics::LevelProgressionEvent;
using Quarn::Core::Manager::ManagersController;
using Type = EventManager::EventType;

class AnalyticsFlowTest : public FlowTest {
protected:
    // Core loaded at the saved level, the game manager's first frame done and the app-events
    // layer's answer received.
    void StartAtLevel(int level) {
        // Saved before the core scene is loaded, so that the start-up finds this number and
        // reports Level_12 for 12.
        fc::Preferences::Main().SetInt("lvl", level);
        StartInCore();
        // StartInCore has already run one frame. The app-events answer needs the next one, so with
        // fewer frames here the reports to that service would be dropped.
        tw.Frames(2);
    }
    // Searches every loaded scene by exact name. Objects already waiting for destruction are left
    // out, so a duplicate that has asked for its own removal does not count even while it still
    // exists.
    int ObjectsNamed(const std::string& name) const {
        int n = 0;
        for (fc::Scene* s : tw.world.LoadedScenes())
            for (auto& o : s->AllObjects())
                if (o->Name() == name && !o->IsDestroyPending()) ++n;
        return n;
    }
};

// One raised event with the status number expected in game analytics and the event name expected
// in app events.
struct ReportCase {
    Type event;
    int status;
    const char* appEvent;
};
// GoogleTest finds this by argument-dependent lookup and prints the event name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.appEvent; }
class AnalyticsReports : public AnalyticsFlowTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(AnalyticsReports, ALevelEventReachesBothServicesWithNameAndNumber) {
    StartAtLevel(12);
    EventManager::Trigger(GetParam().event);

    // One raise must leave one line per service. Game analytics carries the level inside the name,
    // Level_12, while app events carries it as the number 12.0. The size assertions stop the test
    // before an empty list is indexed.
    auto progressions = Lines(*gameAnalytics, "progression");
    ASSERT_EQ(progressions.size(), 1u);
    EXPECT_EQ(progressions[0]["status"], GetParam().status);
    EXPECT_EQ(progressions[0]["progression"], "Level_12");
    auto events = Lines(*appEvents, "appEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], GetParam().appEvent);
    EXPECT_EQ(events[0]["valueToSum"], 12.0);
}
// The last argument names each case after its app event. GoogleTest requires such names to be
// unique and made of letters, digits or underscores, so a new case needs an appEvent that fits.
INSTANTIATE_TEST_SUITE_P(StartedCompletedFailed, AnalyticsReports,
                         ::testing::Values(ReportCase{Type::Started, 1, "startedLevel"},
                                           ReportCase{Type::Completed, 2, "completedLevel"},
                                           ReportCase{Type::Failed, 3, "failedLevel"}),
                         [](const auto& info) { return std::string(info.param.appEvent); });

// After a relaunch at level 8 of three levels the course shown is the second (7 mod 3), the one
// level 8 stands for in a session played from level 1, and the reports name it so.
TEST_F(AnalyticsFlowTest, AfterARelaunchTheReportsNameTheLevelWhoseCourseIsShown) {
    StartAtLevel(8);
    EXPECT_TRUE(tw.world.IsSceneLoaded("L1"));
    EXPECT_EQ(LevelManager::LevelIndex(), 1);
    EventManager::Trigger(Type::Completed);
    LevelManager::LoadNext();
    tw.Seconds(0.5);
    EXPECT_TRUE(tw.world.IsSceneLoaded("L2"));
    EventManager::Trigger(Type::Started);
    auto progressions = Lines(*gameAnalytics, "progression");
    ASSERT_EQ(progressions.size(), 2u);
    EXPECT_EQ(progressions[0]["progression"], "Level_8");
    EXPECT_EQ(progressions[1]["progression"], "Level_9");
}

TEST_F(AnalyticsFlowTest, TheReportedNumberFollowsTheLevelReached) {
    StartAtLevel(12);
    // Moves the level from 12 to 13 before the raise. The report must carry 13, so the number may
    // not be fixed when the handlers are registered.
    LevelManager::LoadNext();
    EventManager::Trigger(Type::Completed);
    auto progressions = Lines(*gameAnalytics, "progression");
    ASSERT_EQ(progressions.size(), 1u);
    EXPECT_EQ(progressions[0]["progression"], "Level_13");
}

// Three raises would be visible if early reports were queued. Of the two made here, game analytics
// records both, and app events records only the one raised after the service has answered.
TEST_F(AnalyticsFlowTest, AStartBeforeTheAppEventsLayerAnswersReachesOnlyGameAnalytics) {
    StartInCore();  // the game manager's first frame ran; the app-events answer comes next frame
    EventManager::Trigger(Type::Started);
    EXPECT_EQ(Lines(*gameAnalytics, "progression").size(), 1u);
    EXPECT_TRUE(Lines(*appEvents, "appEvent").empty());

    tw.Frames(1);
    EXPECT_EQ(Lines(*appEvents, "activateApp").size(), 1u);
    EXPECT_TRUE(tw.log->Contains("App events SDK initialised"));
    EventManager::Trigger(Type::Started);
    EXPECT_EQ(Lines(*gameAnalytics, "progression").size(), 2u);
    EXPECT_EQ(Lines(*appEvents, "appEvent").size(), 1u) << "the early report must be lost, not queued";
}

TEST_F(AnalyticsFlowTest, AFailedAppEventsInitialisationDropsItsReportsQuietly) {
    fc::analytics::AnalyticsSettings failing;
    failing.folder = prefsFolder;
    failing.failInit = true;
    // Has to come before StartAtLevel, because the service is initialised during that start. The
    // same recorder is passed again, so anything still written would be seen by the check below.
    fc::analytics::AppEventsSdk::Main().Reset(failing, appEvents);
    StartAtLevel(3);
    EXPECT_TRUE(tw.log->Contains("App events SDK failed to initialise"));
    // The failed initialisation may itself log above Info level, so the count is taken after the
    // start and compared again after the raise. Only equality matters: the dropped report must add
    // no further warning or error.
    size_t warnings = 0;
    for (auto& e : tw.log->entries) warnings += e.level != fc::LogLevel::Info;
    EventManager::Trigger(Type::Failed);
    EXPECT_EQ(Lines(*gameAnalytics, "progression").size(), 1u);
    EXPECT_TRUE(Lines(*appEvents, "appEvent").empty());
    size_t after = 0;
    for (auto& e : tw.log->entries) after += e.level != fc::LogLevel::Info;
    EXPECT_EQ(after, warnings);
}

TEST_F(AnalyticsFlowTest, AReportBeforeAnyHandlerIsRegisteredIsDropped) {
    // Called without loading the core scene, so no game manager has run and the handler list is
    // still empty from the fixture's reset.
    Managers::GameManager::OnCompleted(4);
    EXPECT_TRUE(Lines(*gameAnalytics, "progression").empty());
    EXPECT_TRUE(Lines(*appEvents, "appEvent").empty());
}

TEST_F(AnalyticsFlowTest, TheGameManagerRegistersBothHandlersOnceAndOutlivesSceneLoads) {
    AddScene("Second", [](fc::Scene& s) { s.CreateObject("GameManager")->AddComponent<Managers::GameManager>(); });
    StartAtLevel(1);
    Managers::GameManager* first = Managers::GameManager::Instance();
    ASSERT_NE(first, nullptr);
    tw.world.LoadScene("Second", fc::LoadMode::Single);  // the core scene goes, the managers stay
    tw.Frames(3);
    EXPECT_EQ(Managers::GameManager::Instance(), first);
    EXPECT_EQ(ObjectsNamed("GameManager"), 1);
    EXPECT_EQ(AnalyticsManager::AnalyticsEventHandlers().size(), 2u);
    EXPECT_EQ(tw.log->Count("Added Analytics Event Handlers"), 1);
    EXPECT_EQ(ObjectsNamed("AnalyticsManager"), 1);
    EXPECT_EQ(ObjectsNamed("ManagersController"), 1);
}

// Records what it is handed.
class RecordingHandler : public AnalyticsManager::Handler {
public:
    void Initialize() override {}
    void LogLevelEvent(LevelProgressionEvent event, AnalyticsManager::LevelData data) override {
        received.push_back({event, data.levelName});
    }
    // Kept in order of arrival, one entry per call, so a handler registered twice shows up as two
    // entries.
    std::vector<std::pair<LevelProgressionEvent, std::string>> received;
};

// The handler list does not filter duplicates: one LevelFail call reaches the same object twice.
// The manager and its host are created by the first registration, and the second one reuses them.
TEST_F(AnalyticsFlowTest, TheFirstHandlerMakesOneManagerUnderOneHostAndATwiceAddedHandlerHearsTwice) {
    tw.world.CreateScene("Level");
    auto handler = std::make_shared<RecordingHandler>();
    AnalyticsManager::AddEventHandler(handler);
    AnalyticsManager::AddEventHandler(handler);
    EXPECT_EQ(ObjectsNamed("AnalyticsManager"), 1);
    EXPECT_EQ(ObjectsNamed("ManagersController"), 1);
    fc::SceneObject* manager = tw.world.FindObject("ManagersController/AnalyticsManager");
    ASSERT_NE(manager, nullptr) << "the manager does not hang under the host";
    // The persistent scene is not unloaded with the level, which is what lets the manager outlive
    // scene changes.
    EXPECT_TRUE(manager->GetScene()->IsPersistent());

    AnalyticsManager::LevelFail({"Level_5", 5});
    ASSERT_EQ(handler->received.size(), 2u);
    EXPECT_EQ(handler->received[0].first, LevelProgressionEvent::Failed);
    EXPECT_EQ(handler->received[0].second, "Level_5");
}

TEST_F(AnalyticsFlowTest, ASecondManagerOfTheSameClassDestroysItselfAndTheFirstStays) {
    tw.world.CreateScene("Level");
    AnalyticsManager::AddEventHandler(std::make_shared<RecordingHandler>());
    fc::Ref<fc::SceneObject> first = tw.world.FindObject("ManagersController/AnalyticsManager");
    fc::SceneObject* second = tw.world.CreateObject("Another Manager");
    second->AddComponent<AnalyticsManager>();
    tw.Frames(1);
    EXPECT_TRUE(first);
    EXPECT_EQ(tw.world.FindObject("Another Manager"), nullptr);
    // Later handlers still go through the first manager, not a new one.
    AnalyticsManager::AddEventHandler(std::make_shared<RecordingHandler>());
    EXPECT_EQ(ObjectsNamed("AnalyticsManager"), 1);
    EXPECT_EQ(AnalyticsManager::AnalyticsEventHandlers().size(), 2u);
}

// A second kind of manager, to see two kinds share one host.
class OtherManager : public Quarn::Core::Manager::SingletonManager<OtherManager> {
    FC_COMPONENT(OtherManager)

public:
    // Counts calls of Init, to show that a newly added manager is initialised once and not again
    // when it is hung under the host.
    int inits = 0;

protected:
    void Self(OtherManager* value) override { RunState::Of(GetWorld()).One<OtherManager>() = value; }
    OtherManager* Self() const override { return RunState::Of(GetWorld()).One<OtherManager>().Get(); }
    void Init() override { ++inits; }
};

TEST_F(AnalyticsFlowTest, AManagerOfAnotherClassHangsUnderTheSameHost) {
    tw.world.CreateScene("Level");
    AnalyticsManager::AddEventHandler(std::make_shared<RecordingHandler>());
    // Adding the component is enough to move its object: "Other" was created at the top of the
    // level scene and is found under the host straight away, without a frame in between.
    auto* other = tw.world.CreateObject("Other")->AddComponent<OtherManager>();
    EXPECT_EQ(ObjectsNamed("ManagersController"), 1);
    EXPECT_NE(tw.world.FindObject("ManagersController/Other"), nullptr);
    EXPECT_EQ(other->inits, 1);
}

TEST_F(AnalyticsFlowTest, AnAppEventsHandlerMadeAfterTheServiceIsReadyOnlyActivatesAndKeepsTheSharedFlag) {
    StartAtLevel(2);
    ASSERT_EQ(Lines(*appEvents, "activateApp").size(), 1u);
    // Constructed while the service is already initialised. That adds a second activateApp line
    // but no second init line.
    Analytics::FBEventHandler late;
    EXPECT_EQ(Lines(*appEvents, "activateApp").size(), 2u);
    EXPECT_EQ(Lines(*appEvents, "init").size(), 1u) << "a ready service was asked to initialise again";
    // Calls the late handler directly, not through the manager's list, so the single recorded
    // event shows that this handler itself regards the service as ready.
    late.LogLevelEvent(LevelProgressionEvent::Completed, {"Level_2", 2});
    EXPECT_EQ(Lines(*appEvents, "appEvent").size(), 1u);
}

TEST_F(AnalyticsFlowTest, AHandPlacedHostIsUsedAndASecondHostDestroysItself) {
    AddScene("Hosts", [](fc::Scene& s) {
        // The order of creation decides which host stays: the first one is kept and the second
        // removes itself.
        s.CreateObject("Placed Host")->AddComponent<ManagersController>();
        s.CreateObject("Second Host")->AddComponent<ManagersController>();
    });
    tw.world.LoadScene("Hosts");
    tw.Frames(1);
    EXPECT_EQ(tw.world.FindObject("Second Host"), nullptr);
    AnalyticsManager::AddEventHandler(std::make_shared<RecordingHandler>());
    EXPECT_NE(tw.world.FindObject("Placed Host/AnalyticsManager"), nullptr);
    // Hosts made on demand are called ManagersController, so a count of zero means the placed host
    // was used and none was created beside it.
    EXPECT_EQ(ObjectsNamed("ManagersController"), 0);
}

TEST_F(AnalyticsFlowTest, AHostOnAnInactiveObjectIsPassedOverSoTheManagerStillOutlivesItsScene) {
    // An inactive host never registered itself nor became persistent: hanging under it would tie
    // the manager to that scene.
    AddScene("Hosts", [](fc::Scene& s) {
        fc::SceneObject* o = s.CreateObject("Inactive Host");
        // Done before the component is added, since adding it to an active object would let the
        // host start up and register.
        o->SetActive(false);
        o->AddComponent<ManagersController>();
    });
    tw.world.LoadScene("Hosts");
    tw.Frames(1);
    AnalyticsManager::AddEventHandler(std::make_shared<RecordingHandler>());
    EXPECT_EQ(tw.world.FindObject("Hosts:Inactive Host/AnalyticsManager"), nullptr);
    fc::Ref<fc::SceneObject> manager = tw.world.FindObject("ManagersController/AnalyticsManager");
    ASSERT_TRUE(manager);
    // The manager must hang under a newly made persistent host, not under the inactive one, or
    // unloading this scene would destroy it as well. The frames that follow let any such
    // destruction finish before the reference is tested.
    tw.world.UnloadScene("Hosts");
    tw.Frames(2);
    EXPECT_TRUE(manager) << "the manager went with the scene of an inactive host";
}

TEST_F(AnalyticsFlowTest, TheGameIsPausedWhileTheAppEventsServiceCoversIt) {
    StartAtLevel(1);
    fc::analytics::AppEventsSdk::Main().CoverGame();
    // A time scale of 0 stops scaled game time while the game is covered, and uncovering must
    // bring it back to 1.
    EXPECT_EQ(tw.world.GetTime().timeScale, 0.0f);
    fc::analytics::AppEventsSdk::Main().UncoverGame();
    EXPECT_EQ(tw.world.GetTime().timeScale, 1.0f);
}

TEST_F(AnalyticsFlowTest, TheAnalyticsSettingMovesOrStopsTheRecordings) {
    using Quarn::Core::Setting::QuarnCoreAnalyticsSetting;
    struct Case {
        Json fields;
        std::string folder;
        bool enabled;
        bool warns;
    };
    // A relative folder is appended to the data folder. One that climbs out of it or is absolute
    // falls back to /data with one warning, and recording stays on. Only the record field turns
    // recording off.
    const Case cases[] = {
        {Json::object(), "/data", true, false},
        {{{"recordFolder", "analytics"}}, "/data/analytics", true, false},
        {{{"recordFolder", "../elsewhere"}}, "/data", true, true},
        {{{"recordFolder", "/etc"}}, "/data", true, true},
        {{{"record", false}, {"appEventsInitFails", true}}, "/data", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.dump());
        QuarnCoreAnalyticsSetting setting;
        flowtest::Assign(setting, c.fields);
        // All cases share the fixture's log. Without this, the warning of the third case would
        // still be there in the fourth, which would then count 2 instead of 1.
        tw.log->entries.clear();
        fc::analytics::AnalyticsSettings env;
        env.secretKey = "from-environment";
        auto s = setting.ToLayerSettings("/data", env);
        EXPECT_EQ(s.folder, c.folder);
        EXPECT_EQ(s.enabled, c.enabled);
        // The key is handed in through env and must come through unchanged, whatever the setting
        // says about folder and recording.
        EXPECT_EQ(s.secretKey, "from-environment");
        EXPECT_EQ(tw.log->Count("leaves the data folder"), c.warns ? 1 : 0);
    }
}

}  // namespace
