/*
 * Hash table with linear probing whose capacity is a power of two, so a mask replaces the modulo.
 * At least a quarter of the entries stay empty, which is what ends the probe loops. SetHead
 * inserts, updates and erases, and Grow reuses it to refill the larger table.
 */
#include "engine/tween/TargetIndex.h"

namespace fc {

size_t TargetIndex::Home(uint64_t key) const {
    uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // Folds high bits into the low ones, since the mask below keeps only the low bits.
    h ^= h >> 29;
    return static_cast<size_t>(h) & (_entries.size() - 1);
}

uint32_t TargetIndex::Find(uint64_t key) const {
    if (_entries.empty()) return kNone;
    size_t mask = _entries.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Entry& e = _entries[i];
        if (e.head == kNone) return kNone;
        if (e.key == key) return e.head;
    }
}

void TargetIndex::SetHead(uint64_t key, uint32_t head) {
    // Grows past three quarters full: with 64 entries, the 49th key doubles the table to 128. The
    // first insert finds no entries and makes 64. Erasing never grows it.
    if (head != kNone && (_size + 1) * 4 > _entries.size() * 3) Grow();
    if (_entries.empty()) return;
    size_t mask = _entries.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Entry& e = _entries[i];
        if (e.head == kNone) {
            if (head == kNone) return;
            e = {key, head};
            ++_size;
            return;
        }
        if (e.key == key) {
            if (head == kNone) {
                Erase(i);
            } else {
                e.head = head;
            }
            return;
        }
    }
}

// Backward-shift deletion keeps probe chains unbroken without tombstones.
void TargetIndex::Erase(size_t pos) {
    size_t mask = _entries.size() - 1;
    size_t hole = pos;
    // Say A and B have home 5 and sit at 5 and 6, and C sits at its home 7. Erasing A moves B to
    // 5, C stays, and entry 6 is cleared.
    for (size_t i = (pos + 1) & mask;; i = (i + 1) & mask) {
        Entry& e = _entries[i];
        if (e.head == kNone) break;
        size_t home = Home(e.key);
        // Move e into the hole when its home does not lie cyclically in (hole, i].
        bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (!stays) {
            _entries[hole] = e;
            hole = i;
        }
    }
    _entries[hole] = Entry{};
    --_size;
}

void TargetIndex::Grow() {
    std::vector<Entry> old = std::move(_entries);
    _entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    // SetHead counts each key again as it is put back.
    _size = 0;
    for (const Entry& e : old)
        if (e.head != kNone) SetHead(e.key, e.head);
}

}  // namespace fc
