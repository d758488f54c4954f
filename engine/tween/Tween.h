#pragma once
// Handles to tweens, returned by value with chainable settings:
//   tween::LocalMove(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Next(); });
// A handle to a tween that has finished (or was killed, or whose slot was reused) is stale:
// its settings do nothing and IsActive() is false.
#include <cstdint>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace fc {

template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* m, uint32_t index)
        : _m(m), _index(index), _generation(m ? m->SlotAt(index).generation : 0) {}
    TweenHandle(TweenManager* m, uint32_t index, uint32_t generation) : _m(m), _index(index), _generation(generation) {}

    // Still running (waiting in its delay counts) and not yet complete.
    bool IsActive() const {
        TweenSlot* s = Slot();
        return s && !s->completed;
    }
    bool IsPlaying() const {
        TweenSlot* s = Slot();
        return s && s->started && !s->completed;
    }

    Self& SetDelay(float seconds) {
        if (TweenSlot* s = Slot(); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
        return Me();
    }
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        if (TweenSlot* s = Slot()) {
            s->ease = ease;
            s->overshoot = overshoot;
        }
        return Me();
    }
    // loops -1 plays without end; 0 and 1 play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (TweenSlot* s = Slot()) {
            s->loops = loops < 0 ? (s->parent == TweenManager::kNone ? -1 : 1) : (loops == 0 ? 1 : loops);
            s->loopType = type;
        }
        return Me();
    }
    // The end value is an offset from the value at the start.
    Self& SetRelative(bool relative = true) {
        if (TweenSlot* s = Slot(); s && !s->started) s->relative = relative;
        return Me();
    }
    // Rounds the values to whole numbers.
    Self& SetSnapping(bool snapping) {
        if (TweenSlot* s = Slot()) s->snapping = snapping;
        return Me();
    }
    // Advanced by the frame or by the physics step; real time ignores the time scale.
    Self& SetUpdate(UpdateKind kind, bool ignoreTimeScale = false) {
        if (TweenSlot* s = Slot()) {
            _m->SetUpdate(_index, kind);
            s->ignoreTimeScale = ignoreTimeScale;
        }
        return Me();
    }
    Self& SetIgnoreTimeScale(bool ignore = true) {
        if (TweenSlot* s = Slot()) s->ignoreTimeScale = ignore;
        return Me();
    }
    // What kill-by-target and the "is tweening" test find this tween under.
    Self& SetTarget(const TweenTarget& target) {
        if (TweenSlot* s = Slot()) {
            s->alive = target.alive;
            _m->SetTargetKey(_index, target.key);
        }
        return Me();
    }
    Self& SetTarget(const Object& o) { return SetTarget(TweenTarget::Of(o)); }

    // After the delay, before the first value is written.
    Self& OnStart(TweenCold::Fn fn) { return SetCallback(&TweenCold::onStart, &TweenSlot::hasStart, std::move(fn)); }
    // After every update that wrote a value.
    Self& OnUpdate(TweenCold::Fn fn) { return SetCallback(&TweenCold::onUpdate, &TweenSlot::hasUpdate, std::move(fn)); }
    Self& OnComplete(TweenCold::Fn fn) {
        return SetCallback(&TweenCold::onComplete, &TweenSlot::hasComplete, std::move(fn));
    }

    // Stops where it stands, or jumps to the end (running the completion callback) first.
    void Kill(bool complete = false) {
        if (Slot()) _m->Kill(_index, complete);
    }
    void Complete() { Kill(true); }

    float Delay() const { return Slot() ? Slot()->delay : 0.0f; }
    // One loop; a sequence's timeline.
    float Duration() const {
        TweenSlot* s = Slot();
        if (!s) return 0;
        return s->kind == TweenKind::Sequence && !s->started ? _m->SequenceLength(_index) : s->duration;
    }
    // Seconds played since the delay ended.
    float Elapsed() const {
        TweenSlot* s = Slot();
        return s && s->position > s->delay ? static_cast<float>(s->position - s->delay) : 0.0f;
    }

    TweenManager* Manager() const { return _m; }
    uint32_t Index() const { return _index; }
    uint32_t Generation() const { return _generation; }
    TweenSlot* Slot() const { return _m ? _m->Find(_index, _generation) : nullptr; }

protected:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& SetCallback(TweenCold::Fn TweenCold::*field, bool TweenSlot::*flag, TweenCold::Fn fn) {
        if (TweenSlot* s = Slot()) {
            s->*flag = static_cast<bool>(fn);
            s->cold->*field = std::move(fn);
        }
        return Me();
    }

    TweenManager* _m = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

class Tween : public TweenHandle<Tween> {
public:
    using TweenHandle::TweenHandle;
};

// A timeline of tweens, intervals and callbacks, itself a tween (delay, easing, loops).
class Sequence : public TweenHandle<Sequence> {
public:
    using TweenHandle::TweenHandle;
    operator Tween() const { return Tween(_m, _index, _generation); }

    // At the end of the timeline.
    Sequence& Append(const Tween& t) { return Insert(Duration(), t); }
    // At the start of the last thing added.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCold::Fn fn) { return InsertCallback(Duration(), std::move(fn)); }
    Sequence& InsertCallback(float at, TweenCold::Fn fn);

private:
    friend class TweenHandle<Sequence>;
};

}  // namespace fc
