/*
 * Holds a table of up to 32 layer names and, per layer, a 32-bit row whose set bits are the layers
 * it meets. Loading builds a scratch table from JSON and copies it over this one only after the
 * whole document has passed, so a failed load changes nothing. SetMeet writes a pair into the rows
 * of both layers, which is why Meet can answer from one row alone.
 */
#include "engine/physics/PhysicsLayers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"

namespace fc {

namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }

// The constant false lets a caller log the problem and leave in a single return.
bool Fail(const std::string& file, const std::string& place, const std::string& what) {
    Log::Main().Error(Format("{0}: {1}: {2}", {file, place, what}));
    return false;
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    // All bits start set, so unnamed numbers meet too and a layer meets itself.
    _meets.fill(~0u);
    const char* names[] = {"Default", "Ally", "Stranger", "Enemy", "Ground", "Obstacle"};
    for (const char* n : names) _names[_count++] = n;
}

PhysicsLayers& PhysicsLayers::Current() {
    static PhysicsLayers table;
    return table;
}

bool PhysicsLayers::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return Fail(path, "file", "cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path);
}

bool PhysicsLayers::LoadText(std::string_view text, const std::string& fileName) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(fileName, "document", "is not valid JSON");
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array())
        return Fail(fileName, "/layers", "a list of layer names is required");
    const auto& list = j["layers"];
    if (list.empty() || list.size() > kMaxLayers) return Fail(fileName, "/layers", "needs between 1 and 32 names");

    // A new table already has all pairs meeting, so only ignored pairs need writing. The built-in
    // names stay in the array, but lookups stop at _count: after loading two names, layer 2 reads
    // as unnamed.
    PhysicsLayers next;
    next._count = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string place = "/layers/" + std::to_string(i);
        if (!list[i].is_string()) return Fail(fileName, place, "a layer name must be a string");
        std::string name = list[i].get<std::string>();
        // Empty names may repeat: each takes up a number without naming it, so later layers keep
        // their position as their number.
        if (!name.empty() && next.NameToLayer(name) >= 0)
            return Fail(fileName, place, "the name \"" + name + "\" is used twice");
        next._names[next._count++] = std::move(name);
    }
    if (j.contains("ignoredPairs")) {
        const auto& pairs = j["ignoredPairs"];
        if (!pairs.is_array()) return Fail(fileName, "/ignoredPairs", "must be a list of name pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string place = "/ignoredPairs/" + std::to_string(i);
            const auto& p = pairs[i];
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
                return Fail(fileName, place, "must be two layer names");
            int a = next.NameToLayer(p[0].get<std::string>());
            int b = next.NameToLayer(p[1].get<std::string>());
            if (a < 0 || b < 0) return Fail(fileName, place, "names a layer that is not in /layers");
            // Naming one layer twice is allowed and stops that layer from meeting itself.
            next.SetMeet(a, b, false);
        }
    }
    *this = next;
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < _count; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // A static empty string gives the returned reference something lasting to point at.
    static const std::string none;
    return InRange(layer) && layer < _count ? _names[layer] : none;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // With the built-in table, Ally (1) and Enemy (3) give 2 | 8 = 10.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool PhysicsLayers::Meet(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return false;
    return (_meets[a] >> b) & 1u;
}

void PhysicsLayers::SetMeet(int a, int b, bool meet) {
    if (!InRange(a) || !InRange(b)) return;
    if (meet) {
        _meets[a] |= 1u << b;
        _meets[b] |= 1u << a;
    } else {
        // For layers 1 and 3 this clears bit 3 in row 1, and the next line clears bit 1 in row 3.
        _meets[a] &= ~(1u << b);
        _meets[b] &= ~(1u << a);
    }
}

}  // namespace fc
