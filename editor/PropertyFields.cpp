/*
 * Lists a component's or asset's fields as a tree of values and writes one of them back by its
 * slash path. Both jobs run the object's own field function with a visitor: the collector copies
 * each visited field into the tree, while the setter compares each position with the target and
 * assigns on a match. An edit first lists the fields to look the path up, then makes a second pass
 * that writes. Errors come back as text, empty meaning success, and a component is validated after
 * a successful edit while an asset is not.
 */
#include "editor/PropertyFields.h"

#include <cmath>
#include <functional>

#include "editor/ObjectPaths.h"
#include "editor/SceneReferences.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace fc::editor {

namespace {

// Cuts at each slash and keeps empty parts: "grounds/2" gives "grounds" and "2", "a/" gives "a"
// and "", and an empty path gives one empty part. The parts must equal what the visitors push on
// `_at`, so list indices stay plain decimal text.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        out.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return out;
}

Json Floats(std::initializer_list<float> values) {
    Json a = Json::array();
    for (float f : values) a.push_back(ShortestDouble(f));
    return a;
}

// Walks the fields keeping the path of where it stands.
class PathVisitor : public FieldVisitor {
protected:
    // Names of the enclosing lists and structs and the indices of list elements, outermost first.
    // Each push is popped once the nested visit ends, or the paths of later siblings would be
    // wrong.
    std::vector<std::string> _at;
    // `name` is null for a list element, whose index is already the last entry of `_at`:
    // {"grounds", "2"} with null gives "grounds/2".
    std::string PathOf(const char* name) const {
        std::string p;
        for (const std::string& s : _at) p += (p.empty() ? "" : "/") + s;
        if (name) p += (p.empty() ? "" : "/") + std::string(name);
        return p;
    }
};

class Collector final : public PathVisitor {
public:
    // The top of `_stack` is the list now being filled, starting with the root. It holds the
    // address of a member, so a copied collector would still point into the one it was copied
    // from.
    explicit Collector(bool readOnly) : _readOnly(readOnly) { _stack.push_back(&_root); }
    // Moves the tree out, so call it once, after the walk.
    std::vector<PropertyField> Take() { return std::move(_root); }
    bool IsReading() const override { return false; }

