#include "engine/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/base/FloatText.h"
#include "engine/scene/Layers.h"

namespace fc {

namespace {
// Escapes a key for a JSON Pointer, where "/" separates the steps and "~" starts an escape:
// "a/b~c" becomes "a~1b~0c".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
const char* KindName(const Json& j) { return j.type_name(); }
}  // namespace

JsonFieldReader::JsonFieldReader(const Json& object, std::string pointer, DataErrors& errors, const RefCodec& refs,
                                 std::set<std::string> reserved)
    : _object(&object), _pointer(std::move(pointer)), _errors(errors), _refs(refs), _ownReserved(std::move(reserved)) {}

JsonFieldReader::JsonFieldReader(const Json& object, std::string pointer, DataErrors& errors, const RefCodec& refs,
                                 const std::set<std::string>* reserved)
    : _object(&object), _pointer(std::move(pointer)), _errors(errors), _refs(refs) {
    if (reserved) _reserved = reserved;
}

const Json* JsonFieldReader::Find(const char* name) {
    if (!name) return _current;
    if (!_object->is_object()) return nullptr;
    auto it = _object->find(name);
    if (it == _object->end()) return nullptr;
    _seen.push_back(&it.key());
    return &*it;
}

std::string JsonFieldReader::Where(const char* name) const {
    return name ? _pointer + "/" + Escape(name) : _currentPointer;
}

void JsonFieldReader::FinishObject() {
    if (!_object->is_object()) return;
    for (auto it = _object->begin(); it != _object->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_seen.begin(), _seen.end(), &key) == _seen.end() && !_reserved->count(key))
            _errors.Add(_pointer + "/" + Escape(key), "unknown field");
    }
}

void JsonFieldReader::Value(const char* name, bool& v) {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_boolean())
        v = j->get<bool>();
    else
        _errors.Add(Where(name), std::string("expected true or false, found ") + KindName(*j));
}

void JsonFieldReader::Value(const char* name, int& v) {
    const Json* j = Find(name);
    if (!j) return;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    double d = j->is_number() ? j->get<double>() : 0;
    if (!j->is_number() || std::floor(d) != d)
        _errors.Add(Where(name), std::string("expected a whole number, found ") + KindName(*j));
    else if (d < lo || d > hi)
        _errors.Add(Where(name), "number out of range");
    else
        v = j->is_number_integer() ? static_cast<int>(j->get<int64_t>()) : static_cast<int>(d);
}

void JsonFieldReader::Value(const char* name, float& v) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_number())
        _errors.Add(Where(name), std::string("expected a number, found ") + KindName(*j));
    else if (!(std::fabs(j->get<double>()) <= std::numeric_limits<float>::max()))
        _errors.Add(Where(name), "number out of range");
    else
        v = j->get<float>();
}

void JsonFieldReader::Value(const char* name, std::string& v) {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_string())
        v = j->get<std::string>();
    else
        _errors.Add(Where(name), std::string("expected a string, found ") + KindName(*j));
}

