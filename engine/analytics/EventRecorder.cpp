#include "engine/analytics/EventRecorder.h"

#include <chrono>
#include <cstdio>
#include <ctime>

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
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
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
    if (given) return given;
    return std::make_shared<JsonLinesFileRecorder>(settings.FolderOrDefault() + "/" + fileName);
}

}  // namespace fc::analytics
