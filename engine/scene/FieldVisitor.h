#pragma once
// Field reflection: each component and settings asset lists its saved fields once, in
// `Fields(FieldVisitor&)`. The same list loads, saves, copies and shows it in the editor.
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Object.h"

namespace fc {

struct EnumEntry {
    const char* name;
    int value;
};

// Specialise for each saved enumeration: `static std::span<const EnumEntry> Entries()`.
template <class E>
struct EnumNames;

class FieldVisitor;

// Type-erased access to a list field.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(FieldVisitor& v, size_t i) = 0;
};

// Type-erased access to a nested value with its own Fields().
class StructAccess {
public:
    virtual ~StructAccess() = default;
    virtual void VisitFields(FieldVisitor& v) = 0;
    // Visits a freshly made value of the type (what a new list element starts as); false when
    // the type cannot make one.
    virtual bool VisitFreshFields(FieldVisitor&) { return false; }
};

// Turns a resolved object (scene object, component or asset) into the referenced type, or null.
using RefAdapter = Object* (*)(Object*);

class Component;
class SceneObject;

namespace detail {
// The first component on the object (or on a component's object) that `accepts` takes.
Object* FindComponentOn(Object* o, bool (*accepts)(Object*));
// A component's scene object; the object itself for a scene object.
Object* SceneObjectOf(Object* o);
}  // namespace detail

// How a saved reference becomes the field's type: a component field given a scene object takes
// that object's component of the type; a scene object field given a component takes its owner.
template <class T>
Object* AdaptRef(Object* o) {
    if (!o) return nullptr;
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if constexpr (std::is_base_of_v<Component, T>) {
        return detail::FindComponentOn(o, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; });
    } else if constexpr (std::is_same_v<T, SceneObject>) {
        return detail::SceneObjectOf(o);
    } else {
        return nullptr;
    }
}

// Optional hints for a properties panel; loading, saving and copying ignore them.
struct FieldHints {
    float min = 0, max = 0;  // a range when max > min
    float step = 0;          // drag or arrow step; 0: the properties panel's own
    bool multiline = false;  // a text edited over several lines
    bool colour = false;     // a Vec3 or Vec4 shown as a colour
    // An enumeration's colour per value (the designers' colour coding); null when it has none.
    Color (*enumColour)(int value) = nullptr;
    // A reference the level cannot do without: what goes wrong when it is empty (the level
    // validator's finding). Null for a reference that may stay empty.
    const char* required = nullptr;
    static FieldHints Range(float lo, float hi, float step = 0) { return {lo, hi, step, false, false}; }
    static FieldHints Step(float step) { return {0, 0, step, false, false}; }
    static FieldHints Multiline() { return {0, 0, 0, true, false}; }
    static FieldHints Colour() { return {0, 0, 0, false, true}; }
    static FieldHints EnumColours(Color (*colourOf)(int)) { return {0, 0, 0, false, false, colourOf}; }
    static FieldHints Required(const char* why) { return {0, 0, 0, false, false, nullptr, why}; }
    bool HasRange() const { return max > min; }
};

// What an int field holding layers means: one layer's number, or layer bits.
enum class LayerKind { Layer, Mask };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // True when values flow into the object (loading, copying in, editing).
    virtual bool IsReading() const = 0;

    // A null name addresses the current list element.
    virtual void Value(const char* name, bool& v) = 0;
    virtual void Value(const char* name, int& v) = 0;
    virtual void Value(const char* name, float& v) = 0;
    virtual void Value(const char* name, std::string& v) = 0;
    virtual void Value(const char* name, Vec2& v) = 0;
    virtual void Value(const char* name, Vec3& v) = 0;
    virtual void Value(const char* name, Vec4& v) = 0;
    virtual void Value(const char* name, Quat& v) = 0;
    virtual void Value(const char* name, Color& v) = 0;
    virtual void EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) = 0;
    virtual void RefValue(const char* name, Handle& h, RefAdapter adapt) = 0;
    virtual void ListValue(const char* name, ListAccess& list) = 0;
    virtual void StructValue(const char* name, StructAccess& s) = 0;
    // A layer number or layer bits, saved as layer names; plain numbers to visitors that do not care.
    virtual void LayerValue(const char* name, int& v, LayerKind) { Value(name, v); }
    // Hints for the field of this name, given just before it.
    virtual void Hint(const char* /*name*/, const FieldHints&) {}

    template <class T>
    void Field(const char* name, T& v);
    template <class T>
    void Field(const char* name, T& v, const FieldHints& hints) {
        Hint(name, hints);
        Field(name, v);
    }
    // A layer's number, saved as its name ("Ground").
    void LayerField(const char* name, int& layer) { LayerValue(name, layer, LayerKind::Layer); }
    // Layer bits, saved as the layers' names (["Ground", "Obstacle"]).
    void LayerMaskField(const char* name, int& mask) { LayerValue(name, mask, LayerKind::Mask); }
    void LayerMaskField(const char* name, uint32_t& mask) {
        int bits = static_cast<int>(mask);
        LayerValue(name, bits, LayerKind::Mask);
        if (IsReading()) mask = static_cast<uint32_t>(bits);
    }
};

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<FieldVisitor&>()))>> : std::true_type {
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : _v(v) {}
    size_t Size() const override { return _v.size(); }
    void Resize(size_t n) override { _v.resize(n); }
    void VisitElement(FieldVisitor& v, size_t i) override { v.Field(nullptr, _v[i]); }

private:
    std::vector<T>& _v;
};

template <class T>
class MemberFieldsAccess final : public StructAccess {
public:
    explicit MemberFieldsAccess(T& t) : _t(t) {}
    void VisitFields(FieldVisitor& v) override { _t.Fields(v); }
    bool VisitFreshFields(FieldVisitor& v) override {
        if constexpr (std::is_default_constructible_v<T>) {
            T fresh{};
            fresh.Fields(v);
            return true;
        } else {
            return false;
        }
    }

private:
    T& _t;
};

template <class T>
void FieldVisitor::Field(const char* name, T& v) {
    if constexpr (std::is_enum_v<T>) {
        int i = static_cast<int>(v);
        EnumValue(name, i, EnumNames<T>::Entries());
        if (IsReading()) v = static_cast<T>(i);
    } else if constexpr (IsRef<T>::value) {
        Handle h = v.GetHandle();
        RefValue(name, h, &AdaptRef<typename IsRef<T>::Target>);
        if (IsReading())
            v = Ref<typename IsRef<T>::Target>(
                static_cast<typename IsRef<T>::Target*>(AdaptRef<typename IsRef<T>::Target>(Object::Resolve(h))));
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<typename IsVector<T>::Element> access(v);
        ListValue(name, access);
    } else if constexpr (HasFields<T>::value) {
        MemberFieldsAccess<T> access(v);
        StructValue(name, access);
    } else {
        Value(name, v);
    }
}

// Declares the names of an enumeration for the data files.
#define FC_ENUM_NAMES(Enum, ...)                                  \
    template <>                                                   \
    struct fc::EnumNames<Enum> {                                  \
        static std::span<const fc::EnumEntry> Entries() {         \
            static const fc::EnumEntry entries[] = {__VA_ARGS__}; \
            return entries;                                       \
        }                                                         \
    }

}  // namespace fc
