#pragma once
// The parent of a course's sections; also where the kinds a slot can hold are named.
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "game/course/SlotChoices.h"

namespace Level::Grounds {

class GroundObject;

// An option's name as the data files write it (its number when it has none), for the names the
// sections and slots give themselves.
template <class E>
std::string NameOf(E value) {
    for (const fc::EnumEntry& e : fc::EnumNames<E>::Entries())
        if (e.value == static_cast<int>(value)) return e.name;
    return std::to_string(static_cast<int>(value));
}

class GroundGroup : public fc::Component {
    FC_COMPONENT(GroundGroup)

public:
    enum class Type { Fruit = 0, Gate = 1, Obstacle = 2, Ramp = 3, None = 4 };
    // The kitchen tools'; further obstacles declare their own numbers (SlotChoices.h).
    enum class Obstacle {
        HammerLeft = 0,
        HammerRight = 1,
        KnifeLeft = 2,
        KnifeRight = 3,
        GraterLeft = 4,
        GraterRight = 5
    };
    enum class Gate { Single = 0, Double = 1 };
    enum class Ramp { Left = 0, Right = 1 };

    void Fields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override;

    std::vector<fc::Ref<GroundObject>> grounds;
};

}  // namespace Level::Grounds

FC_ENUM_NAMES(Level::Grounds::GroundGroup::Type, {"Fruit", 0}, {"Gate", 1}, {"Obstacle", 2}, {"Ramp", 3}, {"None", 4});
// The kitchen tools' six and every obstacle that declares its own (SlotChoices.h).
template <>
struct fc::EnumNames<Level::Grounds::GroundGroup::Obstacle> {
    static std::span<const fc::EnumEntry> Entries() { return Level::Grounds::SlotChoices::ObstacleNames(); }
};
FC_ENUM_NAMES(Level::Grounds::GroundGroup::Gate, {"Single", 0}, {"Double", 1});
FC_ENUM_NAMES(Level::Grounds::GroundGroup::Ramp, {"Left", 0}, {"Right", 1});
