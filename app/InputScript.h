#pragma once
// The headless runner's scripted input: timed axis values, key holds, pointer events, clicks on
// named objects, and probes of field values.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Callbacks.h"
#include "engine/input/KeyCode.h"
#include "game/flow/EventManager.h"

namespace fc {
class World;
}

namespace fc::app {

struct ScriptEvent {
    enum Kind { Axis, Key, Click, Pointer, TimeScale, Screen } kind = Axis;
    double at = 0;     // unscaled seconds since start
    std::string name;  // axis name, or object path for clicks
    float value = 0;   // axis value, or the time scale
    KeyCode key = KeyCode::None;
    bool held = false;
    int pointerKind = 0;  // 0 down, 1 move, 2 up
    float x = 0, y = 0;   // a pointer's place, or the screen's width and height in pixels
    int id = 0;
};

struct Probe {
    double at = 0;
    std::string object;     // "Scene:Root/Child" or "Root/Child"; empty for the world's own
    std::string component;  // type name; empty for the object's own fields and its transform
    std::string field;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // sorted by time
    std::vector<Probe> probes;        // sorted by time
    // A recorded run's own part (see app/RunRecording.h), as it was read; null for a script.
    std::shared_ptr<const nlohmann::json> recording;
};

// Reads a script file; nullopt with `error` naming the file and the place. No path, no events.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);
std::optional<KeyCode> KeyFromName(const std::string& name);

// Applies every event due at `now`, advancing `next`.
void ApplyDueEvents(World& world, const InputScript& script, size_t& next, double now);
// Applies the script's events at the start of each frame of `world` (at the frame's start time),
// so that a click raises its events with the frame's own number. Returns the subscription.
uint64_t FeedScriptEachFrame(World& world, const InputScript& script, size_t& next);
// The probed value as JSON (null with a reason when it cannot be read).
nlohmann::json ReadProbe(World& world, const Probe& probe, std::string& problem);

// What a probe of the world, the headless report and the page's hooks show alike: the scenes
// loaded now, the persistent ones left out; the saved-preferences file at `path` as it is on
// disk ({} when it is missing or not JSON).
nlohmann::json LoadedSceneNames(const World& world);
nlohmann::json ReadPrefsFile(const std::filesystem::path& path);

// The game's events by the names the headless report and the page give them.
struct NamedGameEvent {
    EventManager::EventType type;
    const char* name;
    // Its list in a world (a run's own).
    Callbacks<>& List(World& world) const { return EventManager::Action(type, world); }
};
std::span<const NamedGameEvent> GameEvents();

}  // namespace fc::app
