#pragma once
// Named physics layers (index = layer number) and which layers meet. The project's table comes
// from content/settings/physics.json; until one is loaded the built-in table below holds.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fc {

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;
    static constexpr const char* kSettingsPath = "settings/physics.json";  // under the content root

    PhysicsLayers();  // Default, Ally, Stranger, Enemy, Ground, Obstacle; every pair meets

    // The table the game's queries and the physics system use.
    static PhysicsLayers& Current();

    // {"layers": [names...], "ignoredPairs": [["A", "B"], ...]}. On failure logs an error naming
    // the file and the place in it, and keeps the table as it was.
    bool LoadFile(const std::string& path);
    bool LoadText(std::string_view text, const std::string& fileName);

    int Count() const { return _count; }
    int NameToLayer(std::string_view name) const;     // -1 when no layer has the name
    const std::string& LayerToName(int layer) const;  // empty for unnamed numbers
    // Bits of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool Meet(int a, int b) const;
    void SetMeet(int a, int b, bool meet);

private:
    std::array<std::string, kMaxLayers> _names;
    std::array<uint32_t, kMaxLayers> _meets;
    int _count = 0;
};

}  // namespace fc
