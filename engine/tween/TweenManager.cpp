#include "engine/tween/TweenManager.h"

#include <cmath>
#include <utility>

#include "engine/tween/TweenCurves.h"

namespace fc {

namespace {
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
    if (_free.empty()) {
        auto block = std::make_unique<Block>();
        uint32_t base = static_cast<uint32_t>(_blocks.size()) * kBlockSize;
        for (uint32_t i = 0; i < kBlockSize; ++i) block->slots[i].cold = &block->cold[i];
        _free.reserve(_free.size() + kBlockSize);
        for (uint32_t i = kBlockSize; i-- > 0;) _free.push_back(base + i);
        _blocks.push_back(std::move(block));
    }
    uint32_t index = _free.back();
    _free.pop_back();
    TweenSlot& s = SlotAt(index);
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
    for (uint32_t c = s.firstChild; c != kNone;) {
        uint32_t next = SlotAt(c).nextSibling;
        Release(c);
        c = next;
    }
    Unindex(index);
    Delist(index);
    s.cold->Reset();
    s.state = SlotState::Free;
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
    list.items[s.listPos] = kNone;
    ++list.holes;
    s.listPos = kNone;
}

void TweenManager::Compact(List& list) {
    if (list.holes == 0 || _depth > 0) return;
    size_t j = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        uint32_t index = list.items[i];
        if (index == kNone) continue;
        if (i != j) {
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

uint32_t TweenManager::NewValue(const TweenTarget& target, const TweenPlug& plug, ValueMode mode,
                                int components, const float* end, float duration) {
    uint32_t index = Allocate();
    TweenSlot& s = SlotAt(index);
    s.kind = TweenKind::Value;
    s.mode = mode;
    s.components = static_cast<uint8_t>(components);
    s.alive = target.alive;
    s.targetKey = target.key;
    s.plug = plug;
    s.duration = duration > 0 ? duration : 0;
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
    if (s.loops < 0) s.loops = s.started ? s.loopIndex + 1 : 1;
    float length = s.kind == TweenKind::Sequence ? SequenceLength(index) : s.duration;
    if (Goto(index, FullDuration(s, length), target) && SlotAt(index).parent == kNone) Release(index);
}

void TweenManager::SetUpdate(uint32_t index, UpdateKind kind) {
    TweenSlot& s = SlotAt(index);
    if (s.parent != kNone || (s.update == kind && s.listPos != kNone)) return;
    Delist(index);
    Enlist(index, kind);
}

void TweenManager::SetTargetKey(uint32_t index, uint64_t key) {
    Unindex(index);
    TweenSlot& s = SlotAt(index);
    s.targetKey = key;
    if (s.parent == kNone) Index(index);
}

bool TweenManager::AddChild(uint32_t sequence, uint32_t child, float at) {
    TweenSlot& q = SlotAt(sequence);
    TweenSlot& c = SlotAt(child);
    if (q.kind != TweenKind::Sequence || q.started || c.parent != kNone) return false;
    for (uint32_t p = sequence; p != kNone; p = SlotAt(p).parent)
        if (p == child) return false;
    Delist(child);
    Unindex(child);
    // A child's delay becomes its place on the timeline, so a join lands where it starts moving.
    c.parent = sequence;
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
        length = std::fmax(length, cs.seqStart + FullDuration(cs, own));
    }
    return length;
}

float TweenManager::FullDuration(const TweenSlot& s, float length) {
    int loops = s.loops < 1 ? 1 : s.loops;
    return s.delay + length * static_cast<float>(loops);
}

int TweenManager::KillTarget(uint64_t key, bool complete) {
    size_t base = _scratch.size();
    for (uint32_t c = _index.Find(key); c != kNone; c = SlotAt(c).targetNext) {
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
        if (s.completed) continue;
        if (s.alive.index != 0 && !Object::Resolve(s.alive)) continue;
        return true;
    }
    return false;
}

void TweenManager::KillAll() {
    for (List& list : _lists) {
        for (size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i] != kNone) Release(list.items[i]);
        Compact(list);
    }
}

// ---- advancing ----

void TweenManager::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
    if (_depth > 0) return;  // callbacks cannot advance tweens from inside an advance
    List& list = _lists[static_cast<int>(kind)];
    Compact(list);
    ++_depth;
    const bool frameKind = kind == UpdateKind::Frame;
    const uint64_t bornNow = frameKind && _frameOpen ? _frame : ~uint64_t{0};
    size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = list.items[i];
        if (index == kNone) continue;
        TweenSlot& s = SlotAt(index);
        if (s.bornFrame == bornNow) continue;
        Object* target = nullptr;
        if (s.alive.index != 0) {
            target = Object::Resolve(s.alive);
            if (!target) {
                Release(index);
                continue;
            }
        }
        double position = s.position + (s.ignoreTimeScale ? unscaledDt : scaledDt);
        if (!StepSimple(s, position, target)) Goto(index, position, target);
    }
    --_depth;
    if (frameKind) _frameOpen = false;
    Compact(list);
}

