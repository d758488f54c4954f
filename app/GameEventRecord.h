#pragma once
// The game events of a headless run as the report lists them: name, frame and time. A run
// without a report keeps none, so a long run's memory does not grow with its level swaps.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/World.h"

namespace fc::app {

class GameEventRecord {
public:
    GameEventRecord(World& world, bool keep);
    ~GameEventRecord();
    GameEventRecord(const GameEventRecord&) = delete;
    GameEventRecord& operator=(const GameEventRecord&) = delete;

    const nlohmann::json& Events() const { return _events; }

private:
    World& _world;
    nlohmann::json _events = nlohmann::json::array();
    std::vector<uint64_t> _tokens;
};

}  // namespace fc::app
