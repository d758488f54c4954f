#pragma once
// Where an analytics layer puts what it receives: one JSON object per event.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/analytics/AnalyticsSettings.h"

namespace fc::analytics {

class EventRecorder {
public:
    virtual ~EventRecorder() = default;
    virtual void Record(const nlohmann::json& line) = 0;

    // {"time": UTC time stamp, "event": event, ...fields}
    static nlohmann::json Stamped(const std::string& event, const nlohmann::json& fields);

    // What a layer records to: `given` if any, else the file `fileName` in the settings' folder;
    // nothing when recording is off.
    static std::shared_ptr<EventRecorder> For(const AnalyticsSettings& settings, const std::string& fileName,
                                              std::shared_ptr<EventRecorder> given);
};

}  // namespace fc::analytics
