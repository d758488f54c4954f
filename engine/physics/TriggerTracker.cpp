/*
 * Finds new overlaps by comparing this step's sorted pairs with those of the last one.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

namespace fc {

void TriggerTracker::Add(ColliderHandle trigger, ColliderHandle other) {
    // The smaller serial takes the high half, so serials 7 and 3 give the same key in either
    // order.
    uint64_t lo = std::min(trigger.serial, other.serial), hi = std::max(trigger.serial, other.serial);
    _current.push_back({(lo << 32) | hi, {trigger, other}});
}

void TriggerTracker::EndStep() {
    auto byKey = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    std::sort(_current.begin(), _current.end(), byKey);
    _current.erase(
        std::unique(_current.begin(), _current.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
        _current.end());
    _entries.clear();
    auto prev = _previous.begin();
    // Both lists are sorted by key, so prev only moves forward and one pass is enough.
    for (const Pair& p : _current) {
        while (prev != _previous.end() && prev->key < p.key) ++prev;
        if (prev == _previous.end() || prev->key != p.key) _entries.push_back(p.entry);
    }
    _previous.swap(_current);
}

}  // namespace fc
