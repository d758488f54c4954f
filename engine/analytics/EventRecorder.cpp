#include "engine/analytics/EventRecorder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/analytics/Delivery.h"
#include "engine/analytics/JsonLinesFileRecorder.h"

namespace fc::analytics {
namespace {
std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}
// Keeps the local recording and also queues each line for the studio's collector.
class DeliveringRecorder : public EventRecorder {
public:
    DeliveringRecorder(std::shared_ptr<EventRecorder> local, std::shared_ptr<Delivery> delivery, std::string service)
        : _local(std::move(local)), _delivery(std::move(delivery)), _service(std::move(service)) {}
    void Record(const nlohmann::json& line) override {
        if (_local) _local->Record(line);
        _delivery->Push(_service, line);
    }

private:
    std::shared_ptr<EventRecorder> _local;
    std::shared_ptr<Delivery> _delivery;
    std::string _service;
};

std::string ServiceOf(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}
}  // namespace

nlohmann::json EventRecorder::Stamped(const std::string& event, const nlohmann::json& fields) {
    nlohmann::json line = {{"time", UtcNow()}, {"event", event}};
    if (fields.is_object()) line.update(fields);
    return line;
}

std::shared_ptr<EventRecorder> EventRecorder::For(const AnalyticsSettings& settings, const std::string& fileName,
                                                  std::shared_ptr<EventRecorder> given) {
    if (!settings.enabled) return nullptr;
    std::shared_ptr<EventRecorder> local =
        given ? given : std::make_shared<JsonLinesFileRecorder>(settings.FolderOrDefault() + "/" + fileName);
    if (auto delivery = Delivery::For(settings))
        return std::make_shared<DeliveringRecorder>(std::move(local), std::move(delivery), ServiceOf(fileName));
    return local;
}

}  // namespace fc::analytics