// Most running tweens: started, one loop, plain values, no per-update callback, not at the end.
bool TweenManager::StepSimple(TweenSlot& s, double position, Object* target) {
    if (!s.started || s.kind != TweenKind::Value || s.mode != ValueMode::Linear || s.loops != 1 || s.hasUpdate ||
        s.snapping)
        return false;
    double p = position - s.delay;
    if (!(p < s.duration)) return false;
    s.position = position;
    float e = EvaluateFast(s.ease, static_cast<float>(p) / s.duration, s.overshoot);
    float v[4];
    for (int i = 0; i < s.components; ++i) v[i] = s.from[i] + s.change[i] * e;
    s.plug.write(s, target, v);
    return true;
}

bool TweenManager::Resolve(TweenSlot& s, Object*& target) {
    if (s.alive.index == 0) {
        target = nullptr;
        return true;
    }
    target = Object::Resolve(s.alive);
    return target != nullptr;
}

// Runs one callback with the function moved out of the slot, so a callback that kills its own
// tween never destroys the closure it is running in. False when the tween ended meanwhile.
bool TweenManager::Call(uint32_t index, ColdFn fn) {
    TweenSlot& s = SlotAt(index);
    uint32_t generation = s.generation;
    TweenCold::Fn local = std::move(s.cold->*fn);
    if (local) local();
    if (s.generation != generation || s.state == SlotState::Free) return false;
    if (!(s.cold->*fn)) s.cold->*fn = std::move(local);
    return true;
}

