#pragma once
// Trigger entries from overlap pairs: a pair overlapping this step and not the last is an entry,
// reported once until the two separate (or one of them leaves the world).
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace fc {

class TriggerTracker {
public:
    void BeginStep() { _current.clear(); }
    // `trigger` is a trigger volume; the same pair may be added more than once.
    void Add(ColliderHandle trigger, ColliderHandle other);
    void EndStep();
    // Entries of the last finished step, in a stable order.
    const std::vector<TriggerEntry>& Entries() const { return _entries; }
    size_t OverlapCount() const { return _previous.size(); }

private:
    struct Pair {
        uint64_t key;
        TriggerEntry entry;
    };
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<TriggerEntry> _entries;
};

}  // namespace fc
