#include "engine/analytics/EventQueue.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"

namespace fc::analytics {
namespace {

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string NewInstallId() {
    std::random_device rd;
    char buf[33];
    for (int i = 0; i < 4; ++i) std::snprintf(buf + i * 8, 9, "%08x", static_cast<unsigned>(rd()));
    return buf;
}

// The collector keeps sequence numbers as signed 64-bit integers. A counter this close to the end
// cannot be a device's own count: such a file was damaged or edited, and counting on from it
// would wrap or leave the collector's range.
constexpr uint64_t kMaxSeq = 0x7FFFFFFFFFFFFFFFull;
constexpr uint64_t kHeadroom = uint64_t{1} << 32;
bool CounterInRange(uint64_t n) { return n <= kMaxSeq - kHeadroom; }

bool IsInstallId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

EventQueue::EventQueue(Options options) : _options(std::move(options)) {
    if (_options.cap == 0) _options.cap = 1;
}

EventQueue::~EventQueue() {
    if (_fd >= 0) ::close(_fd);
}

std::string EventQueue::Open() {
    std::error_code ec;
    std::filesystem::create_directories(_options.folder, ec);
    if (ec) {
        _installId = NewInstallId();
        return "cannot make the folder " + _options.folder + " (" + ec.message() + ")";
    }
    // Temporary files of state and install-id writes that a kill cut short are never data.
    for (const std::string& stale : RemoveStaleTemporaries(_options.folder, false, {"outbox.state", "install-id"}))
        Log::Main().Info("Analytics outbox: removed " + stale + ", left by a write that was cut short");
    std::string why = LoadInstallId();
    if (why.empty()) why = LoadState();
    if (why.empty()) why = LoadOutbox();
    if (!why.empty()) return why;
    _fd = ::open(OutboxPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (_fd < 0) return OutboxPath() + ": " + std::strerror(errno);
    _persistent = true;
    std::lock_guard lock(_mutex);
    DropOverCap();
    return "";
}

std::string EventQueue::LoadInstallId() {
    std::string path = _options.folder + "/install-id", text;
    std::string why = ReadWholeFile(path, text);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (why.empty() && IsInstallId(text)) {
        _installId = text;
        return "";
    }
    if (!why.empty() && why != "missing") {
        _installId = NewInstallId();
        return path + ": " + why;
    }
    _installId = NewInstallId();
    std::string failed = WriteFileAtomically(path, _installId + "\n");
    return failed.empty() ? "" : path + ": " + failed;
}

std::string EventQueue::LoadState() {
    std::string text;
    std::string why = ReadWholeFile(StatePath(), text);
    if (why == "missing") return "";
    if (!why.empty()) return StatePath() + ": " + why;
    auto state = nlohmann::json::parse(text, nullptr, false);
    const auto counter = [&](const char* key) {
        auto v = state.is_object() ? state.value(key, nlohmann::json()) : nlohmann::json();
        return v.is_number_unsigned() ? std::optional<uint64_t>(v.get<uint64_t>()) : std::nullopt;
    };
    const auto done = counter("done"), dropped = counter("dropped");
    if (done && CounterInRange(*done) && (!dropped || CounterInRange(*dropped))) {
        _done = *done;
        _dropped = dropped.value_or(0);
    } else {
        // A state we cannot trust sends everything waiting again (the collector keeps one copy of
        // each), and new events go out under a new install id: numbering on from an unknown point
        // could reuse an id the collector already holds and have the event dropped as a copy.
        const bool outOfRange = done && (!CounterInRange(*done) || (dropped && !CounterInRange(*dropped)));
        Log::Main().Warning(
            Format("Analytics outbox: {0} {1}; waiting events will be sent again and new ones under a new install id",
                   {StatePath(), outOfRange ? "holds a counter out of range" : "is damaged"}));
        _installId = NewInstallId();
        if (std::string failed = WriteFileAtomically(_options.folder + "/install-id", _installId + "\n");
            !failed.empty())
            return _options.folder + "/install-id: " + failed;
    }
    _stateWritten = _done;
    _lastSeq = _done;
    return "";
}

std::string EventQueue::LoadOutbox() {
    std::string text;
    std::string why = ReadWholeFile(OutboxPath(), text);
    if (why == "missing") return "";
    if (!why.empty()) return OutboxPath() + ": " + why;
    size_t complete = text.rfind('\n');
    complete = complete == std::string::npos ? 0 : complete + 1;
    if (complete < text.size()) {
        // The last line was cut by a kill mid-write: drop it so the next line starts clean.
        if (::truncate(OutboxPath().c_str(), static_cast<off_t>(complete)) != 0)
            return OutboxPath() + ": " + std::strerror(errno);
    }
    size_t start = 0, damaged = 0;
    while (start < complete) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        start = end + 1;
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || !event.value("seq", nlohmann::json()).is_number_unsigned() ||
            event["seq"].get<uint64_t>() == 0 || !CounterInRange(event["seq"].get<uint64_t>())) {
            ++damaged;
            continue;
        }
        uint64_t seq = event["seq"].get<uint64_t>();
        if (seq > _lastSeq) _lastSeq = seq;
        if (seq <= _done) {
            ++_sentLinesInFile;
            continue;
        }
        if (!_pending.empty() && seq <= _pending.back().seq) {
            ++damaged;
            continue;
        }
        _pending.push_back({seq, std::move(line)});
    }
    if (damaged)
        Log::Main().Warning(Format("Analytics outbox: {0} damaged lines in {1} were skipped",
                                   {ToText(static_cast<int>(damaged)), OutboxPath()}));
    return "";
}

bool EventQueue::AppendLine(const std::string& text) {
    if (!_persistent) return true;
    if (WriteAll(_fd, text + "\n")) return true;
    Log::Main().Error(Format("Analytics outbox: {0} could not be written ({1}); events wait in memory only",
                             {OutboxPath(), std::strerror(errno)}));
    _persistent = false;
    return false;
}

std::string EventQueue::Push(const std::string& service, nlohmann::json event) {
    if (!event.is_object()) event = nlohmann::json{{"value", std::move(event)}};
    std::lock_guard lock(_mutex);
    if (_lastSeq >= kMaxSeq) {
        // Unreachable from a device's own count (see kHeadroom); never a wrapped number.
        ++_dropped;
        return "";
    }
    uint64_t seq = ++_lastSeq;
    std::string id = _installId + "-" + std::to_string(seq);
    event["id"] = id;
    event["seq"] = seq;
    event["service"] = service;
    std::string text = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AppendLine(text);
    _pending.push_back({seq, std::move(text)});
    DropOverCap();
    return id;
}

void EventQueue::DropOverCap() {
    if (_pending.size() <= _options.cap) return;
    // Drop a tenth more than needed, so a full queue does not drop on every event.
    size_t drop = _pending.size() - _options.cap + _options.cap / 10;
    if (drop > _pending.size()) drop = _pending.size();
    _done = _pending[drop - 1].seq;
    _dropped += drop;
    _sentLinesInFile += drop;
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(drop));
}

