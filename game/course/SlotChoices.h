#pragma once
// The obstacles a course section's slot can hold, by the names the data files use. The kitchen
// tools' six come with the layout tool's catalogue ("Ground Objects"); a new obstacle declares its
// own choices beside its component with FC_SLOT_OBSTACLE, each with its number and its template,
// and the slot offers them like the others.
#include <span>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"

namespace Level::Grounds {

struct ObstacleChoice {
    const char* name;
    int value;
    const char* templatePath;  // null: the catalogue's own field for it
};

class SlotChoices {
public:
    // A second choice of the same name or number is a start-up error naming both.
    static bool DeclareObstacle(ObstacleChoice choice);
    static std::span<const fc::EnumEntry> ObstacleNames();
    // The declared template of a choice; null for the catalogue's six and for unknown numbers.
    static const char* ObstacleTemplate(int value);
};

}  // namespace Level::Grounds

// In the obstacle's .cpp, at namespace scope: FC_SLOT_OBSTACLE(BladeLeft, 6, "templates/...json");
#define FC_SLOT_OBSTACLE(Name, Value, Path)                      \
    static const bool fc_slot_obstacle_##Name [[maybe_unused]] = \
        ::Level::Grounds::SlotChoices::DeclareObstacle({#Name, Value, Path})
