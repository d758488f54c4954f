/*
 * Runs delayed actions from a pool of slots. The After overloads fill a slot through Add and
 * append its index to `_order`; Tick walks that list per channel, ends the routines that are due
 * or have lost their owner, then compacts the list and frees the retired slots. End is the one way
 * out for cancelled, stopped and finished routines, which keeps the pending count and the
 * generation in step with `live`.
 */
#include "engine/sched/Scheduler.h"

#include <utility>

namespace fc {

RoutineId Scheduler::After(float seconds, Action action, RoutineChannel channel) {
    return Add(seconds, std::move(action), RoutineOwner{}, -1, channel);
}

RoutineId Scheduler::After(float seconds, Action action, const RoutineOwner& owner, RoutineChannel channel) {
    // The first step happens at once: an owner already gone or inactive stops the routine here.
    if (!owner.Allows()) return {};
    return Add(seconds, std::move(action), owner, -1, channel);
}

RoutineId Scheduler::After(float seconds, Action action, std::string_view tag, RoutineChannel channel) {
    return Add(seconds, std::move(action), RoutineOwner{}, TagId(tag), channel);
}

RoutineId Scheduler::Add(float seconds, Action action, const RoutineOwner& owner, int tag, RoutineChannel channel) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_routines.size());
        _routines.emplace_back();
    }
    Routine& r = _routines[index];
    r.action = std::move(action);
    r.owner = owner;
    // A negative or NaN wait fails the comparison and becomes 0.
    r.wait = seconds > 0 ? seconds : 0;
    r.elapsed = 0;
    r.tag = tag;
    r.channel = channel;
    r.live = true;
    r.armed = false;
    _order.push_back(index);
    ++_pending;
    return {index, r.generation};
}

bool Scheduler::IsPending(RoutineId id) const {
    return id.index != 0 && id.index < _routines.size() && _routines[id.index].live &&
           _routines[id.index].generation == id.generation;
}

void Scheduler::Cancel(RoutineId id) {
    if (IsPending(id)) End(id.index);
}

int Scheduler::CancelTag(std::string_view tag) {
    // Searched here rather than through TagId, which would add an unknown tag to the table.
    int id = -1;
    for (size_t i = 0; i < _tags.size(); ++i)
        if (_tags[i] == tag) id = static_cast<int>(i);
    if (id < 0) return 0;
    int n = 0;
    for (uint32_t index : _order) {
        if (index != 0 && _routines[index].live && _routines[index].tag == id) {
            // End leaves `_order` untouched, so the loop over it can go on.
            End(index);
            ++n;
        }
    }
    return n;
}

void Scheduler::CancelAll() {
    for (uint32_t index : _order)
        if (index != 0 && _routines[index].live) End(index);
}

void Scheduler::End(uint32_t index) {
    Routine& r = _routines[index];
    r.live = false;
    r.action.Reset();
    // Ids already handed out for this slot stop matching; the wrap skips 0.
    if (++r.generation == 0) r.generation = 1;
    _retired.push_back(index);  // reused only once the order has forgotten it
    --_pending;
}

// An id is an index into `_tags`, which only grows, so it stays valid for the scheduler's life.
int Scheduler::TagId(std::string_view tag) {
    for (size_t i = 0; i < _tags.size(); ++i)
        if (_tags[i] == tag) return static_cast<int>(i);
    _tags.emplace_back(tag);
    return static_cast<int>(_tags.size() - 1);
}

void Scheduler::Tick(float scaledDt, float unscaledDt) {
    // An action that calls Tick gets no nested pass, which would compact `_order` under the
    // running loop.
    if (_ticking) return;
    _ticking = true;
    TickChannel(RoutineChannel::Frame, scaledDt);
    _slowAccumulated += unscaledDt;
    if (_slowAccumulated >= _slowInterval) {
        // The channel receives all the time gathered since its last tick: with an interval of 0.5
        // and frames of 0.2, it ticks on the third frame with 0.6.
        TickChannel(RoutineChannel::Slow, _slowAccumulated);
        _slowAccumulated = 0;
    }
    // Drop ended routines from the order, keeping it in scheduling order.
    size_t j = 0;
    for (uint32_t index : _order)
        if (_routines[index].live) _order[j++] = index;
    _order.resize(j);
    _free.insert(_free.end(), _retired.begin(), _retired.end());
    _retired.clear();
    _ticking = false;
}

void Scheduler::TickChannel(RoutineChannel channel, float dt) {
    // Routines scheduled by an action during this tick wait for the next one.
    size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = _order[i];
        Routine& r = _routines[index];
        if (!r.live || r.channel != channel) continue;
        if (!r.owner.Allows()) {
            End(index);
            continue;
        }
        if (!r.armed) {
            r.armed = true;
            continue;
        }
        r.elapsed += dt;
        if (r.elapsed < r.wait) continue;
        // The action is moved out and its routine ended before the call, because the action may
        // schedule others, and growing `_routines` would leave `r` dangling. Its own id is no
        // longer pending while it runs.
        Action action = std::move(r.action);
        End(index);
        if (action) action();
    }
}

}  // namespace fc
