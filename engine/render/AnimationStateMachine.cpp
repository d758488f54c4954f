#include "engine/render/AnimationStateMachine.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(AnimationStateMachine);

void AnimationParameter::Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("kind", kind);
    v.Field("value", value);
}

void AnimationTransition::Fields(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("trigger", trigger);
    v.Field("bool", boolName);
    v.Field("boolValue", boolValue);
}

void AnimationStateMachine::Fields(FieldVisitor& v) {
    v.Field("parameters", _parameters);
    v.Field("defaultState", _defaultState);
    v.Field("transitions", _transitions);
    // Reading replaces the closed or open mode too: data with no parameters lets them be created
    // on first use again.
    if (v.IsReading()) _declared = !_parameters.empty();
}

// Redeclaring a known name changes only its kind. The value stays, so a trigger that is set and
// then redeclared as a bool reads true.
void AnimationStateMachine::DeclareParameter(std::string name, AnimationParameterKind kind) {
    _declared = true;
    if (AnimationParameter* p = Find(name))
        p->kind = kind;
    else
        _parameters.push_back({std::move(name), kind, false});
}

void AnimationStateMachine::SetDefaultState(std::string state) {
    _defaultState = std::move(state);
    // Takes effect at once only when there is no state yet; a machine already in a state stays
    // there.
    if (_state.empty()) _state = _defaultState;
}

void AnimationStateMachine::OnEnable() {
    if (_state.empty()) _state = _defaultState;
    // Room for a count of every declared parameter, so a first "Stop Running" in the middle of a
    // run allocates nothing.
    _setCounts.reserve(_parameters.size() + 2);
}

// List order is priority, since the first allowed transition wins. With A to B and B to C both on
// trigger "Go", one SetTrigger moves only A to B: taking it clears "Go", so B to C needs another
// set.
void AnimationStateMachine::OnFrame() {
    for (const AnimationTransition& t : _transitions) {
        if (!Allows(t)) continue;
        if (!t.trigger.empty())
            if (AnimationParameter* p = Find(t.trigger)) p->value = false;
        _state = t.to;
        return;  // one transition per frame
    }
}

bool AnimationStateMachine::Allows(const AnimationTransition& t) const {
    if (!t.from.empty() && t.from != _state) return false;
    // A transition with no condition at all is never taken, rather than firing every frame.
    if (t.trigger.empty() && t.boolName.empty()) return false;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
    if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) return false;
    // A transition into the current state is refused, so its trigger is not consumed. It stays set
    // until a transition uses it or ResetTrigger clears it.
    return t.to != _state;
}

AnimationParameter* AnimationStateMachine::Find(std::string_view name) {
    for (AnimationParameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}
const AnimationParameter* AnimationStateMachine::Find(std::string_view name) const {
    for (const AnimationParameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// The kind check covers parameters created on first use as well: a name first set as a bool is
// then refused as a trigger. The returned pointer is into _parameters, so it is good only until
// that list grows.
AnimationParameter* AnimationStateMachine::Resolve(std::string_view name, AnimationParameterKind kind) {
    AnimationParameter* p = Find(name);
    if (!p && !_declared) {
        _parameters.push_back({std::string(name), kind, false});
        p = &_parameters.back();
    }
    const char* kindName = kind == AnimationParameterKind::Trigger ? "trigger" : "bool";
    if (!p) {
        Log::Main().Warning(Format("AnimationStateMachine on {0}: no parameter \"{1}\"", {Name(), name}));
    } else if (p->kind != kind) {
        Log::Main().Warning(Format("AnimationStateMachine on {0}: \"{1}\" is not a {2}", {Name(), name, kindName}));
        p = nullptr;
    }
    return p;
}

// Needs a limit above zero that stays the same between calls. With limit 3, the fourth change
// overwrites slot 0 and _start becomes 1; index 0 then reads slot 1, the oldest, and back() reads
// slot (1 + 2) % 3 = 0, the newest.
void AnimationHistory::Push(AnimationParameterChange change, size_t limit) {
    if (_items.size() < limit) {
        if (_items.capacity() < limit) _items.reserve(limit);
        _items.push_back(std::move(change));
        return;
    }
    _items[_start] = std::move(change);
    _start = (_start + 1) % _items.size();
}

void AnimationHistory::Clear() {
    _items.clear();
    // Refilling appends from slot 0, so the oldest entry must be there again.
    _start = 0;
}

void AnimationStateMachine::Record(AnimationParameterChange::What what, std::string_view name, bool value) {
    int64_t frame = GetTime().frameCount;
    _history.Push({what, std::string(name), value, frame}, kHistoryLimit);
}

void AnimationStateMachine::CountSet(std::string_view name) {
    for (auto& [n, c] : _setCounts)
        if (n == name) {
            ++c;
            return;
        }
    _setCounts.emplace_back(std::string(name), 1);
}

void AnimationStateMachine::SetTrigger(std::string_view name) {
    AnimationParameter* p = Resolve(name, AnimationParameterKind::Trigger);
    if (!p) return;
    p->value = true;
    CountSet(name);
    Record(AnimationParameterChange::What::SetTrigger, name, true);
}

void AnimationStateMachine::ResetTrigger(std::string_view name) {
    AnimationParameter* p = Resolve(name, AnimationParameterKind::Trigger);
    if (!p) return;
    p->value = false;
    Record(AnimationParameterChange::What::ResetTrigger, name, false);
}

void AnimationStateMachine::SetBool(std::string_view name, bool value) {
    AnimationParameter* p = Resolve(name, AnimationParameterKind::Bool);
    if (!p) return;
    // Compared before the write, because afterwards the old value is gone.
    bool changed = p->value != value;
    p->value = value;
    CountSet(name);
    if (changed) Record(AnimationParameterChange::What::SetBool, name, value);
}

// Reading never creates a parameter or logs; an unknown name or a trigger simply gives false.
bool AnimationStateMachine::GetBool(std::string_view name) const {
    const AnimationParameter* p = Find(name);
    return p && p->kind == AnimationParameterKind::Bool && p->value;
}

bool AnimationStateMachine::IsTriggerSet(std::string_view name) const {
    const AnimationParameter* p = Find(name);
    return p && p->kind == AnimationParameterKind::Trigger && p->value;
}

int AnimationStateMachine::SetCount(std::string_view name) const {
    for (auto& [n, c] : _setCounts)
        if (n == name) return c;
    return 0;
}

// A new machine is in no state yet and has been told nothing.
void AnimationStateMachine::ResetForReuse() {
    _state.clear();
    ClearHistory();
}

void AnimationStateMachine::ClearHistory() {
    _history.Clear();
    _setCounts.clear();
}

}  // namespace fc
