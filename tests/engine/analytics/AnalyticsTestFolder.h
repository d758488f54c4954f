/*
 * Base fixture for the analytics tests: it gives a test its own settings plus two in-memory
 * observers, one for recorded events and one for log entries. Tests pass the settings, and often
 * the capture recorder, to the SDK they build. The log sink hangs on the process-wide log, so it
 * must come off again after the test.
 */
#pragma once
// A fresh temporary folder per test, settings pointing into it, and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/CaptureEventRecorder.h"
#include "engine/base/Log.h"

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array;
        // afterwards it holds the real path.
        char pattern[] = "/tmp/fc-analytics-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        settings.folder = pattern;
        fc::Log::Main().AddSink(log);
    }
    void TearDown() override {
        fc::Log::Main().RemoveSink(log);
        // With an error_code, remove_all reports a failure here instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(settings.folder, ec);
    }
    std::string PathOf(const std::string& name) const { return settings.folder + "/" + name; }
    static std::vector<std::string> ReadLines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fc::analytics::AnalyticsSettings settings;
    std::shared_ptr<fc::analytics::CaptureEventRecorder> capture =
        std::make_shared<fc::analytics::CaptureEventRecorder>();
    std::shared_ptr<fc::CaptureLogSink> log = std::make_shared<fc::CaptureLogSink>();
};
