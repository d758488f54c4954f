/*
 * Checks that one tagged line reaches each kind of sink in its own form: colour codes or plain
 * text on the console, plain text in a file, and the untouched line in the capture sink. Also
 * checks how numbered places in a format text are filled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

using namespace fc;

TEST(Log, ColourTagsBecomeTerminalColoursOnlyOnAColourConsole) {
    const std::string line = "[EventManager] <color=#00FF00>Started</color>";
    // The hex pairs 00, FF, 00 become the decimal parts 0;255;0, and the closing tag becomes the
    // reset code.
    EXPECT_EQ(ConsoleLogSink::ToTerminal(line), "[EventManager] \x1b[38;2;0;255;0mStarted\x1b[0m");
    EXPECT_EQ(ConsoleLogSink::StripTags(line), "[EventManager] Started");

    auto capture = std::make_shared<CaptureLogSink>();
    auto path = std::filesystem::temp_directory_path() / "fc-log-test.txt";
    std::filesystem::remove(path);
    auto file = std::make_shared<FileLogSink>(path.string());
    Log log;
    log.AddSink(capture);
    log.AddSink(file);
    log.SetClock(12, 0.5);
    log.Warning(line);
    ASSERT_EQ(capture->entries.size(), 1u);
    EXPECT_EQ(capture->entries[0].text, line) << "tags kept as they stand";
    EXPECT_EQ(capture->entries[0].frame, 12);
    EXPECT_EQ(capture->entries[0].level, LogLevel::Warning);
    // The log still holds the file sink open here, so the line must have reached the file by the
    // time Warning returned.
    std::ifstream in(path);
    std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(written.find("warning\t[EventManager] Started\n"), std::string::npos)
        << "no markup in the file: " << written;
    std::filesystem::remove(path);

    // A console that shows no colours gets the plain text too.
    testing::internal::CaptureStderr();
    ConsoleLogSink(false).Write({0, 0, LogLevel::Warning, line});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: [EventManager] Started\n");
}

TEST(Log, FormatFillsNumberedPlaces) {
    EXPECT_EQ(Format("[{0}][{1}] {2}", {"Fruit Crowd", "LevelManager", "Loading"}),
              "[Fruit Crowd][LevelManager] Loading");
    // Places may repeat and come in any order. {x} is no number and stays, while {9} lies past the
    // two arguments and becomes nothing.
    EXPECT_EQ(Format("{1}-{0}-{1} {x} {9}", {"a", "b"}), "b-a-b {x} ");
    EXPECT_EQ(Format("{99999999999999999999}", {"a"}), "{99999999999999999999}") << "no overflow";
}
