/*
 * Stamps each log line with the frame and time last set and hands it to a list of sinks, which
 * print it, append it to a file or keep it in memory. A mutex guards the list, but the sinks
 * themselves run outside the lock. The console and file sinks share the colour tag parsing, and
 * Format and ToText help to build the text of a line.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

namespace fc {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

Log& Log::Main() {
    static Log log;
    return log;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry e{_frame, _time, level, std::string(text)};
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        // Copying the list lets a sink log or change the sinks from its own Write without a
        // deadlock, and the shared pointers keep a sink alive if it is removed meanwhile.
        std::lock_guard lock(_mutex);
        sinks = _sinks;
    }
    for (auto& s : sinks) s->Write(e);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(_mutex);
    _sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(_mutex);
    // Takes out every equal entry, so a sink that was added twice is gone after one call.
    _sinks.erase(std::remove(_sinks.begin(), _sinks.end(), sink), _sinks.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(_mutex);
    _sinks.clear();
}

std::vector<std::shared_ptr<LogSink>> Log::ReplaceSinks(std::vector<std::shared_ptr<LogSink>> sinks) {
    std::lock_guard lock(_mutex);
    // After the swap the parameter holds the former list, which is what gets returned.
    _sinks.swap(sinks);
    return sinks;
}

ConsoleLogSink::ConsoleLogSink(bool colour) : _colour(colour) {}

bool ConsoleLogSink::StderrShowsColour() {
    const char* term = std::getenv("TERM");
    const char* noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    return ::isatty(2) != 0 && term && *term && std::string_view(term) != "dumb" && !(noColour && *noColour);
}

// Reads a colour tag at `i`, which must not lie past the end of `s`. The outputs are set only when
// it returns true. "<color=#FF8000FF>" gives 255, 128, 0: digits after the sixth are ignored, and
// `end` is just past the '>'.
static bool ParseColorTag(std::string_view s, size_t i, size_t& end, int& r, int& g, int& b) {
    constexpr std::string_view open = "<color=#";
    if (s.compare(i, open.size(), open) != 0) return false;
    size_t close = s.find('>', i);
    if (close == std::string_view::npos) return false;
    std::string hex(s.substr(i + open.size(), close - i - open.size()));
    if (hex.size() < 6) return false;
    unsigned v = 0;
    if (std::sscanf(hex.substr(0, 6).c_str(), "%x", &v) != 1) return false;
    r = (v >> 16) & 0xFF;
    g = (v >> 8) & 0xFF;
    b = v & 0xFF;
    end = close + 1;
    return true;
}

std::string ConsoleLogSink::ToTerminal(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t end;
        int r, g, b;
        if (ParseColorTag(s, i, end, r, g, b)) {
            out += "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
            i = end;
        } else if (s.compare(i, 8, "</color>") == 0) {
            out += "\x1b[0m";
            i += 8;
        } else {
            // Anything that is not a recognised tag is copied as it stands, one character at a
            // time.
            out += s[i++];
        }
    }
    return out;
}

std::string ConsoleLogSink::StripTags(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t end;
        int r, g, b;
        if (ParseColorTag(s, i, end, r, g, b)) {
            i = end;
        } else if (s.compare(i, 8, "</color>") == 0) {
            i += 8;
        } else {
            out += s[i++];
        }
    }
    return out;
}

void ConsoleLogSink::Write(const LogEntry& e) {
    const char* prefix = e.level == LogLevel::Error ? "error: " : (e.level == LogLevel::Warning ? "warning: " : "");
    std::string text = _colour ? ToTerminal(e.text) : StripTags(e.text);
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

FileLogSink::FileLogSink(const std::string& path) {
    // Cleared first so that an error left by an earlier call is not given as the reason.
    errno = 0;
    _out.open(path, std::ios::app);
    if (!_out.is_open()) _openError = errno ? std::strerror(errno) : "it cannot be opened";
}

void FileLogSink::Write(const LogEntry& e) {
    if (!_out) return;
    _out << e.frame << '\t' << e.time << '\t' << LogLevelName(e.level) << '\t' << ConsoleLogSink::StripTags(e.text)
         << '\n';
    // Flushed after each line so that lines already written are not lost in the stream's buffer if
    // the program crashes.
    _out.flush();
}

bool CaptureLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching entries, not occurrences: a text found twice in one entry adds one.
int CaptureLogSink::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; }));
}

// "{1}-{0}" with "a" and "b" gives "b-a". A number without an argument yields nothing, and braces
// around anything but digits are copied. Inserted text is not scanned again, so braces in an
// argument stay.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view num = pattern.substr(i + 1, close - i - 1);
                bool digits =
                    num.size() <= 9 && std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (digits) {
                    size_t idx = 0;
                    for (char c : num) idx = idx * 10 + static_cast<size_t>(c - '0');
                    if (idx < args.size()) out += *(args.begin() + idx);
                    // The loop's own increment then steps past the closing brace.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string ToText(float v) { return ToText(static_cast<double>(v)); }
std::string ToText(double v) {
    std::ostringstream s;
    // The stream's default of six significant digits applies: 1234567 becomes "1.23457e+06".
    s << v;
    return s.str();
}
std::string ToText(int v) { return std::to_string(v); }

}  // namespace fc
