/*
 * Runs each preferences test between SetUp, which makes the folder and attaches the sink to the
 * main log, and TearDown, which undoes both. Tests use the helpers to plant and inspect raw files.
 */
#pragma once
// A fresh temporary folder per test, and the log captured while the test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fc-prefs-XXXXXX";
        // mkdtemp fills in the X characters in place, so pattern must be a writable array.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        fc::Log::Main().AddSink(log);
    }
    void TearDown() override {
        fc::Log::Main().RemoveSink(log);
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string PathOf(const std::string& name) const { return folder + "/" + name; }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    int Count(fc::LogLevel level) const {
        int n = 0;
        for (const auto& e : log->entries) n += e.level == level;
        return n;
    }

    std::string folder;
    std::shared_ptr<fc::CaptureLogSink> log = std::make_shared<fc::CaptureLogSink>();
};
