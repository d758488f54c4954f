#pragma once
// Records a run as it is played, in the window, on the page or headless: the input that reached
// the game each frame, as an input script of the usual format, with what a replay needs to start
// the same (seed, level, frame time, screen, saved preferences) and to tell whether it went the
// same (the game's version, a fingerprint of the content, the game events with their frames and
// a hash of the game's state, object by object, after every second).
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"

namespace fc {
class World;
}

namespace fc::app {

// How the run begins, as a replay must set it up.
struct RunStart {
    std::string version;
    uint64_t seed = 1;
    int startAt = 0;  // --level, 0 for the saved one
    float dt = 1.0f / 60.0f;
    Vec2 screen{1280, 720};
    nlohmann::json prefs = nlohmann::json::object();  // the saved-preferences file at the start
    std::filesystem::path content;
};

class RunRecorder {
public:
    // Records from the next frame of `world`. Make it after whatever feeds the world's input at
    // the start of a frame (an input script, the autopilot), so it sees what they set; their
    // clicks, which reach the buttons past the pointers, are kept as clicks.
    RunRecorder(World& world, const RunStart& start);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Also writes the recording to `path` every `everySeconds` of the run (so a crash or a closed
    // tab keeps most of it); 0 only when asked.
    void SaveEvery(const std::string& path, int everySeconds);
    nlohmann::json ToJson() const;
    // The recording as written: one event a line.
    std::string Text() const;
    // Written whole or not at all (a temporary file renamed); false with `error`.
    bool Write(const std::string& path, std::string& error) const;

private:
    void FrameBegun();
    void FrameEnded();
    void Add(nlohmann::json event);

    World& _world;
    bool _takingClicks = true;  // from the end of a frame to this frame's reading of the input
    nlohmann::json _header;
    nlohmann::json _events = nlohmann::json::array();
    nlohmann::json _gameEvents = nlohmann::json::array();
    nlohmann::json _hashes = nlohmann::json::array();
    std::set<int> _held;
    std::map<std::string, float> _axes;
    Vec2 _screen;
    float _timeScale = 1;
    int _nextSecond = 1;
    std::string _savePath;
    int _saveEvery = 0;
    uint64_t _begun = 0, _ended = 0, _clicks = 0;
    std::vector<uint64_t> _eventTokens;
};

// The recorded part of a state hash: the whole one and 8 hex digits per object, in order.
nlohmann::json HashEntry(World& world, int second);

}  // namespace fc::app
