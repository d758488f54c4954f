/*
 * Builds sequence timelines by handing each tween to the manager as a child at a chosen time.
 * Stale handles, and tweens from another manager, leave the sequence as it was.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"

namespace fc {

namespace {
void WarnRefused() {
    Log::Main().Warning("Sequence: a tween already in a sequence, or a running sequence, was not added");
}
}  // namespace

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!Slot() || !t.Slot() || t.Manager() != _m) return *this;
    if (!_m->AddChild(_index, t.Index(), at)) WarnRefused();
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    TweenSlot* s = Slot();
    // The last start includes the delay of the tween added, so joining after one placed at 2 with
    // delay 0.5 lands at 2.5.
    return s ? Insert(s->seqLastStart, t) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSlot* s = Slot(); s && !s->started) {
        float end = Duration();
        s->seqMinLength = end + (seconds > 0 ? seconds : 0);
        s->seqLastStart = end;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCold::Fn fn) {
    TweenSlot* s = Slot();
    if (!s || s->started) return *this;
    // A callback is a zero-length interval whose completion runs it.
    Tween call(_m, _m->NewInterval(0));
    call.OnComplete(std::move(fn));
    return Insert(at, call);
}

}  // namespace fc
