#pragma once
// What the game keeps for the whole run: the game events' lists, the level manager's place, the
// one-of-a-kind managers, the analytics handlers. Each world holds its own, so a new world is a
// fresh run of the game. Every holder keeps its own part here (a plain struct, made on first
// use); its static accessors (`GroupManager::Instance()`) read the current world's part.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Callbacks.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldSystem.h"

namespace fc {
class World;
}

class RunState final : public fc::WorldSystem {
public:
    RunState() = default;
    ~RunState() override;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The static accessors ask many times a frame, so the last world asked for is remembered.
    static RunState& Of(fc::World& world) { return &world == _lastWorld ? *_lastState : Find(world); }
    // The current world's; null while there is no world.
    static RunState* Current();

    template <class Part>
    Part& Get() {
        const size_t id = IdOf<Part>();
        if (id >= _parts.size() || !_parts[id]) Make<Part>(id);
        return static_cast<Held<Part>&>(*_parts[id]).part;
    }
    // The current world's part; null while there is no world.
    template <class Part>
    static Part* CurrentPart() {
        RunState* s = Current();
        return s ? &s->Get<Part>() : nullptr;
    }

    // The registered one of a kind (a manager, the settings holder).
    template <class T>
    fc::Ref<T>& One() {
        return Get<OneOf<T>>().ref;
    }
    template <class T>
    static T* CurrentOne() {
        RunState* s = Current();
        return s ? s->One<T>().Get() : nullptr;
    }

private:
    template <class T>
    struct OneOf {
        fc::Ref<T> ref;
    };
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class Part>
    struct Held final : Holder {
        Part part{};
    };
    static RunState& Find(fc::World& world);
    template <class Part>
    void Make(size_t id) {
        if (id >= _parts.size()) _parts.resize(id + 1);
        _parts[id] = std::make_unique<Held<Part>>();
    }
    static size_t NextId();
    template <class Part>
    static size_t IdOf() {
        static const size_t id = NextId();
        return id;
    }

    std::vector<std::unique_ptr<Holder>> _parts;
    static inline fc::World* _lastWorld = nullptr;
    static inline RunState* _lastState = nullptr;
};

// A game-wide list of callbacks spelled as a static of its holder (`EventManager::OnStarted`)
// whose entries live in a world's part: a component's entries go to its own world's list, any
// other subscriber's to the current world's. Without a world there is nothing to add to or raise.
template <class Part, fc::Callbacks<> Part::*List>
class RunCallbacks {
public:
    template <class T>
    void Add(T* object, void (T::*method)()) const {
        if (fc::Callbacks<>* l = For(object)) l->Add(object, method);
    }
    template <class T>
    void Remove(T* object, void (T::*method)()) const {
        if (fc::Callbacks<>* l = For(object)) l->Remove(object, method);
    }
    uint64_t Add(std::function<void()> fn) const {
        fc::Callbacks<>* l = Here();
        return l ? l->Add(std::move(fn)) : 0;
    }
    void Remove(uint64_t token) const {
        if (fc::Callbacks<>* l = Here()) l->Remove(token);
    }
    void Raise() const {
        if (fc::Callbacks<>* l = Here()) l->Raise();
    }
    void operator()() const { Raise(); }
    size_t Count() const {
        fc::Callbacks<>* l = Here();
        return l ? l->Count() : 0;
    }
    bool Empty() const { return Count() == 0; }

    // The current world's list itself; null while there is no world.
    fc::Callbacks<>* Here() const {
        Part* p = RunState::CurrentPart<Part>();
        return p ? &(p->*List) : nullptr;
    }
    fc::Callbacks<>& In(RunState& state) const { return state.Get<Part>().*List; }

private:
    template <class T>
    fc::Callbacks<>* For(T* object) const {
        if constexpr (std::is_base_of_v<fc::Component, T>) {
            // Made in a world, so it has one (a bare component has none to ask).
            const fc::Component* c = object;
            if (c && c->WasCreated()) return &In(RunState::Of(c->GetWorld()));
        }
        return Here();
    }
};
