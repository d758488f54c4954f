#include "game/course/SlotChoices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Level::Grounds {

namespace {
std::vector<ObstacleChoice>& Choices() {
    static std::vector<ObstacleChoice> all = {{"HammerLeft", 0, nullptr}, {"HammerRight", 1, nullptr},
                                              {"KnifeLeft", 2, nullptr},  {"KnifeRight", 3, nullptr},
                                              {"GraterLeft", 4, nullptr}, {"GraterRight", 5, nullptr}};
    return all;
}
std::vector<fc::EnumEntry>& Names() {
    static std::vector<fc::EnumEntry> names;
    return names;
}
}  // namespace

bool SlotChoices::DeclareObstacle(ObstacleChoice choice) {
    auto& all = Choices();
    for (const ObstacleChoice& c : all)
        if (c.value == choice.value || std::strcmp(c.name, choice.name) == 0) {
            // Runs before main; a silent pick would depend on link order.
            std::fprintf(stderr, "Two slot obstacles share a name or number: %s (%d) and %s (%d).\n", c.name, c.value,
                         choice.name, choice.value);
            std::fflush(stderr);
            std::_Exit(1);
        }
    all.push_back(choice);
    Names().clear();
    return true;
}

std::span<const fc::EnumEntry> SlotChoices::ObstacleNames() {
    auto& names = Names();
    if (names.empty())
        for (const ObstacleChoice& c : Choices()) names.push_back({c.name, c.value});
    return names;
}

const char* SlotChoices::ObstacleTemplate(int value) {
    for (const ObstacleChoice& c : Choices())
        if (c.value == value) return c.templatePath;
    return nullptr;
}

}  // namespace Level::Grounds
