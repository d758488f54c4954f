#pragma once
// Open-addressing map from a target key to the first tween of that target. The tweens of one
// target form a linked list through the tween slots, so kill-by-target walks only that target's
// tweens. Grows during warm-up only; inserting and erasing keys never allocates afterwards.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fc {

class TargetIndex {
public:
    static constexpr uint32_t kNone = 0xffffffffu;

    uint32_t Find(uint64_t key) const;
    // Sets the head of `key`'s list; kNone erases the key.
    void SetHead(uint64_t key, uint32_t head);
    size_t Size() const { return _size; }

private:
    struct Entry {
        uint64_t key = 0;
        uint32_t head = kNone;  // kNone marks an empty entry
    };
    size_t Home(uint64_t key) const;
    void Grow();
    void Erase(size_t pos);

    std::vector<Entry> _entries;
    size_t _size = 0;
};

}  // namespace fc
