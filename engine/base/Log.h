#pragma once
// The game's log: information, warning and error lines sent to any number of sinks.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace fc {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

struct LogEntry {
    int64_t frame = 0;
    double time = 0;  // unscaled seconds since start
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Prints to stderr; rich-text colour tags become terminal colours on a colour terminal and are
// left out elsewhere (the tags are the line's colour, not its text).
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(bool colour);
    // Standard error is a terminal that shows colours (not "dumb", NO_COLOR unset).
    static bool StderrShowsColour();
    void Write(const LogEntry& entry) override;
    static std::string ToTerminal(std::string_view text);  // "<color=#RRGGBB>x</color>" -> ANSI
    static std::string StripTags(std::string_view text);

private:
    bool _colour;
};

// Appends lines to a file: frame, time, level and the text without its colour tags.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    bool IsOpen() const { return _out.is_open(); }
    const std::string& OpenError() const { return _openError; }  // why it could not be opened
    void Write(const LogEntry& entry) override;

private:
    std::ofstream _out;
    std::string _openError;
};

// Keeps every entry in memory, for tests and the headless report.
class CaptureLogSink : public LogSink {
public:
    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<LogEntry> entries;
};

class Log {
public:
    static Log& Main();

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    void AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(const std::shared_ptr<LogSink>& sink);
    void ClearSinks();
    // Puts `sinks` in place of the current ones and hands those back (to hold a passage's lines
    // back and pass on what should be seen).
    std::vector<std::shared_ptr<LogSink>> ReplaceSinks(std::vector<std::shared_ptr<LogSink>> sinks);

    // Frame and time stamped on each entry; the world keeps these current.
    void SetClock(int64_t frame, double time) {
        _frame = frame;
        _time = time;
    }
    const std::string& ProductName() const { return _productName; }
    void SetProductName(std::string name) { _productName = std::move(name); }

private:
    std::vector<std::shared_ptr<LogSink>> _sinks;
    std::mutex _mutex;
    int64_t _frame = 0;
    double _time = 0;
    std::string _productName = "Fruit Crowd";
};

// Replaces {0}, {1}, ... with the arguments' text.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(int v);

}  // namespace fc