    // A hint arrives before its field and waits here under its name until `Add` sees the next
    // named field.
    void Hint(const char* name, const FieldHints& h) override {
        _hintName = name ? name : "";
        _hint = h;
    }
    void Value(const char* n, bool& v) override { Add(n, PropertyField::Bool, v); }
    void Value(const char* n, int& v) override { Add(n, PropertyField::Int, v); }
    void Value(const char* n, float& v) override { Add(n, PropertyField::Float, ShortestDouble(v)); }
    void Value(const char* n, std::string& v) override { Add(n, PropertyField::Text, v); }
    void Value(const char* n, Vec2& v) override { Add(n, PropertyField::Vec2, Floats({v.x, v.y})); }
    void Value(const char* n, Vec3& v) override {
        PropertyField& f = Add(n, PropertyField::Vec3, Floats({v.x, v.y, v.z}));
        // The hints are attached inside `Add`, so the kind can change only afterwards. The value
        // keeps three numbers, and the setter, which goes by the C++ type, expects three back; a
        // `Color` takes four.
        if (f.hints.colour) f.kind = PropertyField::Colour;
    }
    void Value(const char* n, Vec4& v) override {
        PropertyField& f = Add(n, PropertyField::Vec4, Floats({v.x, v.y, v.z, v.w}));
        if (f.hints.colour) f.kind = PropertyField::Colour;
    }
    void Value(const char* n, Quat& v) override {
        // Shown as three angles; the setter turns three angles back into a quaternion with
        // `Quat::Euler`.
        Vec3 e = v.EulerAngles();
        Add(n, PropertyField::Rotation, Floats({e.x, e.y, e.z}));
    }
    void Value(const char* n, Color& v) override { Add(n, PropertyField::Colour, Floats({v.r, v.g, v.b, v.a})); }
    void EnumValue(const char* n, int& v, std::span<const EnumEntry> entries) override {
        PropertyField& f = Add(n, PropertyField::Enum, v);
        f.entries.assign(entries.begin(), entries.end());
    }
    void RefValue(const char* n, Handle& h, RefAdapter adapt) override {
        // A handle that resolves to nothing is listed as null, the same as an empty reference.
        // `target` is a plain pointer taken at listing time, so it does not follow later changes
        // to the scene.
        Object* o = Object::Resolve(h);
        PropertyField& f = Add(n, PropertyField::Reference, o ? Json(DescribeReference(o)) : Json());
        f.adapt = adapt;
        f.target = o;
    }
    void LayerValue(const char* n, int& v, LayerKind kind) override {
        Add(n, kind == LayerKind::Layer ? PropertyField::Layer : PropertyField::LayerMask, v);
    }
    void ListValue(const char* n, ListAccess& list) override {
        PropertyField& f = Add(n, PropertyField::List, Json(list.Size()));
        Nest(n, f, [&] {
            for (size_t i = 0; i < list.Size(); ++i) {
                // Set anew for each element, since a list nested in the previous element
                // overwrites it. An element visited with a null name gets "[2]" as its name, while
                // its path ends in "/2".
                _elementName = "[" + std::to_string(i) + "]";
                _at.push_back(std::to_string(i));
                list.VisitElement(*this, i);
                _at.pop_back();
            }
        });
    }
    void StructValue(const char* n, StructAccess& s) override {
        PropertyField& f = Add(n, PropertyField::Struct, Json());
        Nest(n, f, [&] { s.VisitFields(*this); });
    }

private:
    // Appends to the list on top of the stack. The returned reference holds only until that list
    // grows again, so callers finish with it before the next field is added.
    PropertyField& Add(const char* n, PropertyField::Kind kind, Json value) {
        PropertyField f;
        f.kind = kind;
        f.name = n ? std::string(n) : _elementName;
        f.path = PathOf(n);
        f.value = std::move(value);
        f.readOnly = _readOnly;
        // A hint counts only for the field it names. Any named field then clears it, so a hint
        // whose field did not follow directly cannot reach a later one of the same name. List
        // elements neither take nor clear hints.
        if (n && _hintName == n) f.hints = _hint;
        if (n) _hintName.clear();
        _stack.back()->push_back(std::move(f));
        return _stack.back()->back();
    }
    template <class F>
    void Nest(const char* n, PropertyField& f, F&& body) {
        // `f` may move as its siblings grow: keep its place by index.
        std::vector<PropertyField>* list = _stack.back();
        // Works because `f` is an element of the list on top of the stack, where `Add` has just
        // put it.
        size_t index = static_cast<size_t>(&f - list->data());
        std::vector<PropertyField> children;
        // While `body` runs, `Add` fills this local list; it is moved into its parent once the
        // stack is back to the parent's level. Deeper nesting repeats this one level further down.
        _stack.push_back(&children);
        if (n) _at.push_back(n);
        body();
        if (n) _at.pop_back();
        _stack.pop_back();
        (*list)[index].children = std::move(children);
    }

    bool _readOnly;
    std::vector<PropertyField> _root;
    std::vector<std::vector<PropertyField>*> _stack;
    std::string _hintName, _elementName;
    FieldHints _hint;
};

// Sets the one field at `target`; every other field keeps its value.
class Setter final : public PathVisitor {
public:
    // Keeps a reference to `value`, which must outlive the walk. Scene and content may be null for
    // a resize, which looks up no reference.
    Setter(std::vector<std::string> target, const Json& value, Scene* scene, ContentDatabase* content)
        : _target(std::move(target)), _value(value), _scene(scene), _content(content) {}
    bool IsReading() const override { return true; }
    // Empty also when the walk met no field at the target, so callers check first that the path
    // exists.
    const std::string& Error() const { return _error; }
    // Instead of a value, resize the list at the target.
    void ResizeTo(size_t n) {
        _resize = n;
        _resizing = true;
    }

