#include "engine/analytics/EventQueue.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
    if (state.is_object() && state.value("done", nlohmann::json()).is_number_unsigned()) {
        _done = state["done"].get<uint64_t>();
        if (state.value("dropped", nlohmann::json()).is_number_unsigned()) _dropped = state["dropped"].get<uint64_t>();
    } else {
        // A state we cannot read sends everything again: the collector keeps one copy of each.
        Log::Main().Warning(
            Format("Analytics outbox: {0} is damaged; waiting events will be sent again", {StatePath()}));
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
        if (!event.is_object() || !event.value("seq", nlohmann::json()).is_number_unsigned()) {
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
