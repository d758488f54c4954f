/*
 * Looks up one named field of a component or scene object and gives its value as JSON, or lists
 * the names such a lookup accepts. Fields are reached by handing a visitor to the object's own
 * Fields method; the visitor notes the names it is shown and lets a JsonFieldWriter convert the
 * one that matches. For scene objects a table of values read from the object and its transform is
 * searched first, so a table entry wins over an own field of the same name.
 */
#include "engine/data/FieldPicking.h"

#include "engine/scene/SceneObject.h"

namespace fc {

namespace {

// Collects one named field's value as JSON, or every name.
class PickVisitor final : public FieldVisitor {
public:
    // The codec gets a write function and no read function, because this visitor only writes.
    // References come out as text for a person: an object's name, a component's name with its type
    // in brackets, or plain "object" for other kinds.
    explicit PickVisitor(const std::string& name) : _name(name) {
        _refs.write = [](Object* o) -> Json {
            if (auto* so = dynamic_cast<SceneObject*>(o)) return so->Name();
            if (auto* c = dynamic_cast<Component*>(o)) return c->Name() + " (" + c->TypeName() + ")";
            return "object";
        };
    }
    bool IsReading() const override { return false; }
    void Value(const char* n, bool& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, int& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, float& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, std::string& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, Vec2& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, Vec3& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, Vec4& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, Quat& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void Value(const char* n, Color& v) override {
        Forward(n, [&](FieldVisitor& w) { w.Value(n, v); });
    }
    void EnumValue(const char* n, int& v, std::span<const EnumEntry> e) override {
        Forward(n, [&](FieldVisitor& w) { w.EnumValue(n, v, e); });
    }
    void RefValue(const char* n, Handle& h, RefAdapter a) override {
        Forward(n, [&](FieldVisitor& w) { w.RefValue(n, h, a); });
    }
    void ListValue(const char* n, ListAccess& l) override {
        Forward(n, [&](FieldVisitor& w) { w.ListValue(n, l); });
    }
    void StructValue(const char* n, StructAccess& s) override {
        Forward(n, [&](FieldVisitor& w) { w.StructValue(n, s); });
    }
    void LayerValue(const char* n, int& v, LayerKind k) override {
        Forward(n, [&](FieldVisitor& w) { w.LayerValue(n, v, k); });
    }
    bool found = false;
    Json value;
    std::vector<std::string> names;

private:
    // Each visit above passes itself on as a callback, so the conversion by type stays in
    // JsonFieldWriter. The name is recorded before the match is tested, which lets one visitor
    // serve both the lookup and the name list. The first match wins: a later field of the same
    // name is listed but does not replace the value.
    template <class F>
    void Forward(const char* n, F&& f) {
        if (!n) return;
        names.push_back(n);
        if (_name != n || found) return;
        // The writer stores under a key, so the value goes into a throwaway object and is taken
        // out again by the same name.
        Json holder = Json::object();
        JsonFieldWriter w(holder, _refs);
        f(w);
        found = true;
        value = holder[n];
    }
    std::string _name;
    RefCodec _refs;
};

// 0.1f comes out as 0.1 rather than 0.10000000149011612, and 3.0f as the integer 3.
Json Numbers(Vec3 v) {
    auto n = [](float f) { return NumberJson<Json>(ShortestDouble(f)); };
    return Json::array({n(v.x), n(v.y), n(v.z)});
}

struct Derived {
    const char* name;
    Json (*read)(SceneObject&);
};
const Derived kDerived[] = {
    {"position", [](SceneObject& o) { return Numbers(o.GetTransform().Position()); }},
    {"eulerAngles", [](SceneObject& o) { return Numbers(o.GetTransform().EulerAngles()); }},
    {"localPosition", [](SceneObject& o) { return Numbers(o.GetTransform().LocalPosition()); }},
    {"localEulerAngles", [](SceneObject& o) { return Numbers(o.GetTransform().LocalEulerAngles()); }},
    {"localScale", [](SceneObject& o) { return Numbers(o.GetTransform().LocalScale()); }},
    {"lossyScale", [](SceneObject& o) { return Numbers(o.GetTransform().LossyScale()); }},
    {"active", [](SceneObject& o) { return Json(o.ActiveInHierarchy()); }},
    {"activeInHierarchy", [](SceneObject& o) { return Json(o.ActiveInHierarchy()); }},
    {"activeSelf", [](SceneObject& o) { return Json(o.ActiveSelf()); }},
};

}  // namespace

std::optional<Json> PickField(Component& c, const std::string& field) {
    PickVisitor pick(field);
    c.Fields(pick);
    if (!pick.found) c.RuntimeFields(pick);
    if (pick.found) return pick.value;
    return std::nullopt;
}

std::vector<std::string> FieldNames(Component& c) {
    PickVisitor pick("");
    c.Fields(pick);
    c.RuntimeFields(pick);
    return pick.names;
}

std::optional<Json> PickObjectField(SceneObject& o, const std::string& field) {
    for (const Derived& d : kDerived)
        if (field == d.name) return d.read(o);
    PickVisitor pick(field);
    o.Fields(pick);
    if (pick.found) return pick.value;
    return std::nullopt;
}

std::vector<std::string> ObjectFieldNames() {
    std::vector<std::string> names;
    for (const Derived& d : kDerived) names.push_back(d.name);
    // The names come from visiting a temporary object, so the caller needs no live one.
    SceneObject blank(nullptr, "");
    PickVisitor pick("");
    blank.Fields(pick);
    // These two are already listed from the table, which answers them before the object's own
    // fields are reached.
    for (const std::string& n : pick.names)
        if (n != "position" && n != "active") names.push_back(n);
    return names;
}

}  // namespace fc
