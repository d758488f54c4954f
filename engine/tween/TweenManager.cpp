/*
 * Owns the tween slots and the structures that find them: a pool of blocks with a free list, one
 * list per update kind, and chains of tweens by target key. Creating a tween takes a slot and
 * enlists it; adding it to a sequence takes it off its list and chain and links it as a child, so
 * that only the sequence drives it. Release undoes all this and raises the slot's generation,
 * which makes old handles stale.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenCurves.h"

namespace fc {

namespace {
// Not owned; a manager that is destroyed while current clears it, and Current then falls back to a
// static one.
TweenManager* g_current = nullptr;
}

TweenManager::TweenManager() { _scratch.reserve(64); }

TweenManager::~TweenManager() {
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    if (g_current) return *g_current;
    static TweenManager fallback;
    return fallback;
}

void TweenManager::SetCurrent(TweenManager* m) { g_current = m; }

// ---- pool, lists and index ----

uint32_t TweenManager::Allocate() {
    // Blocks are allocated one by one and the vector holds only pointers to them, so references to
    // slots stay valid while the pool grows, even when a callback creates tweens.
    if (_free.empty()) {
        auto block = std::make_unique<Block>();
        uint32_t base = static_cast<uint32_t>(_blocks.size()) * kBlockSize;
        for (uint32_t i = 0; i < kBlockSize; ++i) block->slots[i].cold = &block->cold[i];
        _free.reserve(_free.size() + kBlockSize);
        // Pushed in descending order, as slots are taken from the back: the block's lowest index
        // comes out first.
        for (uint32_t i = kBlockSize; i-- > 0;) _free.push_back(base + i);
        _blocks.push_back(std::move(block));
    }
    uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& s = SlotAt(index);
    // The generation outlives the reset, or handles to the slot's earlier tween would match again.
    uint32_t generation = s.generation;
    TweenCold* cold = s.cold;
    s = TweenSlot{};
    s.generation = generation;
    s.bornFrame = _frameOpen ? _frame : 0;
    s.cold = cold;
    s.state = SlotState::Live;
    ++_live;
    return index;
}

void TweenManager::Release(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.state == SlotState::Free) return;
    // Children go with their sequence, nested ones through the recursion.
    for (uint32_t c = s.firstChild; c != kNone;) {
        uint32_t next = SlotAt(c).nextSibling;
        Release(c);
        c = next;
    }
    Unindex(index);
    Delist(index);
    s.cold->Reset();
    s.state = SlotState::Free;
    // Skips 0 on wrapping round, since 0 is the generation of an empty handle.
    if (++s.generation == 0) s.generation = 1;
    _free.push_back(index);
    --_live;
}

void TweenManager::Enlist(uint32_t index, UpdateKind kind) {
    List& list = _lists[static_cast<int>(kind)];
    TweenSlot& s = SlotAt(index);
    s.update = kind;
    s.listPos = static_cast<uint32_t>(list.items.size());
    list.items.push_back(index);
}

void TweenManager::Delist(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.listPos == kNone) return;
    List& list = _lists[static_cast<int>(s.update)];
    // A hole instead of an erase keeps the other positions valid for a pass in progress; Compact
    // closes it later.
    list.items[s.listPos] = kNone;
    ++list.holes;
    s.listPos = kNone;
}

void TweenManager::Compact(List& list) {
    // A running pass walks this list by position, so nothing may move until it ends.
    if (list.holes == 0 || _depth > 0) return;
    size_t j = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        uint32_t index = list.items[i];
        if (index == kNone) continue;
        if (i != j) {
            // Order is kept: {4, hole, 9} becomes {4, 9}, and slot 9 has its list position set to
            // 1.
            list.items[j] = index;
            SlotAt(index).listPos = static_cast<uint32_t>(j);
        }
        ++j;
    }
    list.items.resize(j);
    list.holes = 0;
}

void TweenManager::Index(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Key 0 means no target, so such a tween can't be found by key.
    if (s.targetKey == 0 || s.indexed) return;
    uint32_t head = _index.Find(s.targetKey);
    s.targetPrev = kNone;
    s.targetNext = head;
    if (head != kNone) SlotAt(head).targetPrev = index;
    _index.SetHead(s.targetKey, index);
    s.indexed = true;
}

void TweenManager::Unindex(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    // Needs the key the tween was indexed under, so it must run before targetKey changes, as
    // SetTargetKey does.
    if (!s.indexed) return;
    if (s.targetPrev == kNone) {
        _index.SetHead(s.targetKey, s.targetNext);
    } else {
        SlotAt(s.targetPrev).targetNext = s.targetNext;
    }
    if (s.targetNext != kNone) SlotAt(s.targetNext).targetPrev = s.targetPrev;
    s.targetPrev = s.targetNext = kNone;
    s.indexed = false;
}

// ---- creation and handle operations ----

uint32_t TweenManager::NewValue(const TweenTarget& target, const TweenPlug& plug, ValueMode mode, int components,
                                const float* end, float duration) {
    uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Value;
    s.mode = mode;
    s.components = static_cast<uint8_t>(components);
    s.alive = target.alive;
    s.targetKey = target.key;
    s.plug = plug;
    s.duration = duration > 0 ? duration : 0;
    // Holds the end value as given; Start turns it into what the mode needs once the start value
    // is known.
    for (int i = 0; i < components && i < 4; ++i) s.change[i] = end[i];
    Enlist(index, UpdateKind::Frame);
    Index(index);
    return index;
}

uint32_t TweenManager::NewSequence() {
    uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Sequence;
    s.ease = Ease::Linear;
    Enlist(index, UpdateKind::Frame);
    return index;
}

uint32_t TweenManager::NewInterval(float duration) {
    uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Interval;
    s.duration = duration > 0 ? duration : 0;
    Enlist(index, UpdateKind::Frame);
    return index;
}

TweenSlot* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= PoolSize()) return nullptr;
    TweenSlot& s = SlotAt(index);
    return s.state == SlotState::Live && s.generation == generation ? &s : nullptr;
}

void TweenManager::Kill(uint32_t index, bool complete) {
    // Covers completing as well as killing, so a handle to a child can't end it alone.
    if (SlotAt(index).parent != kNone) return;  // a sequence owns its children
    if (complete) {
        CompleteNow(index);
    } else {
        Release(index);
    }
}

void TweenManager::CompleteNow(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    Object* target = nullptr;
    if (!Resolve(s, target)) {
        Release(index);
        return;
    }
    // An endless tween ends with the loop it is in: at loop index 4 it gets 5 loops. One not yet
    // started plays one.
    if (s.loops < 0) s.loops = s.started ? s.loopIndex + 1 : 1;
    float length = s.kind == TweenKind::Sequence ? SequenceLength(index) : s.duration;
    // Goto returns true if the tween had already completed, as when this is called from its own
    // completion callback; the slot is then released here.
    if (Goto(index, FullDuration(s, length), target) && SlotAt(index).parent == kNone) Release(index);
}

void TweenManager::SetUpdate(uint32_t index, UpdateKind kind) {
    TweenSlot& s = SlotAt(index);
    // Children are on no list and must stay off, or they would be advanced twice.
    if (s.parent != kNone || (s.update == kind && s.listPos != kNone)) return;
    Delist(index);
    Enlist(index, kind);
}

void TweenManager::SetTargetKey(uint32_t index, uint64_t key) {
    Unindex(index);
    TweenSlot& s = SlotAt(index);
    s.targetKey = key;
    // A child keeps its key but stays out of the index, so killing by target doesn't reach into a
    // sequence.
    if (s.parent == kNone) Index(index);
}

bool TweenManager::AddChild(uint32_t sequence, uint32_t child, float at) {
    TweenSlot& q = SlotAt(sequence);
    TweenSlot& c = SlotAt(child);
    if (q.kind != TweenKind::Sequence || q.started || c.parent != kNone) return false;
    // Walks from the sequence up through its parents, so a sequence can't be put inside itself at
    // any depth.
    for (uint32_t p = sequence; p != kNone; p = SlotAt(p).parent)
        if (p == child) return false;
    Delist(child);
    Unindex(child);
    // A child's delay becomes its place on the timeline, so a join lands where it starts moving.
    c.parent = sequence;
    // Placed at 2 with a delay of 0.5, the child starts at 2.5; a negative time counts as 0.
    c.seqStart = (at > 0 ? at : 0) + c.delay;
    c.delay = 0;
    c.nextSibling = kNone;
    c.started = c.completed = false;
    c.position = 0;
    if (c.loops < 0) c.loops = 1;  // an endless tween inside a sequence plays once
    if (q.lastChild == kNone) {
        q.firstChild = child;
    } else {
        SlotAt(q.lastChild).nextSibling = child;
    }
    q.lastChild = child;
    q.seqLastStart = c.seqStart;
    return true;
}

float TweenManager::SequenceLength(uint32_t sequence) {
    TweenSlot& q = SlotAt(sequence);
    float length = q.seqMinLength;
    for (uint32_t c = q.firstChild; c != kNone; c = SlotAt(c).nextSibling) {
        TweenSlot& cs = SlotAt(c);
        float own = cs.kind == TweenKind::Sequence ? SequenceLength(c) : cs.duration;
        // The latest end counts, not the sum, since children may overlap. One from 0 to 2 and one
        // at 1 playing 0.5 three times give 2.5.
        length = std::fmax(length, cs.seqStart + FullDuration(cs, own));
    }
    return length;
}

float TweenManager::FullDuration(const TweenSlot& s, float length) {
    // The delay counts once, the length per loop: 0.5 + 2 * 3 = 6.5. An endless tween counts as
    // one loop.
    int loops = s.loops < 1 ? 1 : s.loops;
    return s.delay + length * static_cast<float>(loops);
}

int TweenManager::KillTarget(uint64_t key, bool complete) {
    // The scratch list works as a stack: a completion callback that calls KillTarget again adds
    // its entries above these and trims back to its own base.
    size_t base = _scratch.size();
    for (uint32_t c = _index.Find(key); c != kNone; c = SlotAt(c).targetNext) {
        // Collected before killing, because each kill unlinks a tween from the chain being walked.
        // The generation shows later whether an earlier callback already ended it.
        _scratch.push_back(c);
        _scratch.push_back(SlotAt(c).generation);
    }
    size_t end = _scratch.size();
    int ended = 0;
    for (size_t i = base; i < end; i += 2) {
        if (!Find(_scratch[i], _scratch[i + 1])) continue;
        ++ended;
        Kill(_scratch[i], complete);
    }
    _scratch.resize(base);
    return ended;
}

bool TweenManager::IsTweening(uint64_t key) {
    for (uint32_t c = _index.Find(key); c != kNone; c = SlotAt(c).targetNext) {
        TweenSlot& s = SlotAt(c);
        // A tween inside its completion callback no longer counts, while one waiting in its delay
        // does.
        if (s.completed) continue;
        if (s.alive.index != 0 && !Object::Resolve(s.alive)) continue;
        return true;
    }
    return false;
}

void TweenManager::KillAll() {
    for (List& list : _lists) {
        // Ends tweens without completion callbacks. Children are on no list and go with their
        // sequence.
        for (size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i] != kNone) Release(list.items[i]);
        Compact(list);
    }
}

}  // namespace fc