bool JsonFieldReader::Floats(const Json& j, const char* name, float* out, size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) {
        _errors.Add(Where(name), std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= std::numeric_limits<float>::max())) {
            _errors.Add(Where(name) + "/" + std::to_string(i), "expected a number");
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

void JsonFieldReader::Value(const char* name, Vec2& v) {
    if (const Json* j = Find(name)) {
        float f[2];
        if (Floats(*j, name, f, 2, "[x, y]")) v = {f[0], f[1]};
    }
}

void JsonFieldReader::Value(const char* name, Vec3& v) {
    if (const Json* j = Find(name)) {
        float f[3];
        if (Floats(*j, name, f, 3, "[x, y, z]")) v = {f[0], f[1], f[2]};
    }
}

void JsonFieldReader::Value(const char* name, Vec4& v) {
    if (const Json* j = Find(name)) {
        float f[4];
        if (Floats(*j, name, f, 4, "[x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
    }
}

void JsonFieldReader::Value(const char* name, Quat& v) {
    const Json* j = Find(name);
    if (!j) return;
    float f[4];
    if (j->is_array() && j->size() == 3) {
        if (Floats(*j, name, f, 3, "Euler degrees [x, y, z]")) v = Quat::Euler(f[0], f[1], f[2]);
    } else if (Floats(*j, name, f, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]")) {
        Quat q{f[0], f[1], f[2], f[3]};
        float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        v = std::fabs(len2 - 1.0f) > 1e-5f ? q.Normalized() : q;  // keep saved values exact
    }
}

void JsonFieldReader::Value(const char* name, Color& v) {
    const Json* j = Find(name);
    if (!j) return;
    float f[4] = {0, 0, 0, 1};
    if (j->is_array() && j->size() == 3) {
        if (Floats(*j, name, f, 3, "[r, g, b] or [r, g, b, a]")) v = {f[0], f[1], f[2], 1};
    } else if (Floats(*j, name, f, 4, "[r, g, b] or [r, g, b, a]")) {
        v = {f[0], f[1], f[2], f[3]};
    }
}

void JsonFieldReader::EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        for (const EnumEntry& e : entries)
            if (s == e.name) {
                v = e.value;
                return;
            }
        std::string names;
        for (const EnumEntry& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
        _errors.Add(Where(name), "unknown value '" + s + "' (one of " + names + ")");
    } else if (j->is_number_integer()) {
        v = j->get<int>();  // older files wrote the number
    } else {
        _errors.Add(Where(name), std::string("expected a name, found ") + KindName(*j));
    }
}

void JsonFieldReader::RefValue(const char* name, Handle& h, RefAdapter adapt) {
    const Json* j = Find(name);
    if (!j) return;
    if (j->is_null()) {
        h = {};
        return;
    }
    std::string error;
    Object* o = _refs.read ? _refs.read(*j, error) : nullptr;
    if (!o) {
        _errors.Add(Where(name), error.empty() ? "reference cannot be resolved" : error);
        h = {};
        return;
    }
    Object* typed = adapt(o);
    if (!typed) {
        _errors.Add(Where(name), "reference is not of the field's type");
        h = {};
        return;
    }
    h = typed->GetHandle();
}

void JsonFieldReader::ListValue(const char* name, ListAccess& list) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) {
        _errors.Add(Where(name), std::string("expected a list, found ") + KindName(*j));
        return;
    }
    list.Resize(j->size());
    const std::string p = Where(name);
    for (size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader element(Json::object(), p, _errors, _refs);
        element._current = &(*j)[i];
        element._currentPointer = p + "/" + std::to_string(i);
        list.VisitElement(element, i);
    }
}

void JsonFieldReader::StructValue(const char* name, StructAccess& s) {
    const Json* j = Find(name);
    if (!j) return;
    if (!j->is_object()) {
        _errors.Add(Where(name), std::string("expected an object, found ") + KindName(*j));
        return;
    }
    JsonFieldReader inner(*j, Where(name), _errors, _refs);
    s.VisitFields(inner);
    inner.FinishObject();
}

void JsonFieldReader::LayerValue(const char* name, int& v, LayerKind kind) {
    const Json* j = Find(name);
    if (!j) return;
    // `element`: the place in a list of layers, -1 for the field itself.
    auto layerOf = [&](const Json& e, long element, int& out) {
        auto where = [&] { return element < 0 ? Where(name) : Where(name) + "/" + std::to_string(element); };
        if (e.is_string()) {
            out = Layers::NameToLayer(e.get<std::string>());
            if (out < 0) _errors.Add(where(), "unknown layer '" + e.get<std::string>() + "'");
            return out >= 0;
        }
        if (e.is_number_integer() && e.get<int64_t>() >= 0 && e.get<int64_t>() < 32) {
            out = static_cast<int>(e.get<int64_t>());
            return true;
        }
        _errors.Add(where(), "expected a layer name or a number from 0 to 31");
        return false;
    };
    if (kind == LayerKind::Layer) {
        int layer = 0;
        if (layerOf(*j, -1, layer)) v = layer;
        return;
    }
    if (j->is_array()) {
        uint32_t bits = 0;
        for (size_t i = 0; i < j->size(); ++i) {
            int layer = 0;
            if (!layerOf((*j)[i], static_cast<long>(i), layer)) return;
            bits |= 1u << layer;
        }
        v = static_cast<int>(bits);
    } else if (j->is_number_integer() && j->get<int64_t>() >= std::numeric_limits<int>::min() &&
               j->get<int64_t>() <= std::numeric_limits<uint32_t>::max()) {
        v = static_cast<int>(static_cast<uint32_t>(j->get<int64_t>()));  // bits as a number, as older files have them
    } else {
        _errors.Add(Where(name), std::string("expected a list of layer names, found ") + KindName(*j));
    }
}

