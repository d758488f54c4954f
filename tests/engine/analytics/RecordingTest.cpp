// The recordings on disk: one JSON object per line, nothing when recording is off, and no
// credential in the clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/analytics/JsonLinesFileRecorder.h"
#include "tests/engine/analytics/AnalyticsTestFolder.h"

using namespace fc::analytics;

namespace {
// Leaves three records for the first service: initialisation, start and complete. The second gets
// five: two for initialisation, then activateApp and two app events. Update has to run before the
// first LogAppEvent, because only then is initialisation complete and ActivateApp called from its
// callback.
void PlayOneLevel(GameAnalyticsSdk& ga, AppEventsSdk& app) {
    ga.Initialize();
    app.Init([&] { app.ActivateApp(); }, [](bool) {});
    app.Update();
    ga.AddProgressionEvent(ProgressionStatus::Start, "Level_3");
    app.LogAppEvent("startedLevel", 3.0f);
    ga.AddProgressionEvent(ProgressionStatus::Complete, "Level_3");
    app.LogAppEvent("completedLevel", 3.0f);
}
}  // namespace

TEST_F(AnalyticsTest, EachServiceWritesOneJsonObjectPerLineToItsOwnFile) {
    {
        // No recorder is passed, so each SDK writes to its own file in settings.folder.
        GameAnalyticsSdk ga(settings);
        AppEventsSdk app(settings);
        PlayOneLevel(ga, app);
    }
    auto gaLines = ReadLines(PathOf("game-analytics.jsonl"));
    auto appLines = ReadLines(PathOf("app-events.jsonl"));
    EXPECT_EQ(gaLines.size(), 3u);
    EXPECT_EQ(appLines.size(), 5u);
    for (const auto& text : gaLines) {
        auto line = nlohmann::json::parse(text);  // throws on anything but one JSON value
        ASSERT_TRUE(line.is_object());
        EXPECT_TRUE(line["time"].is_string());
        EXPECT_TRUE(line["event"].is_string());
    }
    // Index 2 is the completion, after initialisation and start, and its status code is 2.
    EXPECT_EQ(nlohmann::json::parse(gaLines[2])["status"], 2);
    EXPECT_EQ(nlohmann::json::parse(appLines.back())["name"], "completedLevel");

    GameAnalyticsSdk again(settings);  // a later run appends
    again.Initialize();
    // Three lines from the first run plus one new initialisation; a truncated file would hold just
    // one.
    EXPECT_EQ(ReadLines(PathOf("game-analytics.jsonl")).size(), 4u);
}

TEST_F(AnalyticsTest, RecordingOffWritesNothingAnywhere) {
    settings.enabled = false;
    GameAnalyticsSdk ga(settings, capture);
    AppEventsSdk app(settings, capture);
    PlayOneLevel(ga, app);
    EXPECT_TRUE(app.IsInitialized());  // the layers still work
    EXPECT_TRUE(capture->lines.empty());
    // Stronger than checking for empty files: with recording off, none may even be created.
    EXPECT_TRUE(std::filesystem::is_empty(settings.folder));
}

TEST_F(AnalyticsTest, CredentialsNeverReachTheRecordingsOrTheLog) {
    // Each value is distinctive enough that finding it in the text cannot be a coincidence.
    settings.gameKey = "gk-0123456789";
    settings.secretKey = "sk-abcdefabcdef";
    settings.appId = "app-424242";
    settings.clientToken = "ct-feedfacecafe";
    {
        GameAnalyticsSdk ga(settings);
        AppEventsSdk app(settings);
        PlayOneLevel(ga, app);
        ga.AddProgressionEvent(ProgressionStatus::Undefined, "Level_3");  // a warning in the log
    }
    std::string everything;
    for (const char* name : {"game-analytics.jsonl", "app-events.jsonl"}) {
        std::ifstream in(PathOf(name));
        std::stringstream s;
        s << in.rdbuf();
        everything += s.str();
    }
    for (const auto& e : log->entries) everything += e.text;
    // An empty text contains no credential either, so without this check the search below could
    // pass without testing anything.
    ASSERT_FALSE(everything.empty());
    for (const std::string& secret : {settings.gameKey, settings.secretKey, settings.appId, settings.clientToken}) {
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    }
    // The recording says only that keys are configured, which also shows that the SDK did receive
    // them.
    EXPECT_NE(everything.find("\"keysConfigured\":true"), std::string::npos);
}

TEST_F(AnalyticsTest, AnUnwritableRecordingLogsOneErrorNamingItAndTheGameGoesOn) {
    // A regular file where a directory is needed makes the path unusable for every user, whereas
    // missing permissions would not stop root.
    std::ofstream(PathOf("file")) << "x";
    std::string path = PathOf("file/sub/app-events.jsonl");  // its parent is a regular file
    JsonLinesFileRecorder recorder(path);
    for (int i = 0; i < 3; ++i) recorder.Record({{"event", "x"}});
    // Three records fail but only the first is reported, so a lasting fault does not flood the
    // log.
    ASSERT_EQ(log->entries.size(), 1u);
    EXPECT_EQ(log->entries[0].level, fc::LogLevel::Error);
    EXPECT_TRUE(log->Contains(path));
}
