#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/data/FieldPicking.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineComponent.h"
#include "engine/ui/Button.h"
#include "game/course/Ramp.h"
#include "game/crowd/GroupController.h"
#include "game/crowd/GroupManager.h"
#include "game/crowd/GroupMember.h"
#include "game/crowd/SplineTrackPlayerMover.h"
#include "game/finale/Blender.h"
#include "game/finale/WeighingScale.h"
#include "game/flow/EventManager.h"
#include "game/flow/LevelManager.h"
#include "game/track/SplineTrackHandler.h"

namespace fc::app {

namespace {
constexpr const char* kPlayButton = "Core:Canvas/Buttons/Play Button";
constexpr float kLookAhead = 13;  // metres of course read ahead of the crowd
constexpr float kWide = 3.5f;     // as far to a side as steering goes; the game clamps it
constexpr float kFinaleTime = 6;  // seconds the finale is given after the level ends
constexpr float kSensitivity = 0.3f;
constexpr float kLateMetres = 6;    // how much later the weakest player reads the course
constexpr float kWanderMetres = 3;  // how far the weakest player's line drifts (one deviation)
const char* const kKindNames[5] = {"Apple", "Orange", "Pineapple", "Strawberry", "Watermelon"};

using Counts = Level::Course::CrowdCount;

int Total(const Counts& c) {
    int n = 0;
    for (int v : c) n += v;
    return n;
}

Counts CrowdCounts() {
    Counts c{};
    if (auto* group = Player::Group::GroupManager::Instance())
        for (const auto& ref : group->Fruits())
            if (auto* fruit = ref.Get())
                if (auto* m = fruit->GetComponent<Player::Group::GroupMember>()) {
                    int k = static_cast<int>(m->Type());
                    if (k >= 0 && k < 5) ++c[k];
                }
    return c;
}

// Along and across the track at the nearest place to a world point.
void Project(const Spline& track, Vec3 p, float& along, float& across) {
    const float length = track.Length();
    float best = 1e30f, bestD = 0;
    for (float d = 0; d <= length; d += 1.0f) {
        Vec3 q = track.SampleAtDistance(d).position - p;
        float dd = Dot(q, q);
        if (dd < best) best = dd, bestD = d;
    }
    for (float d = std::max(0.0f, bestD - 1); d <= std::min(length, bestD + 1); d += 0.05f) {
        Vec3 q = track.SampleAtDistance(d).position - p;
        float dd = Dot(q, q);
        if (dd < best) best = dd, bestD = d;
    }
    SplineSample s = track.SampleAtDistance(bestD);
    along = bestD;
    across = Dot(p - s.position, s.Right());
}

// Waters and holes that belong to a ramp are the ramp's business: it is ridden, not passed by.
bool BelongsToRamp(const SceneObject& o) {
    for (const Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) {
        std::vector<Level::Collectibles::Ramp*> ramps;
        t->GetSceneObject().GetComponentsInChildren(ramps, true);
        if (!ramps.empty()) return true;
        if (t->Parent() == nullptr) break;
    }
    return false;
}
Autopilot::Element::Kind KindOf(Level::Course::ElementKind kind) {
    using K = Level::Course::ElementKind;
    switch (kind) {
        case K::Pickup: return Autopilot::Element::Pickup;
        case K::Gate: return Autopilot::Element::Gate;
        case K::Obstacle: return Autopilot::Element::Obstacle;
        case K::Ramp: return Autopilot::Element::Ramp;
        case K::Stranger: return Autopilot::Element::Stranger;
        case K::JumpPad: return Autopilot::Element::JumpPad;
        case K::Water: return Autopilot::Element::Water;
    }
    return Autopilot::Element::Obstacle;
}
}  // namespace

Autopilot::Autopilot(World& world, float skill, uint64_t seed)
    : _world(world), _skill(std::clamp(skill, 0.0f, 1.0f)), _rng(static_cast<std::mt19937::result_type>(seed)) {
    _frameToken = world.frameBegun.Add([this] { Frame(); });
    _eventTokens.push_back(EventManager::OnCompleted.Add([this] { OnCompleted(); }));
    _eventTokens.push_back(EventManager::OnFailed.Add([this] { OnFailed(); }));
    _eventTokens.push_back(EventManager::OnEnded.Add([this] {
        if (!_endedAt) _endedAt = _world.GetTime().unscaledTime;
    }));
    _eventTokens.push_back(EventManager::OnSceneLoaded.Add([this] { _loaded = true; }));
}

Autopilot::~Autopilot() {
    _world.frameBegun.Remove(_frameToken);
    EventManager::OnCompleted.Remove(_eventTokens[0]);
    EventManager::OnFailed.Remove(_eventTokens[1]);
    EventManager::OnEnded.Remove(_eventTokens[2]);
    EventManager::OnSceneLoaded.Remove(_eventTokens[3]);
}

bool Autopilot::Done() const { return _endedAt && _world.GetTime().unscaledTime - *_endedAt >= kFinaleTime; }

void Autopilot::OnCompleted() {
    _completed = true;
    Counts c = CrowdCounts();
    _crowd = Total(c);
    for (int k = 0; k < 5; ++k)
        if (c[k]) _kinds[kKindNames[k]] = c[k];
    if (auto* group = Player::Group::GroupManager::Instance()) _weight = group->TotalWeight();
}

void Autopilot::OnFailed() { _failed = true; }

void Autopilot::Survey() {
    _elements.clear();
    auto* handler = Utilities::SplineTrack::SplineTrackHandler::Instance();
    SplineComponent* spline = Utilities::SplineTrack::SplineTrackHandler::Spline();
    _track = handler;
    if (!handler || !spline) return;
    _scene = handler->GetSceneObject().GetScene() ? handler->GetSceneObject().GetScene()->Name() : "";
    const Spline& track = spline->WorldSpline();
    // Every course element as it declares itself; the strangers a row laid out are met one by one.
    std::vector<Component*> found, parts;
    for (const Level::Course::ElementDeclaration& d : Level::Course::CourseElements::All()) {
        found.clear();
        d.inWorld(_world, found);
        for (Component* c : found) {
            if (d.ignoredBesideRamp && BelongsToRamp(c->GetSceneObject())) continue;
            parts.assign(1, c);
            if (d.parts) parts.clear(), d.parts(*c, parts);
            for (Component* p : parts) {
                Element e{KindOf(d.kind), Ref<Component>(p)};
                Project(track, p->GetTransform().Position(), e.along, e.across);
                e.declared = &d;
                _elements.push_back(e);
            }
        }
    }
    std::stable_sort(_elements.begin(), _elements.end(),
                     [](const Element& a, const Element& b) { return a.along < b.along; });
}

// Where across the track the crowd should be now, from the nearest element that still matters.
float Autopilot::DesiredX(float along, float current, float speed) {
    const Counts crowd = CrowdCounts();
    for (size_t i = 0; i < _elements.size(); ++i) {
        const Element& e = _elements[i];
        Component* c = e.component.Get();
        if (!c || !c->GetSceneObject().ActiveInHierarchy()) continue;
        if (e.along > along + kLookAhead) break;
        switch (e.kind) {
            case Element::Pickup:
            case Element::Stranger:
                if ((e.declared->waiting && !e.declared->waiting(*c)) || e.along < along - 0.5f) continue;
                return e.across;
            case Element::Gate: {
                if (e.along < along - 3.0f) continue;
                // The gates standing side by side with this one are the choice.
                std::vector<const Element*> choice;
                for (size_t j = i; j < _elements.size() && _elements[j].along < e.along + 1.0f; ++j)
                    if (_elements[j].kind == Element::Gate && _elements[j].component) choice.push_back(&_elements[j]);
                bool taken = false;
                for (const Element* g : choice)
                    taken |= g->declared->waiting && !g->declared->waiting(*g->component.Get());
                // Once one is taken the crowd holds its line until its tail is past the pair.
                if (taken) {
                    if (e.along > along - 3.0f) return current;
                    continue;
                }
                const int now = Total(crowd);
                const Element* best = nullptr;
                int bestCount = 0;
                for (const Element* g : choice) {
                    Counts after = crowd;
                    if (g->declared->changesCrowd) g->declared->changesCrowd(*g->component.Get(), after);
                    const int n = Total(after);
                    if (!best || n > bestCount) best = g, bestCount = n;
                }
                // A lone gate that takes fruit away is passed by on the wider side.
                if (choice.size() == 1 && bestCount < now) {
                    float side = best->across > 0.5f    ? -1.0f
                                 : best->across < -0.5f ? 1.0f
                                                        : (current >= 0 ? 1.0f : -1.0f);
                    return side * kWide;
                }
                // A pair is a choice (the first of its gates to react uses the other up): the crowd
                // keeps to the outer half of the better one, its front well clear of the other.
                if (choice.size() > 1) return std::clamp(best->across * 1.6f, -kWide, kWide);
                return best->across;
            }
            case Element::Obstacle: {
                if (e.along < along - 4.0f || !e.declared->dangerAcross) continue;
                // Where the danger is while the crowd passes it: the other half is taken.
                const float arrival = (e.along - along) / std::max(1.0f, speed);
                float danger = 0;
                for (float t = -0.4f; t <= 0.41f; t += 0.2f)
                    danger += e.declared->dangerAcross(*c, std::max(0.0f, arrival + t));
                return danger > 0 ? -kWide : kWide;
            }
            case Element::Ramp:
                if (e.along < along - 4.5f) continue;
                return e.across;
            case Element::JumpPad:
                if (e.along < along - 1.0f) continue;
                return e.across;
            case Element::Water:
                if (e.along < along - 3.5f) continue;
                if (std::fabs(e.across) < 0.8f) continue;  // across the whole track: a jump pad clears it
                return e.across > 0 ? -kWide : kWide;
        }
    }
    return 0;
}

void Autopilot::Frame() {
    if (!_pressed) {
        if (!_loaded) return;  // the level is announced before its play button is pressed
        SceneObject* o = _world.FindObject(kPlayButton);
        Button* b = o && o->ActiveInHierarchy() ? o->GetComponent<Button>() : nullptr;
        if (b && b->Click()) _pressed = true;
        return;
    }
    auto* handler = Utilities::SplineTrack::SplineTrackHandler::Instance();
    if (handler != _track.Get()) Survey();
    auto* group = Player::Group::GroupManager::Instance();
    if (!group || _endedAt) {
        _world.GetInput().SetAxis("Horizontal", 0);
        return;
    }
    auto* controller = group->GetComponent<Player::Group::GroupController>();
    auto* mover = group->GetComponentInParent<Player::Movement::SplineTrackPlayerMover>();
    Transform* target = controller ? controller->HorizontalMovementTarget() : nullptr;
    if (!mover || !target) return;
    const float current = target->LocalPosition().x;
    // A weaker player reads the course later (as if the crowd were further back) and drifts.
    const float late = (1 - _skill) * kLateMetres;
    _lastDesired = std::clamp(
        DesiredX(mover->CurrentDistance() - late, current, mover->Speed()) + Wander(_world.GetTime().deltaTime), -kWide,
        kWide);
    // The target moves by the sensitivity times the axis each frame.
    _world.GetInput().SetAxis("Horizontal", std::clamp((_lastDesired - current) / kSensitivity, -1.0f, 1.0f));
}

float Autopilot::Wander(float dt) {
    if (_skill >= 1) return 0;
    _wanderLeft -= dt;
    if (_wanderLeft <= 0) {
        std::normal_distribution<float> off(0, (1 - _skill) * kWanderMetres);
        std::uniform_real_distribution<float> hold(0.4f, 1.0f);
        _wanderTarget = off(_rng);
        _wanderLeft = hold(_rng);
    }
    _wander += (_wanderTarget - _wander) * std::min(1.0f, dt * 4);
    return _wander;
}

nlohmann::json Autopilot::Result() const {
    nlohmann::json r{{"level", LevelManager::CurrentLevel()},
                     {"scene", _scene},
                     {"completed", _completed},
                     {"failed", _failed},
                     {"crowd", _crowd},
                     {"kinds", _kinds},
                     {"weight", _weight},
                     {"juiceColor", nullptr},
                     {"grade", nullptr}};
    if (!_completed) return r;
    if (auto* scale = _world.FindObjectOfType<Finale::WeighingScale>()) {
        for (const char* name : {"Result Text"}) {
            std::vector<Text3D*> texts;
            scale->GetSceneObject().GetComponentsInChildren(texts, true);
            for (Text3D* t : texts)
                if (t->GetSceneObject().Name() == name) r["grade"] = t->Text();
        }
    } else if (auto* blender = Finale::Blender::Instance()) {
        if (auto color = PickField(*blender, "targetColor")) r["juiceColor"] = *color;
    }
    return r;
}

}  // namespace fc::app
