#pragma once
// Transport over the browser's fetch (the phone build). The page has one thread, so a request
// never blocks: it answers through the page's event loop, and the backoff waits on its timers.
#include "engine/analytics/Transport.h"

namespace fc::analytics {

class FetchTransport : public Transport {
public:
    explicit FetchTransport(double timeoutSeconds = 15) : _timeout(timeoutSeconds) {}
    PostResult Post(const std::string& url, const std::string& jsonBody) override;  // never waits: no answer
    bool Async() const override { return true; }
    void PostAsync(const std::string& url, const std::string& jsonBody, std::function<void(PostResult)> done) override;
    void After(double seconds, std::function<void()> fn) override;

private:
    double _timeout;
};

}  // namespace fc::analytics
