#pragma once
// How a batch of analytics events leaves the device: one HTTP POST of a JSON body.
#include <string>

namespace fc::analytics {

struct PostResult {
    int status = 0;  // HTTP status; 0 when no answer came (offline, refused, timed out)
    std::string error;
};

class Transport {
public:
    virtual ~Transport() = default;
    // Blocks until answered or timed out; called from the delivery thread only.
    virtual PostResult Post(const std::string& url, const std::string& jsonBody) = 0;
    // Asks a Post in progress to give up soon (the game is closing).
    virtual void Cancel() {}
};

}  // namespace fc::analytics