EventQueue::Batch EventQueue::Peek(size_t max) const {
    std::lock_guard lock(_mutex);
    Batch b;
    for (size_t i = 0; i < _pending.size() && i < max; ++i) {
        b.events.push_back(_pending[i].text);
        b.lastSeq = _pending[i].seq;
    }
    return b;
}

void EventQueue::Ack(uint64_t lastSeq, bool refused) {
    uint64_t done, dropped;
    {
        std::lock_guard lock(_mutex);
        while (!_pending.empty() && _pending.front().seq <= lastSeq) {
            _pending.pop_front();
            ++_sentLinesInFile;
            if (refused) ++_dropped;
        }
        if (lastSeq > _done) _done = lastSeq;
        done = _done;
        dropped = _dropped;
    }
    WriteState(done, dropped);
    CompactIfDue();
}

void EventQueue::WriteState(uint64_t done, uint64_t dropped) {
    if (!_persistent) return;
    std::lock_guard lock(_stateMutex);
    if (done <= _stateWritten) return;
    nlohmann::json state = {{"done", done}, {"dropped", dropped}};
    std::string why = WriteFileAtomically(StatePath(), state.dump() + "\n");
    if (why.empty())
        _stateWritten = done;
    else
        Log::Main().Error(Format("Analytics outbox: {0} could not be written ({1})", {StatePath(), why}));
}

void EventQueue::CompactIfDue() {
    std::vector<Entry> snapshot;
    {
        std::lock_guard lock(_mutex);
        if (!_persistent || _sentLinesInFile < _options.compactAfter) return;
        snapshot.assign(_pending.begin(), _pending.end());
    }
    // The slow part (writing and flushing the new outbox) runs without holding up new events.
    std::string tmp = OutboxPath() + ".compact";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::string text;
    for (const auto& e : snapshot) text += e.text + "\n";
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    uint64_t through = snapshot.empty() ? 0 : snapshot.back().seq;
    std::lock_guard lock(_mutex);
    if (ok) {
        // Events that arrived meanwhile go into the new file too, then it replaces the old one.
        std::string later;
        for (const auto& e : _pending)
            if (e.seq > through) later += e.text + "\n";
        ok = WriteAll(fd, later) && ::rename(tmp.c_str(), OutboxPath().c_str()) == 0;
    }
    if (!ok) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return;
    }
    ::close(_fd);
    _fd = fd;  // still open for writing at the end of the renamed file
    ::lseek(_fd, 0, SEEK_END);
    _sentLinesInFile = 0;
}

size_t EventQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

uint64_t EventQueue::Dropped() const {
    std::lock_guard lock(_mutex);
    return _dropped;
}

}  // namespace fc::analytics
