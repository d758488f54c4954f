#pragma once
// Playing a recorded run back: the run starts as the recording did (seed, level, frame time,
// screen, saved preferences), and after every recorded second its state is compared with the
// recorded one. A recording made by another version or on other content says so in one line
// before the run; the first second whose state differs is named with the first object that
// differs, once, in the log (and so in the report).
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"

namespace fc {
class World;
}

namespace fc::app {

// A recording's start written into the options, before the game is made: its seed, level, frame
// time, screen, saved preferences and, without --frames, its length. False with `error` when
// the recording's part cannot be used.
bool TakeRecordedStart(const nlohmann::json& recording, Options& options, std::string& error);

class ReplayCheck {
public:
    ReplayCheck(World& world, const nlohmann::json& recording, const std::filesystem::path& content,
                const std::string& version);
    ~ReplayCheck();
    ReplayCheck(const ReplayCheck&) = delete;
    ReplayCheck& operator=(const ReplayCheck&) = delete;

    // The one line about another version or other content; empty when both are the same.
    const std::string& Provenance() const { return _provenance; }
    bool Departed() const { return !_difference.is_null(); }
    // For the report: seconds compared, whether all were the same, the first difference.
    nlohmann::json Result() const;

private:
    void FrameEnded();

    World& _world;
    nlohmann::json _hashes;
    size_t _next = 0;
    int _compared = 0;
    std::string _provenance;
    nlohmann::json _difference;
    uint64_t _ended = 0;
};

}  // namespace fc::app
