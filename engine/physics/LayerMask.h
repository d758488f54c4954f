#pragma once
// Layer names and masks for the game's queries, from the project's layer table.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace fc {

class LayerMask {
public:
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);
    // Reads the content root's layer settings into the project's table; false (and an error
    // naming the file) when the file is bad, in which case the built-in table stays.
    static bool LoadProjectSettings(const std::string& contentRoot);
};

}  // namespace fc
