#include "engine/data/JsonFields.h"

#include <cmath>
#include <limits>

namespace fc {

namespace {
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
    : _object(&object), _pointer(std::move(pointer)), _errors(errors), _refs(refs), _seen(std::move(reserved)) {}

const Json* JsonFieldReader::Find(const char* name, std::string& pointer) {
    if (!name) {
        pointer = _currentPointer;
        return _current;
    }
    _seen.insert(name);
    if (!_object->is_object()) return nullptr;
    auto it = _object->find(name);
    if (it == _object->end()) return nullptr;
    pointer = _pointer + "/" + Escape(name);
    return &*it;
}

void JsonFieldReader::FinishObject() {
    if (!_object->is_object()) return;
    for (auto it = _object->begin(); it != _object->end(); ++it)
        if (!_seen.count(it.key())) _errors.Add(_pointer + "/" + Escape(it.key()), "unknown field");
}

void JsonFieldReader::Value(const char* name, bool& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (j->is_boolean())
        v = j->get<bool>();
    else
        _errors.Add(p, std::string("expected true or false, found ") + KindName(*j));
}

void JsonFieldReader::Value(const char* name, int& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    double d = j->is_number() ? j->get<double>() : 0;
    if (!j->is_number() || std::floor(d) != d)
        _errors.Add(p, std::string("expected a whole number, found ") + KindName(*j));
    else if (d < lo || d > hi)
        _errors.Add(p, "number out of range");
    else
        v = j->is_number_integer() ? static_cast<int>(j->get<int64_t>()) : static_cast<int>(d);
}

void JsonFieldReader::Value(const char* name, float& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (!j->is_number())
        _errors.Add(p, std::string("expected a number, found ") + KindName(*j));
    else if (!(std::fabs(j->get<double>()) <= std::numeric_limits<float>::max()))
        _errors.Add(p, "number out of range");
    else
        v = j->get<float>();
}

void JsonFieldReader::Value(const char* name, std::string& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (j->is_string())
        v = j->get<std::string>();
    else
        _errors.Add(p, std::string("expected a string, found ") + KindName(*j));
}

bool JsonFieldReader::Floats(const Json& j, const std::string& p, float* out, size_t n, const char* what) {
    if (!j.is_array() || j.size() != n) {
        _errors.Add(p, std::string("expected ") + what);
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= std::numeric_limits<float>::max())) {
            _errors.Add(p + "/" + std::to_string(i), "expected a number");
            return false;
        }
    }
    for (size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return true;
}

void JsonFieldReader::Value(const char* name, Vec2& v) {
    std::string p;
    if (const Json* j = Find(name, p)) {
        float f[2];
        if (Floats(*j, p, f, 2, "[x, y]")) v = {f[0], f[1]};
    }
}

void JsonFieldReader::Value(const char* name, Vec3& v) {
    std::string p;
    if (const Json* j = Find(name, p)) {
        float f[3];
        if (Floats(*j, p, f, 3, "[x, y, z]")) v = {f[0], f[1], f[2]};
    }
}

void JsonFieldReader::Value(const char* name, Vec4& v) {
    std::string p;
    if (const Json* j = Find(name, p)) {
        float f[4];
        if (Floats(*j, p, f, 4, "[x, y, z, w]")) v = {f[0], f[1], f[2], f[3]};
    }
}

void JsonFieldReader::Value(const char* name, Quat& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    float f[4];
    if (j->is_array() && j->size() == 3) {
        if (Floats(*j, p, f, 3, "Euler degrees [x, y, z]")) v = Quat::Euler(f[0], f[1], f[2]);
    } else if (Floats(*j, p, f, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]")) {
        Quat q{f[0], f[1], f[2], f[3]};
        float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        v = std::fabs(len2 - 1.0f) > 1e-5f ? q.Normalized() : q;  // keep saved values exact
    }
}

void JsonFieldReader::Value(const char* name, Color& v) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    float f[4] = {0, 0, 0, 1};
    if (j->is_array() && j->size() == 3) {
        if (Floats(*j, p, f, 3, "[r, g, b] or [r, g, b, a]")) v = {f[0], f[1], f[2], 1};
    } else if (Floats(*j, p, f, 4, "[r, g, b] or [r, g, b, a]")) {
        v = {f[0], f[1], f[2], f[3]};
    }
}

void JsonFieldReader::EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) {
    std::string p;
    const Json* j = Find(name, p);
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
        _errors.Add(p, "unknown value '" + s + "' (one of " + names + ")");
    } else if (j->is_number_integer()) {
        v = j->get<int>();  // older files wrote the number
    } else {
        _errors.Add(p, std::string("expected a name, found ") + KindName(*j));
    }
}

void JsonFieldReader::RefValue(const char* name, Handle& h, RefAdapter adapt) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (j->is_null()) {
        h = {};
        return;
    }
    std::string error;
    Object* o = _refs.read ? _refs.read(*j, error) : nullptr;
    if (!o) {
        _errors.Add(p, error.empty() ? "reference cannot be resolved" : error);
        h = {};
        return;
    }
    Object* typed = adapt(o);
    if (!typed) {
        _errors.Add(p, "reference is not of the field's type");
        h = {};
        return;
    }
    h = typed->GetHandle();
}

void JsonFieldReader::ListValue(const char* name, ListAccess& list) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (!j->is_array()) {
        _errors.Add(p, std::string("expected a list, found ") + KindName(*j));
        return;
    }
    list.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader element(Json::object(), p, _errors, _refs);
        element._current = &(*j)[i];
        element._currentPointer = p + "/" + std::to_string(i);
        list.VisitElement(element, i);
    }
}

void JsonFieldReader::StructValue(const char* name, StructAccess& s) {
    std::string p;
    const Json* j = Find(name, p);
    if (!j) return;
    if (!j->is_object()) {
        _errors.Add(p, std::string("expected an object, found ") + KindName(*j));
        return;
    }
    JsonFieldReader inner(*j, p, _errors, _refs);
    s.VisitFields(inner);
    inner.FinishObject();
}


void JsonFieldWriter::Put(const char* name, Json value) {
    if (!name) {
        if (_element) *_element = std::move(value);
        return;
    }
    (*_out)[name] = std::move(value);
}

void JsonFieldWriter::EnumValue(const char* name, int& v, std::span<const EnumEntry> entries) {
    for (const EnumEntry& e : entries)
        if (e.value == v) {
            Put(name, e.name);
            return;
        }
    Put(name, v);
}

void JsonFieldWriter::RefValue(const char* name, Handle& h, RefAdapter) {
    Object* o = Object::Resolve(h);
    Put(name, o && _refs.write ? _refs.write(o) : Json(nullptr));
}

void JsonFieldWriter::ListValue(const char* name, ListAccess& list) {
    Json arr = Json::array();
    for (size_t i = 0; i < list.Size(); ++i) {
        Json element;
        Json scratch = Json::object();
        JsonFieldWriter w(scratch, _refs);
        w._element = &element;
        list.VisitElement(w, i);
        arr.push_back(std::move(element));
    }
    Put(name, std::move(arr));
}

void JsonFieldWriter::StructValue(const char* name, StructAccess& s) {
    Json obj = Json::object();
    JsonFieldWriter w(obj, _refs);
    s.VisitFields(w);
    Put(name, std::move(obj));
}

}  // namespace fc