    void Value(const char* n, bool& v) override {
        if (Here(n) && Want(_value.is_boolean(), "true or false")) v = _value.get<bool>();
    }
    void Value(const char* n, int& v) override {
        // Fractions are accepted and rounded, halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        if (Here(n) && Want(_value.is_number(), "a whole number"))
            v = static_cast<int>(std::lround(_value.get<double>()));
    }
    void Value(const char* n, float& v) override {
        if (Here(n) && Want(_value.is_number(), "a number")) v = _value.get<float>();
    }
    void Value(const char* n, std::string& v) override {
        if (Here(n) && Want(_value.is_string(), "a text")) v = _value.get<std::string>();
    }
    void Value(const char* n, Vec2& v) override {
        float f[2];
        // The numbers go to a local array first, so a bad entry leaves the field as it was: [1,
        // "x"] changes neither x nor y.
        if (Here(n) && Numbers(f, 2)) v = {f[0], f[1]};
    }
    void Value(const char* n, Vec3& v) override {
        float f[3];
        if (Here(n) && Numbers(f, 3)) v = {f[0], f[1], f[2]};
    }
    void Value(const char* n, Vec4& v) override {
        float f[4];
        if (Here(n) && Numbers(f, 4)) v = {f[0], f[1], f[2], f[3]};
    }
    void Value(const char* n, Quat& v) override {
        float f[3];
        if (Here(n) && Numbers(f, 3)) v = Quat::Euler(f[0], f[1], f[2]);
    }
    void Value(const char* n, Color& v) override {
        float f[4];
        if (Here(n) && Numbers(f, 4)) v = Color(f[0], f[1], f[2], f[3]);
    }
    void EnumValue(const char* n, int& v, std::span<const EnumEntry> entries) override {
        if (!Here(n)) return;
        // Takes the entry's number or its exact name. With no match, the error lists the names
        // allowed and the field keeps its value.
        for (const EnumEntry& e : entries)
            if ((_value.is_number_integer() && _value.get<int>() == e.value) ||
                (_value.is_string() && _value.get<std::string>() == e.name)) {
                v = e.value;
                return;
            }
        std::string names;
        for (const EnumEntry& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
        _error = "expected one of " + names;
    }
    void RefValue(const char* n, Handle& h, RefAdapter adapt) override {
        if (!Here(n)) return;
        std::string why;
        // A null result has two meanings, told apart by `why`: with text it is a failed lookup,
        // without it the value was null and the reference is cleared below.
        Object* o = _scene && _content ? ResolveReference(_value, *_scene, *_content, why) : nullptr;
        if (!why.empty()) {
            _error = why;
            return;
        }
        Object* fitted = o ? adapt(o) : nullptr;
        if (o && !fitted) {
            // Reading the value as text cannot fail here, since an object is found only for a
            // string value.
            _error = "'" + _value.get<std::string>() + "' does not fit this reference";
            return;
        }
        // Stores the handle of the object that `adapt` returned, which need not be the one the
        // path named.
        h = fitted ? fitted->GetHandle() : Handle{};
    }
    void LayerValue(const char* n, int& v, LayerKind) override {
        // Stricter than the plain integer field: a number held as floating point, such as 2.0, is
        // refused instead of rounded.
        if (Here(n) && Want(_value.is_number_integer(), "a layer number")) v = _value.get<int>();
    }
    void ListValue(const char* n, ListAccess& list) override {
        // The list itself is the target, so it is resized or refused, and its elements are not
        // walked.
        if (Here(n)) {
            if (_resizing)
                list.Resize(_resize);
            else
                _error = "a list is changed element by element";
            return;
        }
        if (!Within(n)) return;
        if (n) _at.push_back(n);
        for (size_t i = 0; i < list.Size(); ++i) {
            _at.push_back(std::to_string(i));
            // Tested with the index already on `_at`, so just the branch holding the target is
            // entered. For "channels/0/name", element 0 matches as a prefix and element 1 is
            // skipped.
            if (Within(nullptr)) list.VisitElement(*this, i);
            _at.pop_back();
        }
        if (n) _at.pop_back();
    }
    void StructValue(const char* n, StructAccess& s) override {
        if (Here(n)) {
            _error = "a nested value is changed field by field";
            return;
        }
        // Skips structs off the target's path. Inside the right one, `_at` grows by its name so
        // that the inner fields compare with their full path.
        if (!Within(n)) return;
        if (n) _at.push_back(n);
        s.VisitFields(*this);
        if (n) _at.pop_back();
    }

private:
    // Whole-path equality. For a list element `n` is null, and `_at` with its index is already the
    // full path.
    bool Here(const char* n) {
        std::vector<std::string> p = _at;
        if (n) p.push_back(n);
        return p == _target;
    }
    // The target lies at or below this field.
    bool Within(const char* n) const {
        std::vector<std::string> p = _at;
        if (n) p.push_back(n);
        // The size test must come first: `std::equal` is given no end for the target and would
        // read past it when `p` is longer. {"grounds", "1"} is no prefix of {"grounds", "2"}, but
        // {"grounds"} is.
        return p.size() <= _target.size() && std::equal(p.begin(), p.end(), _target.begin());
    }
    // Checks the value's type before an assignment and records what was expected. During a resize
    // there is no value to assign, so it refuses without an error.
    bool Want(bool ok, const char* what) {
        if (_resizing) return false;
        if (!ok) _error = std::string("expected ") + what;
        return ok;
    }
    // Needs an array of exactly `n` numbers. `out` may be partly filled on failure, so callers use
    // it only when this returns true.
    bool Numbers(float* out, size_t n) {
        if (_resizing) return false;
        if (!_value.is_array() || _value.size() != n) {
            _error = "expected " + std::to_string(n) + " numbers";
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (!_value[i].is_number()) {
                _error = "expected " + std::to_string(n) + " numbers";
                return false;
            }
            out[i] = _value[i].get<float>();
        }
        return true;
    }

    std::vector<std::string> _target;
    const Json& _value;
    Scene* _scene;
    ContentDatabase* _content;
    bool _resizing = false;
    size_t _resize = 0;
    std::string _error;
};

using FieldsOf = std::function<void(FieldVisitor&)>;

std::vector<PropertyField> ListProperties(const FieldsOf& fields, bool runtime) {
    Collector collector(runtime);
    fields(collector);
    return collector.Take();
}

// A wrong value or an unknown path changes nothing: the setter assigns only what it checked.
std::string Set(const FieldsOf& fields, const std::string& type, const std::string& path, const Json& value,
                Scene& scene, ContentDatabase& content) {
    // The setter stays silent when nothing matches its target, so an unknown path has to be caught
    // on this listing. It also gives the field's kind before anything is written.
    std::vector<PropertyField> before = ListProperties(fields, false);
    const PropertyField* field = FindField(before, path);
    if (!field) return type + " has no field '" + path + "'";
    if (field->kind == PropertyField::List || field->kind == PropertyField::Struct)
        return "'" + path + "' is changed element by element";
    Setter setter(SplitPath(path), value, &scene, &content);
    fields(setter);
    if (!setter.Error().empty()) return type + "." + path + ": " + setter.Error();
    return "";
}

std::string Resize(const FieldsOf& fields, const std::string& type, const std::string& path, size_t size) {
    std::vector<PropertyField> before = ListProperties(fields, false);
    const PropertyField* field = FindField(before, path);
    // Just lists get past this point, so the walk below ends in the setter's list branch and the
    // null value is not read.
    if (!field || field->kind != PropertyField::List) return type + " has no list '" + path + "'";
    Json none;
    Setter setter(SplitPath(path), none, nullptr, nullptr);
    setter.ResizeTo(size);
    fields(setter);
    return "";
}

}  // namespace

