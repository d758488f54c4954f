#pragma once
// Transport over libcurl (desktop builds).
#include <atomic>

#include "engine/analytics/Transport.h"

namespace fc::analytics {

class CurlTransport : public Transport {
public:
    explicit CurlTransport(long timeoutSeconds = 10);
    PostResult Post(const std::string& url, const std::string& jsonBody) override;
    void Cancel() override { _cancel = true; }

private:
    long _timeout;
    std::atomic<bool> _cancel{false};
};

}  // namespace fc::analytics
