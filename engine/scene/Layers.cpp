/*
 * Keeps one shared list of layer names, in which a name's position is its layer number, and
 * converts between names, numbers and bit masks.
 */
#include "engine/scene/Layers.h"

namespace fc {

namespace {
std::vector<std::string>& Table() {
    static std::vector<std::string> names{"Default", "Ally", "Stranger", "Enemy", "Ground", "Obstacle"};
    return names;
}
}  // namespace

void Layers::SetNames(std::vector<std::string> names) {
    // A mask has 32 bits, so a longer list is ignored, as is an empty one; the earlier names stay.
    if (names.empty() || names.size() > 32) return;
    Table() = std::move(names);
}

const std::vector<std::string>& Layers::Names() { return Table(); }

int Layers::NameToLayer(const std::string& name) {
    auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::LayerToName(int layer) {
    auto& t = Table();
    return layer >= 0 && layer < static_cast<int>(t.size()) ? t[static_cast<size_t>(layer)] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the starting names, "Ground" and "Obstacle" give 16 | 32
        // = 48.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace fc
