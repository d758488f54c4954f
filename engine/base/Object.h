#pragma once
// Every scene object and component is an Object with a stable handle: a slot index plus a
// generation. Destroying the object bumps the generation, so old handles resolve to nothing.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace fc {

struct Handle {
    uint32_t index = 0;  // 0 means none
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return _handle; }
    static Object* Resolve(Handle h);
    // `a` takes `b`'s place for every handle and `b` takes `a`'s: a content file read again
    // stands in for the old copy wherever it was referenced.
    static void SwapHandles(Object& a, Object& b);
    // A new generation in the same slot: every old handle reads as gone, as if this object had
    // been destroyed, while it lives on as a new one (a pooled copy taken back).
    void Renew();
    static size_t LiveCount();

private:
    Handle _handle;
};

// Weak handle to an Object of type T: reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _h(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_h)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Handle GetHandle() const { return _h; }
    void Reset() { _h = {}; }

private:
    Handle _h;
};

}  // namespace fc
