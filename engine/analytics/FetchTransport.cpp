#include "engine/analytics/FetchTransport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace fc::analytics {
namespace {

// What a request needs until its answer: the body fetch reads from, and whom to tell.
struct Request {
    std::string body;
    std::function<void(PostResult)> done;
};

void Answered(emscripten_fetch_t* fetch) {
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    PostResult r;
    r.status = fetch->status;  // 0 when the page got no answer (offline, refused, blocked)
    if (r.status == 0) r.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    emscripten_fetch_close(fetch);
    if (request->done) request->done(r);
}

void TimerFired(void* data) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(data));
    (*fn)();
}

}  // namespace

PostResult FetchTransport::Post(const std::string&, const std::string&) {
    return {0, "the page cannot wait for an answer"};
}

void FetchTransport::PostAsync(const std::string& url, const std::string& jsonBody,
                               std::function<void(PostResult)> done) {
    auto* request = new Request{jsonBody, std::move(done)};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    static const char* headers[] = {"Content-Type", "application/json", nullptr};
    attr.requestHeaders = headers;
    attr.requestData = request->body.data();
    attr.requestDataSize = request->body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(_timeout * 1000);
    attr.userData = request;
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    emscripten_fetch(&attr, url.c_str());
}

void FetchTransport::After(double seconds, std::function<void()> fn) {
    emscripten_set_timeout(TimerFired, seconds * 1000, new std::function<void()>(std::move(fn)));
}

}  // namespace fc::analytics
#endif
