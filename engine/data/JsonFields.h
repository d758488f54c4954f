#pragma once
// Field visitors between reflected fields and JSON values.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataErrors.h"
#include "engine/scene/FieldVisitor.h"

namespace fc {

using Json = nlohmann::json;

// How references turn into JSON and back.
struct RefCodec {
    // JSON (an id, a content path, or a kept handle) -> object; null with `error` set on failure.
    std::function<Object*(const Json&, std::string& error)> read;
    // Object -> JSON; null when it cannot be written.
    std::function<Json(Object*)> write;
};

// Reads fields out of one JSON object; reports unknown keys once the fields were visited.
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const Json& object, std::string pointer, DataErrors& errors, const RefCodec& refs,
                    std::set<std::string> reserved = {});
    // The same with keys reserved by a list the caller keeps alive (read for every object of a file).
    JsonFieldReader(const Json& object, std::string pointer, DataErrors& errors, const RefCodec& refs,
                    const std::set<std::string>* reserved);
    bool IsReading() const override { return true; }
    void Value(const char* name, bool& v) override;
    void Value(const char* name, int& v) override;
    void Value(const char* name, float& v) override;
    void Value(const char* name, std::string& v) override;
    void Value(const char* name, Vec2& v) override;
    void Value(const char* name, Vec3& v) override;
    void Value(const char* name, Vec4& v) override;
    void Value(const char* name, Quat& v) override;
    void Value(const char* name, Color& v) override;
    void EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) override;
    void RefValue(const char* name, Handle& h, RefAdapter adapt) override;
    void ListValue(const char* name, ListAccess& list) override;
    void StructValue(const char* name, StructAccess& s) override;
    void LayerValue(const char* name, int& v, LayerKind kind) override;
    // Reports keys that no field took.
    void FinishObject();

private:
    const Json* Find(const char* name);
    // Where a field is in the file, for an error: built only when one is reported.
    std::string Where(const char* name) const;
    bool Floats(const Json& j, const char* name, float* out, size_t n, const char* what);

    const Json* _object;
    std::string _pointer;
    DataErrors& _errors;
    const RefCodec& _refs;
    std::set<std::string> _ownReserved;
    const std::set<std::string>* _reserved = &_ownReserved;
    // The object's keys some field took.
    std::vector<const std::string*> _seen;
    // Inside a list element or nested value.
    const Json* _current = nullptr;
    std::string _currentPointer;
};

// Writes fields into a JSON object; the ordered form keeps the fields' own order (saved scenes).
template <class J>
class BasicJsonFieldWriter final : public FieldVisitor {
public:
    BasicJsonFieldWriter(J& out, const RefCodec& refs) : _out(&out), _refs(refs) {}
    // Saved scenes: list elements leave out fields equal to a new element's (a loaded list
    // element starts as a new one).
    void LeaveOutDefaults(bool leaveOut) { _leaveOutDefaults = leaveOut; }
    bool IsReading() const override { return false; }
    void Value(const char* name, bool& v) override { Put(name, v); }
    void Value(const char* name, int& v) override { Put(name, v); }
    void Value(const char* name, float& v) override;
    void Value(const char* name, std::string& v) override { Put(name, v); }
    void Value(const char* name, Vec2& v) override;
    void Value(const char* name, Vec3& v) override;
    void Value(const char* name, Vec4& v) override;
    void Value(const char* name, Quat& v) override;
    void Value(const char* name, Color& v) override;
    void EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) override;
    void RefValue(const char* name, Handle& h, RefAdapter adapt) override;
    void ListValue(const char* name, ListAccess& list) override;
    void StructValue(const char* name, StructAccess& s) override;
    void LayerValue(const char* name, int& v, LayerKind kind) override;

private:
    void Put(const char* name, J value);
    J* _out;
    const RefCodec& _refs;
    J* _element = nullptr;  // target for a nameless (list element) value
    bool _leaveOutDefaults = false;
};

using OrderedJson = nlohmann::ordered_json;
using JsonFieldWriter = BasicJsonFieldWriter<Json>;
using OrderedJsonFieldWriter = BasicJsonFieldWriter<OrderedJson>;
extern template class BasicJsonFieldWriter<Json>;
extern template class BasicJsonFieldWriter<OrderedJson>;

// The JSON number for a float: the shortest decimal that reads back as the same float, so
// 0.1847f is written "0.1847", not "0.18469999730587006".
double ShortestDouble(float v);
// A saved number: whole numbers without a decimal point, as designers write them.
template <class J>
J NumberJson(double d) {
    if (d == static_cast<double>(static_cast<int64_t>(d)) && d > -1e15 && d < 1e15) return J(static_cast<int64_t>(d));
    return J(d);
}
// A rotation as written: Euler degrees [x, y, z] when they read back as exactly this quaternion,
// else [x, y, z, w].
std::vector<double> RotationNumbers(Quat q);

}  // namespace fc
