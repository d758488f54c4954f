#pragma once
// How a batch of analytics events leaves the device: one HTTP POST of a JSON body.
#include <functional>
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

    // A transport that cannot block (the browser's fetch on the page's only thread) answers
    // later instead: PostAsync returns at once and calls `done` from the page's event loop, and
    // After runs `fn` from there once `seconds` have passed (the backoff's timer).
    virtual bool Async() const { return false; }
    virtual void PostAsync(const std::string& url, const std::string& jsonBody, std::function<void(PostResult)> done) {
        done(Post(url, jsonBody));
    }
    virtual void After(double seconds, std::function<void()> fn) {
        (void)seconds;
        fn();
    }
};

}  // namespace fc::analytics