std::vector<PropertyField> PropertyFields(Component& c) {
    return ListProperties([&](FieldVisitor& v) { c.Fields(v); }, false);
}

std::vector<PropertyField> PropertyFields(Asset& a) {
    return ListProperties([&](FieldVisitor& v) { a.Fields(v); }, false);
}

// Lists through `RuntimeFields` and marks every entry read-only. `SetField` walks `Fields`
// instead, so a path found here need not exist there.
std::vector<PropertyField> RuntimePropertyFields(Component& c) {
    return ListProperties([&](FieldVisitor& v) { c.RuntimeFields(v); }, true);
}

// The result points into `fields` and is valid as long as that vector is unchanged.
const PropertyField* FindField(const std::vector<PropertyField>& fields, const std::string& path) {
    for (const PropertyField& f : fields) {
        if (f.path == path) return &f;
        // The added slash stops "ground" from matching "grounds/2". For "channels/0/name" the
        // search goes down through "channels" and "channels/0", and moves on to the next sibling
        // if a branch has no match.
        if (path.rfind(f.path + "/", 0) == 0)
            if (const PropertyField* inner = FindField(f.children, path)) return inner;
    }
    return nullptr;
}

std::string SetField(Component& c, const std::string& path, const Json& value, Scene& scene, ContentDatabase& content) {
    std::string error = Set([&](FieldVisitor& v) { c.Fields(v); }, c.TypeName(), path, value, scene, content);
    // Runs with the new value already in place, and is skipped after an error because nothing
    // changed.
    if (error.empty()) c.OnEditorValidate();
    return error;
}

std::string SetField(Asset& a, const std::string& path, const Json& value, Scene& scene, ContentDatabase& content) {
    return Set([&](FieldVisitor& v) { a.Fields(v); }, a.TypeName(), path, value, scene, content);
}

std::string ResizeList(Component& c, const std::string& path, size_t size) {
    std::string error = Resize([&](FieldVisitor& v) { c.Fields(v); }, c.TypeName(), path, size);
    if (error.empty()) c.OnEditorValidate();
    return error;
}

std::string ResizeList(Asset& a, const std::string& path, size_t size) {
    return Resize([&](FieldVisitor& v) { a.Fields(v); }, a.TypeName(), path, size);
}

// Applies the same adapter as the setter, so both agree on what fits. A null object gives false,
// although setting null is allowed and clears the reference.
bool ReferenceFits(const PropertyField& field, Object* o) {
    return field.kind == PropertyField::Reference && field.adapt && o && field.adapt(o) != nullptr;
}

}  // namespace fc::editor
