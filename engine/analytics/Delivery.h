#pragma once
// Sends the outbox to the studio's collector in batches, off the frame thread.
//
// Pushing an event appends it to the outbox and wakes the delivery thread; nothing in the game's
// frame waits for the network. A batch the collector accepts (2xx) leaves the outbox. No answer,
// a timeout, 408, 429 or a server error keep it waiting and the next try comes after a backoff
// that doubles from `minBackoff` to `maxBackoff` seconds (with jitter). Any other refusal (a
// batch the collector will never take) drops the batch with a warning, counted as dropped.
// Over a transport that cannot block (the browser's fetch) there is no thread: a push starts a
// request when none is out, each answer starts the next, and the backoff waits on the
// transport's timer.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/EventQueue.h"
#include "engine/analytics/Transport.h"

namespace fc::analytics {

class Delivery {
public:
    struct Options {
        std::string endpoint;
        size_t batchSize = 50;
        double minBackoff = 1.0;
        double maxBackoff = 60.0;
        double flushOnClose = 1.0;  // seconds a closing game waits for waiting events, when online
        bool thread = true;         // false: only SendOnce sends (tests), or the async transport
    };

    Delivery(EventQueue::Options queue, Options options, std::unique_ptr<Transport> transport);
    ~Delivery();
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    // The shared delivery for these settings (one outbox per recording folder), or null when
    // uploading is off or the endpoint is not acceptable (logged once).
    static std::shared_ptr<Delivery> For(const AnalyticsSettings& settings);
    // "" when `url` may receive events: https anywhere, plain http only to this machine.
    static std::string CheckEndpoint(const std::string& url);

    std::string Push(const std::string& service, nlohmann::json event);
    // One batch now, on the calling thread: the HTTP status (0 when there was no answer or nothing
    // to send).
    int SendOnce();

    EventQueue& Queue() { return _queue; }
    bool InFlight() const { return _inFlight; }
    uint64_t Sent() const { return _sent; }
    uint64_t Failures() const { return _failures; }

private:
    void Run();
    std::string BatchBody(const EventQueue::Batch& batch) const;
    // Acks or keeps the batch by its answer; true when it should be tried again later.
    bool Settle(const EventQueue::Batch& batch, int status);
    double NextBackoff(bool retry);
    void Kick();  // async transport: start the next request unless one is out or a backoff waits

    double _backoff = 0;
    bool _inFlight = false;
    bool _backingOff = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // async answers after the end see false

    EventQueue _queue;
    Options _options;
    std::unique_ptr<Transport> _transport;
    std::atomic<uint64_t> _sent{0};
    std::atomic<uint64_t> _failures{0};
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    bool _stop = false;
    bool _closing = false;
    bool _workerDone = false;
    std::mt19937 _jitter;
    std::thread _thread;
};

}  // namespace fc::analytics