// Parses the float's shortest text again as a double, so that the double prints just as short.
// Infinity and NaN skip this and are returned unchanged.
double ShortestDouble(float v) {
    if (!std::isfinite(v)) return v;
    return std::strtod(ShortestFloatText(v).c_str(), nullptr);
}

// Angles worked out from a quaternion carry rounding noise, so this searches for tidy ones nearby:
// each axis is rounded to 0, 1, 2, 3 and then 4 decimals, and at each step whole-turn shifts of
// the axes are tried. The first triple that rebuilds q wins, so coarser rounding is preferred.
std::vector<double> RotationNumbers(Quat q) {
    Vec3 e = q.EulerAngles();
    // Compares without a tolerance, so that a written rotation loads as the same numbers. A
    // quaternion and its negation count as different here, though they turn alike.
    auto same = [&](Vec3 r) {
        Quat back = Quat::Euler(r.x, r.y, r.z);
        return back.x == q.x && back.y == q.y && back.z == q.z && back.w == q.w;
    };
    // Degrees as a designer types them (-45 as well as 315), if they give back this very quaternion.
    for (double scale : {1.0, 10.0, 100.0, 1000.0, 10000.0}) {
        float r[3];
        const float angles[3] = {e.x, e.y, e.z};
        for (int i = 0; i < 3; ++i) {
            // For 12.34 the rounds give 12, 12.3 and then 12.34; noise such as 44.999996 becomes
            // 45 in the first.
            r[i] = float(std::round(angles[i] * scale) / scale);
            if (r[i] == 0) r[i] = 0;  // no "-0"
        }
        for (float dx : {0.0f, -360.0f, 360.0f})
            for (float dy : {0.0f, -360.0f, 360.0f})
                for (float dz : {0.0f, -360.0f, 360.0f}) {
                    Vec3 c{r[0] + dx, r[1] + dy, r[2] + dz};
                    // An angle of 315 is tried as it is and as -45; 675 is more than one turn and
                    // is skipped.
                    if (std::fabs(c.x) > 360 || std::fabs(c.y) > 360 || std::fabs(c.z) > 360) continue;
                    if (same(c)) return {ShortestDouble(c.x), ShortestDouble(c.y), ShortestDouble(c.z)};
                }
    }
    return {ShortestDouble(q.x), ShortestDouble(q.y), ShortestDouble(q.z), ShortestDouble(q.w)};
}

namespace {
template <class J>
J N(float v) {
    return NumberJson<J>(ShortestDouble(v));
}
}  // namespace

// Every write ends here. A named value goes into the object; a nameless one goes to the slot
// ListValue set up, and is dropped if there is none.
template <class J>
void BasicJsonFieldWriter<J>::Put(const char* name, J value) {
    if (!name) {
        if (_element) *_element = std::move(value);
        return;
    }
    (*_out)[name] = std::move(value);
}

