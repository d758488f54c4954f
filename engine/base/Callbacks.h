#pragma once
// Multicast callback list: Add appends, Remove takes out the last equal entry, Raise runs the
// list as it stood when the raise began (copy-on-write, so raising allocates nothing).
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/Object.h"

namespace fc {

// Identity of a subscription: the subscriber and its member function, or a token.
struct CallbackKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    uint64_t token = 0;
    bool operator==(const CallbackKey&) const = default;
};

template <class... Args>
class Callbacks {
public:
    using Fn = std::function<void(Args...)>;

    // Subscriber and member function; an Object subscriber that is destroyed is skipped.
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Fn fn;
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(object);
            fn = [ref, method](Args... a) {
                if (T* o = ref.Get()) (o->*method)(a...);
            };
        } else {
            fn = [object, method](Args... a) { (object->*method)(a...); };
        }
        Append({MakeKey(object, method), std::move(fn)});
    }
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveKey(MakeKey(object, method));
    }
    // Free function or lambda; keep the token to remove it.
    uint64_t Add(Fn fn) {
        CallbackKey k;
        k.token = ++NextToken();
        Append({k, std::move(fn)});
        return k.token;
    }
    void Remove(uint64_t token) {
        CallbackKey k;
        k.token = token;
        RemoveKey(k);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    size_t Count() const { return _list ? _list->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { _list.reset(); }

private:
    struct Entry {
        CallbackKey key;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static CallbackKey MakeKey(T* object, M method) {
        static_assert(sizeof(M) <= sizeof(CallbackKey::method));
        CallbackKey k;
        k.object = object;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    static uint64_t& NextToken() {
        static uint64_t t = 0;
        return t;
    }
    void Append(Entry e) {
        auto next = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        next->push_back(std::move(e));
        _list = std::move(next);
    }
    void RemoveKey(const CallbackKey& k) {
        if (!_list) return;
        for (size_t i = _list->size(); i-- > 0;) {
            if ((*_list)[i].key == k) {
                auto next = std::make_shared<List>(*_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _list = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> _list;
};

}  // namespace fc
