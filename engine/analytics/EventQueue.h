#pragma once
// The device's outbox of analytics events waiting to reach the studio's collector.
//
// Two files in the recording folder keep it across restarts and crashes:
//   outbox.jsonl  one event per line, appended with a single write (a kill cuts at most the line
//                 being written, which the next start drops);
//   outbox.state  {"done": last sequence number sent or dropped, "dropped": count}, replaced
//                 atomically, so it is always the old or the new state, never neither.
// An event is sent again only when a kill lands between its acceptance and the state write; the
// collector keeps one copy per event id. Past the size cap the oldest events are dropped, and
// counted. Safe to use from the frame thread and the delivery thread at once.
#include <cstdint>
#include <deque>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace fc::analytics {

class EventQueue {
public:
    struct Options {
        std::string folder;
        size_t cap = 5000;          // events kept waiting at most
        size_t compactAfter = 500;  // sent lines left in the outbox before it is rewritten
    };
    struct Batch {
        std::vector<std::string> events;  // JSON texts, oldest first
        uint64_t lastSeq = 0;             // 0: nothing waiting
    };

    explicit EventQueue(Options options);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Reads what an earlier run left. "" on success, else a reason (the queue then keeps events in
    // memory only, and the files are left as they are).
    std::string Open();

    // Adds `event` with its id ("{install}-{seq}") and service name; returns the id.
    std::string Push(const std::string& service, nlohmann::json event);
    // Up to `max` of the oldest waiting events.
    Batch Peek(size_t max) const;
    // Everything up to `lastSeq` has been delivered (or refused for good, when `refused`).
    void Ack(uint64_t lastSeq, bool refused = false);

    size_t Pending() const;
    uint64_t Dropped() const;
    const std::string& InstallId() const { return _installId; }
    std::string OutboxPath() const { return _options.folder + "/outbox.jsonl"; }
    std::string StatePath() const { return _options.folder + "/outbox.state"; }

private:
    struct Entry {
        uint64_t seq;
        std::string text;
    };
    std::string LoadInstallId();
    std::string LoadState();
    std::string LoadOutbox();
    bool AppendLine(const std::string& text);  // under _mutex
    void DropOverCap();                        // under _mutex
    void WriteState(uint64_t done, uint64_t dropped);
    void CompactIfDue();

    Options _options;
    std::string _installId;
    mutable std::mutex _mutex;
    std::mutex _stateMutex;  // one state write at a time, outside _mutex
    std::deque<Entry> _pending;
    uint64_t _lastSeq = 0;
    uint64_t _done = 0;
    uint64_t _dropped = 0;
    uint64_t _stateWritten = 0;  // the `done` the state file holds
    size_t _sentLinesInFile = 0;
    int _fd = -1;
    bool _persistent = false;
};

}  // namespace fc::analytics
