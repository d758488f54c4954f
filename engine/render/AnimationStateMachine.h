#pragma once
// An animation state machine reduced to what the game drives: trigger and bool parameters, a
// current state and transitions that consume triggers. Every parameter change is recorded so
// tests and the headless report can read what a character was told to do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace fc {

enum class AnimationParameterKind { Trigger, Bool };

struct AnimationParameter {
    std::string name;
    AnimationParameterKind kind = AnimationParameterKind::Trigger;
    bool value = false;  // a trigger's value is "set and not yet consumed"
    void Fields(FieldVisitor& v);
};

// From `from` (empty: any state) to `to` when the trigger is set (if named) and the bool has
// the wanted value (if named). Taking the transition consumes the trigger.
struct AnimationTransition {
    std::string from;
    std::string to;
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    void Fields(FieldVisitor& v);
};

struct AnimationParameterChange {
    enum class What { SetTrigger, ResetTrigger, SetBool };
    What what = What::SetTrigger;
    std::string name;
    bool value = false;
    int64_t frame = 0;
};

// The latest changes, oldest first, in a ring of fixed size taken at the first change, so a
// character that keeps changing its animation allocates nothing after that.
class AnimationHistory {
public:
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const AnimationParameterChange& operator[](size_t i) const { return _items[(_start + i) % _items.size()]; }
    const AnimationParameterChange& back() const { return (*this)[size() - 1]; }
    void Push(AnimationParameterChange change, size_t limit);
    void Clear();

private:
    std::vector<AnimationParameterChange> _items;
    size_t _start = 0;  // index of the oldest once the ring is full
};

class AnimationStateMachine final : public Component {
    FC_COMPONENT(AnimationStateMachine)
public:
    static constexpr size_t kHistoryLimit = 64;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnFrame() override;
    void ResetForReuse() override;

    // With parameters declared in the data, an unknown name or a wrong kind is a logged warning
    // and changes nothing; with none declared, parameters come into being when first set.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;

    // Declaring any parameter makes the list closed, as parameters loaded from data are.
    void DeclareParameter(std::string name, AnimationParameterKind kind);
    void AddTransition(AnimationTransition t) { _transitions.push_back(std::move(t)); }
    void SetDefaultState(std::string state);

    const std::string& CurrentState() const { return _state; }
    const std::vector<AnimationParameter>& Parameters() const { return _parameters; }

    // Trigger sets and resets, and bool changes (a bool set to the value it has is counted but
    // not listed), oldest first, the latest kHistoryLimit kept.
    const AnimationHistory& History() const { return _history; }
    // How often a parameter was set (triggers: SetTrigger calls; bools: SetBool calls).
    int SetCount(std::string_view name) const;
    void ClearHistory();

private:
    AnimationParameter* Find(std::string_view name);
    const AnimationParameter* Find(std::string_view name) const;
    AnimationParameter* Resolve(std::string_view name, AnimationParameterKind kind);
    void CountSet(std::string_view name);
    void Record(AnimationParameterChange::What what, std::string_view name, bool value);
    bool Allows(const AnimationTransition& t) const;

    std::vector<AnimationParameter> _parameters;
    std::string _defaultState;
    std::vector<AnimationTransition> _transitions;
    bool _declared = false;  // parameters came from the data
    std::string _state;
    AnimationHistory _history;
    std::vector<std::pair<std::string, int>> _setCounts;
};

}  // namespace fc

FC_ENUM_NAMES(fc::AnimationParameterKind, {"Trigger", 0}, {"Bool", 1});
