/*
 * Moves running tweens forward in time and writes their values to their targets. A pass over one
 * update list tries a short path for plain tweens and sends the rest through Goto, which handles
 * the delay, start, loops, callbacks and end. A sequence turns its own progress into a timeline
 * time and sends its children through the same Goto, so sequences can nest. Callbacks may kill
 * tweens or destroy targets, so generations and targets are looked up again after them, and a
 * false return means the caller must stop using the tween.
 */
#include <cmath>
#include <utility>

#include "engine/tween/TweenCurves.h"
#include "engine/tween/TweenManager.h"

// Advancing tweens and seeking sequences along their timelines.
namespace fc {

void TweenManager::Advance(UpdateKind kind, float scaledDt, float unscaledDt) {
    if (_depth > 0) return;  // callbacks cannot advance tweens from inside an advance
    List& list = _lists[static_cast<int>(kind)];
    // Compact does nothing while a pass is running, so it is called outside the raised depth, here
    // and again at the end.
    Compact(list);
    ++_depth;
    const bool frameKind = kind == UpdateKind::Frame;
    // Tweens created while the frame is still open skip this pass and get their first step in the
    // next one. The all-ones value stands for no frame, so nothing is skipped for that reason in
    // other passes.
    const uint64_t bornNow = frameKind && _frameOpen ? _frame : ~uint64_t{0};
    // The count is taken once: tweens that callbacks append during the pass wait for the next.
    // Ended tweens leave a kNone hole, so positions don't shift under the loop.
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
    // The last step goes to Goto, which lands exactly on the end and runs completion. A zero
    // duration also fails this test, so the division below never sees it.
    if (!(p < s.duration)) return false;
    s.position = position;
    float e = EvaluateFast(s.ease, static_cast<float>(p) / s.duration, s.overshoot);
    float v[4];
    for (int i = 0; i < s.components; ++i) v[i] = s.from[i] + s.change[i] * e;
    s.plug.write(s, target, v);
    return true;
}

// True with a null target when the tween is bound to no object; false when it was bound to one
// that is gone.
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
    // The function goes back only if the field is still empty, so a callback that sets a new one
    // on its own tween keeps the new one.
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
    // With delay 1, duration 2 and 3 loops, position 6 gives p = 5, so loop 2 (the third) at t =
    // 0.5. Position 7 gives p = 6 and k = 3, which is finished: loop stays 2 and t is 1.
    double p = position - s.delay;
    if (p < 0) p = 0;
    float length = s.duration, t;
    int loop;
    bool finished;
    // With no length there is nothing to divide by, so the tween goes straight to the end of its
    // last loop.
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
    // Odd loops run backward, so a yoyo of 2 loops finishes with loop 1 and t = 0, back at its
    // start value.
    if (s.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    if (s.kind == TweenKind::Value) {
        ApplyValue(s, target, t, loop);
    } else if (s.kind == TweenKind::Sequence) {
        if (!SeekSequence(index, t, loop)) return false;
    }
    // Stored only after SeekSequence, which compares the old index with the new loop to notice a
    // loop change.
    s.loopIndex = loop;
    if (s.hasUpdate && !Call(index, &TweenCold::onUpdate)) return false;
    if (finished && !s.completed) {
        // Set before the callback, so completing the tween again from inside it doesn't run the
        // callback a second time.
        s.completed = true;
        if (s.hasComplete && !Call(index, &TweenCold::onComplete)) return false;
        // A completed child keeps its slot, because its sequence may seek it backward or rewind it
        // for another loop. It is released together with the sequence.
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
        // The switch below then reads the angles as numbers instead of building a target
        // quaternion from them.
        if (s.mode == ValueMode::Shortest && s.relative) s.mode = ValueMode::Euler;
        switch (s.mode) {
            case ValueMode::Linear:
            case ValueMode::Jump:
                // Until now change held the requested end. Starting from 4 with end 10, it becomes
                // 6; a relative tween keeps 10 and ends at 14.
                for (int i = 0; i < s.components; ++i) {
                    s.from[i] = cur[i];
                    if (!s.relative) s.change[i] -= cur[i];
                }
                break;
            // Here change holds the whole target quaternion, not a difference. Its sign is flipped
            // if needed because q and -q are the same rotation, and the one nearer to the start
            // gives the shorter turn.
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
    // The length can be fixed now, since AddChild refuses a sequence that has started.
    if (s.kind == TweenKind::Sequence) s.duration = SequenceLength(index);
    if (s.hasStart) {
        if (!Call(index, &TweenCold::onStart)) return false;
        // The start callback may have destroyed the target. The pointer is passed by reference, so
        // the caller goes on with the fresh one.
        if (!Resolve(s, target)) {
            if (s.parent == kNone) {
                Release(index);
            } else {
                // A child is only marked, since its sequence is still walking the sibling links.
                s.dropped = true;
            }
            return false;
        }
    }
    return true;
}

void TweenManager::ApplyValue(TweenSlot& s, Object* target, float t, int loop) {
    float e = Evaluate(s.ease, t, s.overshoot);
    // Incremental loops add one whole change per finished loop: from 0 with change 10, loop 2 at e
    // = 0.5 gives 10 * 2.5 = 25.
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
            // The seed's bits are stored in a float parameter, so they are copied back
            // unconverted; a cast would turn them into a different number.
            std::memcpy(&seed, &s.param[3], sizeof seed);
            shape.seed = seed;
            Vec3 o = Scale(ShakeOffset(shape, e, loop), {s.change[0], s.change[1], s.change[2]});
            // Multiplied on the right, the wobble turns about the axes of the start rotation.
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
        // The loop being left is first played to its edge, so children the frame jumped over still
        // reach their last value and complete. That edge is the timeline's end, or 0 when a yoyo
        // was running backward.
        if (!SeekChildren(index, wasBackward ? 0.0 : length)) return false;
        // A yoyo turns round where it stands; the other loop types begin again from the start.
        if (s.loopType != LoopType::Yoyo) RewindChildren(index);
    }
    return SeekChildren(index, static_cast<double>(Evaluate(s.ease, t, s.overshoot)) * length);
}

// Brings each child to the given timeline time, forward or backward. False means a callback ended
// the sequence itself.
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
            // Must be tested before local is clamped to 0. A child at 1 with timeline time 0.4 has
            // local -0.6 and waits; after the clamp it would be 0, not less than its delay of 0,
            // and would start too early.
            bool waiting = !cs.started && local < cs.delay;
            if (local < 0) local = 0;
            // A child already at this position is left alone, unless it stands at its full length
            // without being completed: Goto must still finish it.
            bool unchanged = cs.started && local == cs.position && (cs.completed || local < full);
            if (waiting) {
                cs.position = local;
            } else if (!unchanged) {
                // Moved back from its end, the child can complete again, callback included, when
                // it next gets there.
                if (cs.completed && local < full) cs.completed = false;
                Object* target = nullptr;
                if (!Resolve(cs, target)) {
                    cs.dropped = true;
                } else {
                    Goto(c, local, target);
                    // Goto's own result concerns just the child. What matters here is whether a
                    // callback killed this sequence, whose slot may by now hold another tween.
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
    // If the first child moved x from 0 to 5 and the second from 5 to 9, the second writes 5 and
    // then the first writes 0. Siblings link only forward, so each step walks from the first child
    // again.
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
        // started stays set, so the next loop reuses the start values already read and the start
        // callback isn't run again.
        cs.completed = false;
        cs.position = 0;
        if (cs.kind == TweenKind::Value) {
            ApplyValue(cs, target, 0, 0);
        } else if (cs.kind == TweenKind::Sequence) {
            RewindChildren(c);
        }
        // Without this a nested sequence would see a loop change on its next seek.
        cs.loopIndex = 0;
    }
}

}  // namespace fc
