#pragma once
// Plays a level as a good player would: presses play, reads the course ahead along the track
// (which gate of a pair gives more fruit, which half an obstacle or a pool of water takes, where
// the pickups, ramps and jump pads are) and steers the crowd there with the "Horizontal" axis.
// It also keeps what a run of a level ends with, for the report.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "game/core/CourseElement.h"

namespace fc {
class World;
class Component;
class SceneObject;
}  // namespace fc

namespace fc::app {

class Autopilot {
public:
    // `skill` 1 plays as well as it can; below it the line wanders and reactions come late,
    // decided by `seed`.
    explicit Autopilot(World& world, float skill = 1, uint64_t seed = 1);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // True once the level has ended and its finale had time to play out.
    bool Done() const;
    // What the run ended with: the level, completed or failed, the crowd, its weight, the
    // juice colour or the scale's grade.
    nlohmann::json Result() const;

    // One course element as the autopilot sees it: where it stands along the track and across.
    struct Element {
        enum Kind { Pickup, Gate, Obstacle, Ramp, JumpPad, Water, Stranger } kind;
        Ref<Component> component;
        float along = 0, across = 0;
        const Level::Course::ElementDeclaration* declared = nullptr;  // what it is, as it says itself
    };

private:
    void Frame();
    void Survey();
    // `speed` (metres a second along the track) says when the crowd reaches what lies ahead.
    float DesiredX(float along, float current, float speed);
    void OnCompleted();
    void OnFailed();

    World& _world;
    uint64_t _frameToken = 0;
    std::vector<uint64_t> _eventTokens;
    Ref<Component> _track;  // the track handler the survey was made for
    std::vector<Element> _elements;
    bool _loaded = false, _pressed = false;
    std::optional<double> _endedAt;
    bool _completed = false, _failed = false;
    int _crowd = 0;
    float _weight = 0;
    nlohmann::json _kinds = nlohmann::json::object();
    std::string _scene;
    float _lastDesired = 0;
    float Wander(float dt);
    float _skill = 1;
    std::mt19937 _rng;
    float _wander = 0, _wanderTarget = 0, _wanderLeft = 0;
};

}  // namespace fc::app
