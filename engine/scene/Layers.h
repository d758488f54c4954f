#pragma once
// Named physics layers (index = layer number), read from the content's physics settings.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace fc {

class Layers {
public:
    // Names in layer order; the first is "Default". Missing built-ins are kept at their places.
    static void SetNames(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unknown
    static uint32_t GetMask(std::initializer_list<const char*> names);
};

}  // namespace fc
