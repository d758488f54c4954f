#include "engine/analytics/Delivery.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/analytics/CurlTransport.h"
#include "engine/analytics/FetchTransport.h"
#include "engine/base/Log.h"

namespace fc::analytics {
namespace {

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// No answer, a timeout, too many requests or a server error: the batch waits for a later try.
bool WorthRetrying(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

std::string Delivery::CheckEndpoint(const std::string& url) {
    auto scheme = url.find("://");
    if (scheme == std::string::npos) return "not an http or https address";
    std::string kind = url.substr(0, scheme);
    size_t hostStart = scheme + 3;
    size_t hostEnd = url.find_first_of(":/?#", hostStart);
    if (hostEnd != std::string::npos && url[hostEnd] == ':' && url.compare(hostStart, 1, "[") == 0)
        hostEnd = url.find(']', hostStart) + 1;
    std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (host.empty() || host.find('@') != std::string::npos) return "no host, or a user name in the address";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127) return "spaces or control characters in the address";
    if (kind == "https") return "";
    // Players' events never cross a network in the clear.
    if (kind == "http") return IsLoopbackHost(host) ? "" : "plain http is only allowed to this machine; use https";
    return "not an http or https address";
}

Delivery::Delivery(EventQueue::Options queue, Options options, std::unique_ptr<Transport> transport)
    : _queue(std::move(queue)),
      _options(std::move(options)),
      _transport(std::move(transport)),
      _jitter(std::random_device{}()) {
    std::string why = _queue.Open();
    if (!why.empty()) Log::Main().Error("Analytics outbox: " + why + "; events wait in memory only");
    if (_options.thread) _thread = std::thread([this] { Run(); });
}

Delivery::~Delivery() {
    *_alive = false;
    if (!_thread.joinable()) return;
    {
        std::unique_lock lock(_wakeMutex);
        _closing = true;
        _wake.notify_all();
        // Events waiting and the collector reachable: give them a moment to leave. An offline
        // device does not wait; its events go with the next start.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(_options.flushOnClose);
        while (!_workerDone && _queue.Pending() > 0 && std::chrono::steady_clock::now() < until)
            _wake.wait_until(lock, until);
        _stop = true;
        _wake.notify_all();
    }
    _transport->Cancel();
    _thread.join();
}

std::string Delivery::Push(const std::string& service, nlohmann::json event) {
    std::string id = _queue.Push(service, std::move(event));
    if (!_options.thread && _transport->Async()) {
        Kick();
        return id;
    }
    std::lock_guard lock(_wakeMutex);
    _wake.notify_all();
    return id;
}

std::string Delivery::BatchBody(const EventQueue::Batch& batch) const {
    std::string body = "{\"install\":" + nlohmann::json(_queue.InstallId()).dump() + ",\"events\":[";
    for (size_t i = 0; i < batch.events.size(); ++i) {
        if (i) body += ',';
        body += batch.events[i];
    }
    return body + "]}";
}

int Delivery::SendOnce() {
    EventQueue::Batch batch = _queue.Peek(_options.batchSize);
    if (batch.lastSeq == 0) return 0;
    PostResult r = _transport->Post(_options.endpoint, BatchBody(batch));
    Settle(batch, r.status);
    return r.status;
}

bool Delivery::Settle(const EventQueue::Batch& batch, int status) {
    if (status >= 200 && status < 300) {
        _queue.Ack(batch.lastSeq);
        _sent += batch.events.size();
        return false;
    }
    if (WorthRetrying(status)) {
        ++_failures;
        return true;
    }
    // The collector will never take this batch; keeping it would block every later one.
    Log::Main().Warning(
        Format("Analytics upload: the collector refused a batch of {0} events with status {1}; "
               "they are dropped",
               {ToText(static_cast<int>(batch.events.size())), ToText(status)}));
    _queue.Ack(batch.lastSeq, true);
    return false;
}

double Delivery::NextBackoff(bool retry) {
    if (!retry) return _backoff = 0;
    _backoff = _backoff == 0 ? _options.minBackoff : std::min(_backoff * 2, _options.maxBackoff);
    std::uniform_real_distribution<double> jitter(_backoff / 2, _backoff);
    return jitter(_jitter);
}

void Delivery::Kick() {
    if (_inFlight || _backingOff) return;
    EventQueue::Batch batch = _queue.Peek(_options.batchSize);
    if (batch.lastSeq == 0) return;
    _inFlight = true;
    std::weak_ptr<bool> alive = _alive;
    _transport->PostAsync(_options.endpoint, BatchBody(batch), [this, alive, batch](PostResult r) {
        if (alive.expired()) return;
        _inFlight = false;
        double wait = NextBackoff(Settle(batch, r.status));
        if (wait <= 0) {
            Kick();
            return;
        }
        _backingOff = true;
        _transport->After(wait, [this, alive] {
            if (alive.expired()) return;
            _backingOff = false;
            Kick();
        });
    });
}

void Delivery::Run() {
    auto next = std::chrono::steady_clock::now();
    std::unique_lock lock(_wakeMutex);
    while (!_stop) {
        bool waiting = _queue.Pending() > 0;
        bool due = std::chrono::steady_clock::now() >= next;
        if (_closing && (!waiting || !due)) break;  // nothing to flush, or offline: the next start sends
        if (!waiting || !due) {
            if (!waiting)
                _wake.wait(lock);
            else
                _wake.wait_until(lock, next);
            continue;
        }
        lock.unlock();
        int status = SendOnce();
        double wait = NextBackoff(WorthRetrying(status));
        if (wait > 0)
            next = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait));
        lock.lock();
    }
    _workerDone = true;
    _wake.notify_all();  // a closing game waits on this
}

std::shared_ptr<Delivery> Delivery::For(const AnalyticsSettings& settings) {
    if (!settings.enabled || settings.uploadEndpoint.empty()) return nullptr;
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Delivery>> shared;
    std::lock_guard lock(mutex);
    std::string folder = settings.FolderOrDefault();
    if (auto existing = shared[folder].lock()) return existing;
    std::string why = CheckEndpoint(settings.uploadEndpoint);
    if (!why.empty()) {
        Log::Main().Warning(Format("Analytics upload is off: the endpoint \"{0}\" is not usable ({1})",
                                   {settings.uploadEndpoint, why}));
        return nullptr;
    }
    EventQueue::Options q;
    q.folder = folder;
    q.cap = settings.uploadQueueCap;
    Options o;
    o.endpoint = settings.uploadEndpoint;
    o.batchSize = settings.uploadBatchSize;
#ifdef __EMSCRIPTEN__
    o.thread = false;  // the page has one thread: the fetch answers through its event loop
    auto d = std::make_shared<Delivery>(q, o, std::make_unique<FetchTransport>());
    d->Kick();  // what waited since the last visit goes out now
#else
    auto d = std::make_shared<Delivery>(q, o, std::make_unique<CurlTransport>());
#endif
    shared[folder] = d;
    return d;
}

}  // namespace fc::analytics
