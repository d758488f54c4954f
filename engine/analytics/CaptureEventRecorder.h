#pragma once
// Keeps every recorded line in memory, for tests.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/analytics/EventRecorder.h"

namespace fc::analytics {

class CaptureEventRecorder : public EventRecorder {
public:
    void Record(const nlohmann::json& line) override { lines.push_back(line); }
    std::vector<nlohmann::json> lines;
};

}  // namespace fc::analytics
