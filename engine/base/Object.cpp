#include "engine/base/Object.h"

#include <cassert>
#include <utility>

namespace fc {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{1};  // slot 0 is never used
    std::vector<uint32_t> free;
    size_t live = 0;
};
Table& GetTable() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = GetTable();
    uint32_t index;
    if (!t.free.empty()) {
        // The last freed slot is reused first; its generation was already raised on release, so
        // handles to the former owner do not match.
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    _handle = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = GetTable();
    Slot& s = t.slots[_handle.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(_handle.index);
    --t.live;
}

Object* Object::Resolve(Handle h) {
    if (h.index == 0) return nullptr;
    Table& t = GetTable();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

void Object::SwapHandles(Object& a, Object& b) {
    Table& t = GetTable();
    std::swap(a._handle, b._handle);
    // The slots must follow the exchanged handles, or each handle would still resolve to its
    // former object.
    t.slots[a._handle.index].object = &a;
    t.slots[b._handle.index].object = &b;
}

void Object::Renew() {
    Slot& s = GetTable().slots[_handle.index];
    ++s.generation;
    _handle.generation = s.generation;
}

size_t Object::LiveCount() { return GetTable().live; }

}  // namespace fc
