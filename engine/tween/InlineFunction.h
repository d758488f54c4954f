/*
 * Erases the type of a callable behind two function pointers: one invokes what the buffer holds,
 * the other moves or destroys it. Assign chooses the storage and sets both pointers to match, and
 * later operations go through them without knowing the type. A null call pointer means empty. A
 * null manage pointer on a non-empty function means that its bytes can be copied and dropped
 * without further work.
 */
#pragma once
// A move-only callable kept inline when small (captures up to kInlineBytes), so pooled tweens
// and routines can take lambdas without touching the heap. Larger callables fall back to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace fc {

template <class Sig, size_t kInlineBytes = 32>
class InlineFunction;

template <class R, class... Args, size_t kInlineBytes>
class InlineFunction<R(Args...), kInlineBytes> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    // The function's own type is excluded so that moving one picks the move constructor instead of
    // wrapping it in another.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& o) noexcept { MoveFrom(o); }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _call != nullptr; }
    // The function must not be empty, as the call pointer is used unchecked. The const is cast
    // away, so a mutable lambda can change its captures even through a const function.
    R operator()(Args... args) const { return _call(const_cast<void*>(Storage()), std::forward<Args>(args)...); }

    void Reset() {
        if (_manage) _manage(Storage(), nullptr);
        _call = nullptr;
        _manage = nullptr;
    }

private:
    using Call = R (*)(void*, Args...);
    // dst null: destroy src; else move src into dst (and destroy src).
    using Manage = void (*)(void* src, void* dst);

    template <class F>
    void Assign(F&& f) {
        using D = std::decay_t<F>;
        // A null function or member pointer leaves the object empty, so the bool test reports it
        // correctly.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;
        }
        // A type whose move may throw goes to the heap, because moving this class is noexcept.
        if constexpr (sizeof(D) <= kInlineBytes && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (Storage()) D(std::forward<F>(f));
            _call = [](void* p, Args... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); };
            if constexpr (!(std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D>)) {
                _manage = [](void* src, void* dst) {
                    D* s = static_cast<D*>(src);
                    if (dst) ::new (dst) D(std::move(*s));
                    s->~D();
                };
            }
        } else {
            D* heap = new D(std::forward<F>(f));
            ::new (Storage()) D*(heap);
            _call = [](void* p, Args... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); };
            // A move hands over just the heap pointer, so the callable stays at its address; it is
            // deleted only when there is no destination.
            _manage = [](void* src, void* dst) {
                D** s = static_cast<D**>(src);
                if (dst) {
                    ::new (dst) D*(*s);
                } else {
                    delete *s;
                }
            };
        }
    }
    // Expects this object to be empty, since nothing held here is released first. The source ends
    // up empty, so its destructor does not destroy the callable a second time.
    void MoveFrom(InlineFunction& o) {
        if (!o._call) return;
        if (o._manage) {
            o._manage(o.Storage(), Storage());
        } else {
            for (size_t i = 0; i < kInlineBytes; ++i) _buf[i] = o._buf[i];
        }
        _call = o._call;
        _manage = o._manage;
        o._call = nullptr;
        o._manage = nullptr;
    }
    void* Storage() { return _buf; }
    const void* Storage() const { return _buf; }

    alignas(std::max_align_t) unsigned char _buf[kInlineBytes];
    Call _call = nullptr;
    Manage _manage = nullptr;
};

}  // namespace fc
