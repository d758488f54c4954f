#pragma once
// What the tools know of a course element, declared beside its component with
// FC_COURSE_ELEMENT: what it is to a player (the autopilot reads the course by it), where it may
// stand and what else makes it wrong (the level validator), and where it is dangerous. The tools
// read these declarations and list no element types of their own; a new element declares itself.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Level::Course {

// How a player meets it: steers for a pickup, chooses among gates, keeps clear of an obstacle,
// rides a ramp or a jump pad, touches a stranger, passes water by.
enum class ElementKind { Pickup, Gate, Obstacle, Ramp, Stranger, JumpPad, Water };

// The crowd counted by fruit kind, in the order of the kinds (apples first, watermelons last).
using CrowdCount = std::array<int, 5>;

// One thing the level validator finds wrong, said of `where` (the element's own object or the one
// it belongs with). Something several elements share (a settings asset) is named as `shared`, so
// that its finding is told once.
struct ElementProblem {
    const fc::SceneObject* where = nullptr;
    std::string what;
    const void* shared = nullptr;
};

struct ElementDeclaration {
    ElementKind kind = ElementKind::Obstacle;
    const char* what = "";  // as the validator's findings name one: "a kitchen tool"
    // A tool pivots at the track's edge: where it stands is its slot's place, not its own.
    bool placedBySlot = false;
    // Water and a hole beside a ramp are the ramp's business: ridden, not passed by.
    bool ignoredBesideRamp = false;
    // Still worth steering for (a pickup not yet taken, a stranger not yet recruited, a gate not
    // yet passed); null: always.
    bool (*waiting)(const fc::Component&) = nullptr;
    // What a player steers for, when that is not the element itself (a row's strangers).
    void (*parts)(fc::Component&, std::vector<fc::Component*>&) = nullptr;
    // The dangerous place across the track `seconds` from now, in metres along the element's own
    // x (+ to the track's right); null for something harmless.
    float (*dangerAcross)(const fc::Component&, float seconds) = nullptr;
    // What passing through it does to the crowd (a gate's arithmetic); null: nothing.
    void (*changesCrowd)(const fc::Component&, CrowdCount&) = nullptr;
    // What else is wrong with one, in the validator's words; adds nothing when nothing is.
    void (*problems)(const fc::Component&, std::vector<ElementProblem>&) = nullptr;

    // Filled by FC_COURSE_ELEMENT from the component type.
    const char* type = "";
    void (*inWorld)(fc::World&, std::vector<fc::Component*>&) = nullptr;
    void (*inScene)(fc::Scene&, std::vector<fc::Component*>&) = nullptr;
};

class CourseElements {
public:
    static bool Declare(ElementDeclaration d);
    // In the order of their kinds, then by type name, so a survey reads the same in every build.
    static const std::vector<ElementDeclaration>& All();
};

template <class T>
bool DeclareElement(ElementDeclaration d) {
    d.type = T::kTypeName;
    d.inWorld = [](fc::World& w, std::vector<fc::Component*>& out) {
        for (T* c : w.FindObjectsOfType<T>()) out.push_back(c);
    };
    d.inScene = [](fc::Scene& s, std::vector<fc::Component*>& out) {
        for (const auto& o : s.AllObjects())
            if (T* c = o->template GetComponent<T>()) out.push_back(c);
    };
    return CourseElements::Declare(d);
}

}  // namespace Level::Course

// In the element's .cpp, at namespace scope, with its declaration's fields in order:
// FC_COURSE_ELEMENT(Gate, {.kind = ElementKind::Gate, .what = "a gate"});
#define FC_COURSE_ELEMENT(Type, ...)                              \
    static const bool fc_course_element_##Type [[maybe_unused]] = \
        ::Level::Course::DeclareElement<Type>(::Level::Course::ElementDeclaration __VA_ARGS__)