// Moves a tween to `position` (seconds since it was set going, delay included). False when the
// tween ended (completed at the top level, or killed by a callback).
bool TweenManager::Goto(uint32_t index, double position, Object* target) {
    TweenSlot& s = SlotAt(index);
    s.position = position;
    if (!s.started) {
        if (position < s.delay) return true;
        if (!Start(index, target)) return false;
    }
    double p = position - s.delay;
    if (p < 0) p = 0;
    float length = s.duration, t;
    int loop;
    bool finished;
    if (length <= 0) {
        finished = true;
        loop = s.loops > 0 ? s.loops - 1 : 0;
        t = 1;
    } else {
        double k = std::floor(p / length);
        if (s.loops >= 0 && k >= s.loops) {
            finished = true;
            loop = s.loops > 0 ? s.loops - 1 : 0;
            t = 1;
        } else {
            finished = false;
            loop = static_cast<int>(k);
            t = static_cast<float>((p - k * length) / length);
        }
    }
    if (s.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    if (s.kind == TweenKind::Value) {
        ApplyValue(s, target, t, loop);
    } else if (s.kind == TweenKind::Sequence) {
        if (!SeekSequence(index, t, loop)) return false;
    }
    s.loopIndex = loop;
    if (s.hasUpdate && !Call(index, &TweenCold::onUpdate)) return false;
    if (finished && !s.completed) {
        s.completed = true;
        if (s.hasComplete && !Call(index, &TweenCold::onComplete)) return false;
        if (s.parent == kNone) {
            Release(index);
            return false;
        }
    }
    return true;
}

// First update after the delay: read the start value, then the start callback.
bool TweenManager::Start(uint32_t index, Object*& target) {
    TweenSlot& s = SlotAt(index);
    s.started = true;
    if (s.kind == TweenKind::Value && s.plug.capture) {
        float cur[4] = {0, 0, 0, 1};
        s.plug.capture(s, target, cur);
        if (s.mode == ValueMode::Shortest && s.relative) s.mode = ValueMode::Euler;
        switch (s.mode) {
            case ValueMode::Linear:
            case ValueMode::Jump:
                for (int i = 0; i < s.components; ++i) {
                    s.from[i] = cur[i];
                    if (!s.relative) s.change[i] -= cur[i];
                }
                break;
            case ValueMode::Shortest: {
                Quat a{cur[0], cur[1], cur[2], cur[3]};
                Quat b = Quat::Euler(s.change[0], s.change[1], s.change[2]);
                if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
                float q[8] = {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w};
                for (int i = 0; i < 4; ++i) {
                    s.from[i] = q[i];
                    s.change[i] = q[4 + i];
                }
                break;
            }
            case ValueMode::Euler: {
                Vec3 e = Quat{cur[0], cur[1], cur[2], cur[3]}.EulerAngles();
                float a[3] = {e.x, e.y, e.z};
                for (int i = 0; i < 3; ++i) {
                    s.from[i] = a[i];
                    if (!s.relative) s.change[i] -= a[i];
                }
                break;
            }
            case ValueMode::Punch:
            case ValueMode::Shake:
                for (int i = 0; i < 4; ++i) s.from[i] = cur[i];
                break;
        }
    }
    if (s.kind == TweenKind::Sequence) s.duration = SequenceLength(index);
    if (s.hasStart) {
        if (!Call(index, &TweenCold::onStart)) return false;
        if (!Resolve(s, target)) {
            if (s.parent == kNone) {
                Release(index);
            } else {
                s.dropped = true;
            }
            return false;
        }
    }
    return true;
}

void TweenManager::ApplyValue(TweenSlot& s, Object* target, float t, int loop) {
    float e = Evaluate(s.ease, t, s.overshoot);
    float inc = s.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    float v[4];
    switch (s.mode) {
        case ValueMode::Linear: {
            float k = e + inc;
            for (int i = 0; i < s.components; ++i) v[i] = s.from[i] + s.change[i] * k;
            if (s.snapping)
                for (int i = 0; i < s.components; ++i) v[i] = std::round(v[i]);
            break;
        }
        case ValueMode::Shortest: {
            Quat q = SlerpUnclamped({s.from[0], s.from[1], s.from[2], s.from[3]},
                                    {s.change[0], s.change[1], s.change[2], s.change[3]}, e);
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            break;
        }
        case ValueMode::Euler: {
            float k = e + inc;
            Quat q = Quat::Euler(s.from[0] + s.change[0] * k, s.from[1] + s.change[1] * k, s.from[2] + s.change[2] * k);
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            break;
        }
        case ValueMode::Punch: {
            float o = PunchOffset(e, s.param[0], s.param[1]);
            for (int i = 0; i < 3; ++i) v[i] = s.from[i] + s.change[i] * o;
            v[3] = 0;
            break;
        }
        case ValueMode::Shake: {
            ShakeShape shape;
            shape.segments = static_cast<int>(s.param[0]);
            shape.randomness = s.param[1];
            shape.fadeOut = s.param[2] != 0;
            uint32_t seed;
            std::memcpy(&seed, &s.param[3], sizeof seed);
            shape.seed = seed;
            Vec3 o = Scale(ShakeOffset(shape, e, loop), {s.change[0], s.change[1], s.change[2]});
            Quat q = Quat{s.from[0], s.from[1], s.from[2], s.from[3]} * Quat::Euler(o);
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
            break;
        }
        case ValueMode::Jump: {
            Vec3 a{s.from[0], s.from[1], s.from[2]}, d{s.change[0], s.change[1], s.change[2]};
            Vec3 p = JumpPoint(a, a + d, s.param[0], static_cast<int>(s.param[1]), e) + d * inc;
            v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = 0;
            if (s.snapping)
                for (int i = 0; i < 3; ++i) v[i] = std::round(v[i]);
            break;
        }
    }
    s.plug.write(s, target, v);
}

// ---- sequences ----

bool TweenManager::SeekSequence(uint32_t index, float t, int loop) {
    TweenSlot& s = SlotAt(index);
    float length = s.duration;
    if (loop != s.loopIndex) {
        bool wasBackward = s.loopType == LoopType::Yoyo && (s.loopIndex & 1);
        if (!SeekChildren(index, wasBackward ? 0.0 : length)) return false;
        if (s.loopType != LoopType::Yoyo) RewindChildren(index);
    }
    return SeekChildren(index, static_cast<double>(Evaluate(s.ease, t, s.overshoot)) * length);
}

bool TweenManager::SeekChildren(uint32_t index, double timelineTime) {
    TweenSlot& q = SlotAt(index);
    uint32_t generation = q.generation;
    for (uint32_t c = q.firstChild; c != kNone;) {
        TweenSlot& cs = SlotAt(c);
        uint32_t next = cs.nextSibling;
        if (!cs.dropped) {
            float own = cs.kind == TweenKind::Sequence ? (cs.started ? cs.duration : SequenceLength(c)) : cs.duration;
            double full = FullDuration(cs, own);
            double local = timelineTime - cs.seqStart;
            if (local > full) local = full;
            bool waiting = !cs.started && local < cs.delay;
            if (local < 0) local = 0;
            bool unchanged = cs.started && local == cs.position && (cs.completed || local < full);
            if (waiting) {
                cs.position = local;
            } else if (!unchanged) {
                if (cs.completed && local < full) cs.completed = false;
                Object* target = nullptr;
                if (!Resolve(cs, target)) {
                    cs.dropped = true;
                } else {
                    Goto(c, local, target);
                    if (q.generation != generation || q.state == SlotState::Free) return false;
                }
            }
        }
        c = next;
    }
    return true;
}

// Back to the start of the timeline for the next loop, last child first, so that children
// animating the same value leave the first one's start value.
void TweenManager::RewindChildren(uint32_t index) {
    uint32_t count = 0;
    for (uint32_t c = SlotAt(index).firstChild; c != kNone; c = SlotAt(c).nextSibling) ++count;
    for (uint32_t k = count; k-- > 0;) {
        uint32_t c = SlotAt(index).firstChild;
        for (uint32_t i = 0; i < k; ++i) c = SlotAt(c).nextSibling;
        TweenSlot& cs = SlotAt(c);
        if (!cs.started || cs.dropped) continue;
        Object* target = nullptr;
        if (!Resolve(cs, target)) {
            cs.dropped = true;
            continue;
        }
        cs.completed = false;
        cs.position = 0;
        if (cs.kind == TweenKind::Value) {
            ApplyValue(cs, target, 0, 0);
        } else if (cs.kind == TweenKind::Sequence) {
            RewindChildren(c);
        }
        cs.loopIndex = 0;
    }
}

}  // namespace fc