template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, float& v) {
    Put(name, N<J>(v));
}
template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, Vec2& v) {
    Put(name, J::array({N<J>(v.x), N<J>(v.y)}));
}
template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, Vec3& v) {
    Put(name, J::array({N<J>(v.x), N<J>(v.y), N<J>(v.z)}));
}
template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, Vec4& v) {
    Put(name, J::array({N<J>(v.x), N<J>(v.y), N<J>(v.z), N<J>(v.w)}));
}
template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, Quat& v) {
    J arr = J::array();
    for (double d : RotationNumbers(v)) arr.push_back(NumberJson<J>(d));
    Put(name, std::move(arr));
}
template <class J>
void BasicJsonFieldWriter<J>::Value(const char* name, Color& v) {
    Put(name, J::array({N<J>(v.r), N<J>(v.g), N<J>(v.b), N<J>(v.a)}));
}

// A value that matches no entry is written as its number, which the reader accepts in place of a
// name.
template <class J>
void BasicJsonFieldWriter<J>::EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) {
    for (const EnumEntry& e : entries)
        if (e.value == v) {
            Put(name, e.name);
            return;
        }
    Put(name, v);
}

// A handle that resolves to nothing, or a codec with no write function, gives null, which the
// reader turns into an empty handle.
template <class J>
void BasicJsonFieldWriter<J>::RefValue(const char* name, Handle& h, RefAdapter) {
    Object* o = Object::Resolve(h);
    Put(name, o && _refs.write ? J(_refs.write(o)) : J(nullptr));
}

template <class J>
void BasicJsonFieldWriter<J>::ListValue(const char* name, ListAccess& list) {
    J arr = J::array();
    for (size_t i = 0; i < list.Size(); ++i) {
        J element;
        J scratch = J::object();
        // The element's nameless value lands in `element`; `scratch` is there because a writer has
        // to be given an object.
        BasicJsonFieldWriter w(scratch, _refs);
        w._element = &element;
        w._leaveOutDefaults = _leaveOutDefaults;
        list.VisitElement(w, i);
        arr.push_back(std::move(element));
    }
    Put(name, std::move(arr));
}

template <class J>
void BasicJsonFieldWriter<J>::StructValue(const char* name, StructAccess& s) {
    J obj = J::object();
    BasicJsonFieldWriter w(obj, _refs);
    w._leaveOutDefaults = _leaveOutDefaults;
    s.VisitFields(w);
    if (!name && _leaveOutDefaults) {  // a list element: what a new element has is left out
        // If a fresh element is {"speed": 5, "count": 0}, then {"speed": 5, "count": 1} is saved
        // as {"count": 1}. When VisitFreshFields returns false there is nothing to compare with,
        // and all fields stay.
        J fresh = J::object();
        BasicJsonFieldWriter f(fresh, _refs);
        // Both sides are written under the same rule; otherwise equal lists nested in them could
        // come out different.
        f._leaveOutDefaults = true;
        if (s.VisitFreshFields(f))
            for (auto it = fresh.begin(); it != fresh.end(); ++it)
                if (auto mine = obj.find(it.key()); mine != obj.end() && *mine == it.value()) obj.erase(mine);
    }
    Put(name, std::move(obj));
}

template <class J>
void BasicJsonFieldWriter<J>::LayerValue(const char* name, int& v, LayerKind kind) {
    if (kind == LayerKind::Layer) {
        std::string layer = Layers::LayerToName(v);
        Put(name, layer.empty() ? J(v) : J(layer));
        return;
    }
    // A mask of 5 gives the names of layers 0 and 2. If either has no name, the names gathered so
    // far are dropped and 5 is written, since a partial list would lose bits.
    J names = J::array();
    uint32_t bits = static_cast<uint32_t>(v);
    for (int layer = 0; layer < 32; ++layer) {
        if (!(bits & (1u << layer))) continue;
        std::string n = Layers::LayerToName(layer);
        if (n.empty()) {
            Put(name, v);  // a layer without a name: the bits as they are
            return;
        }
        names.push_back(n);
    }
    Put(name, std::move(names));
}

// The template bodies live in this file and the header declares these two as extern, so a writer
// for another JSON type needs its own line here.
template class BasicJsonFieldWriter<Json>;
template class BasicJsonFieldWriter<OrderedJson>;

}  // namespace fc
