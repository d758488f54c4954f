/*
 * Holds one process-wide list of system factories, kept sorted by order as registrations arrive,
 * with one entry per type.
 */
#include "engine/scene/WorldSystem.h"

#include <algorithm>

namespace fc {

namespace {
std::vector<WorldSystems::Entry>& Entries() {
    // Built on first use, so registrations made during static initialisation in other source files
    // find it ready.
    static std::vector<WorldSystems::Entry> entries;
    return entries;
}
}  // namespace

bool WorldSystems::Register(SystemOrder order, std::type_index type, Factory make) {
    auto& entries = Entries();
    for (const Entry& e : entries)
        if (e.type == type) return true;
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](SystemOrder o, const Entry& e) { return int(o) < int(e.order); });
    entries.insert(at, Entry{order, type, make});
    return true;
}

const std::vector<WorldSystems::Entry>& WorldSystems::All() { return Entries(); }

}  // namespace fc
