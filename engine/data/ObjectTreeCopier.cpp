/*
 * Copies a scene object with its components and children in two passes. CloneStructure first
 * builds the copied tree and records in _map which copy stands for which original; only then are
 * fields carried over, so a reference to something later in the tree already finds its
 * counterpart. Each set of fields is written to a flat tape by TapeWriter and played back by
 * TapeReader. The visitors ignore field names, so both visits have to meet the same fields in the
 * same order.
 */
#include "engine/data/ObjectTreeCopier.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace fc {

namespace {
// Index 5 with generation 2 gives 5 * 2^32 + 2 = 21474836482, so the same index with another
// generation is a different key.
uint64_t Key(Handle h) { return (static_cast<uint64_t>(h.index) << 32) | h.generation; }

using TapeValue = ObjectTreeCopier::Value;

class TapeWriter final : public FieldVisitor {
public:
    explicit TapeWriter(std::vector<TapeValue>& tape) : _tape(tape) {}
    bool IsReading() const override { return false; }
    void Value(const char*, bool& v) override { Push(TapeValue::Bool).i = v; }
    void Value(const char*, int& v) override { Push(TapeValue::Int).i = v; }
    void Value(const char*, float& v) override { Push(TapeValue::Float).f[0] = v; }
    void Value(const char*, std::string& v) override { Push(TapeValue::String).s = v; }
    void Value(const char*, Vec2& v) override { Floats(v.x, v.y, 0, 0); }
    void Value(const char*, Vec3& v) override { Floats(v.x, v.y, v.z, 0); }
    void Value(const char*, Vec4& v) override { Floats(v.x, v.y, v.z, v.w); }
    void Value(const char*, Quat& v) override { Floats(v.x, v.y, v.z, v.w); }
    void Value(const char*, Color& v) override { Floats(v.r, v.g, v.b, v.a); }
    void EnumValue(const char*, int& v, std::span<const EnumEntry>) override { Push(TapeValue::Int).i = v; }
    void RefValue(const char*, Handle& h, RefAdapter) override { Push(TapeValue::Ref).h = h; }
    // The count goes first so that the reader can size its list before the elements arrive: a list
    // of the ints 4 and 7 becomes Count 2, Int 4, Int 7.
    void ListValue(const char*, ListAccess& list) override {
        size_t n = list.Size();
        Push(TapeValue::Count).n = n;
        for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
    }
    void StructValue(const char*, StructAccess& s) override { s.VisitFields(*this); }

private:
    // The reference is good only until the next Push, which may move the tape's storage, so fill
    // the entry in at once.
    ObjectTreeCopier::Value& Push(ObjectTreeCopier::Value::Kind k) {
        _tape.emplace_back();
        _tape.back().kind = k;
        return _tape.back();
    }
    void Floats(float a, float b, float c, float d) {
        auto& v = Push(TapeValue::Floats);
        v.f[0] = a;
        v.f[1] = b;
        v.f[2] = c;
        v.f[3] = d;
    }
    std::vector<ObjectTreeCopier::Value>& _tape;
};

class TapeReader final : public FieldVisitor {
public:
    TapeReader(const std::vector<TapeValue>& tape, const std::unordered_map<uint64_t, Object*>& map)
        : _tape(tape), _map(map) {}
    bool IsReading() const override { return true; }
    void Value(const char*, bool& v) override { v = Next().i != 0; }
    void Value(const char*, int& v) override { v = Next().i; }
    void Value(const char*, float& v) override { v = Next().f[0]; }
    void Value(const char*, std::string& v) override { v = Next().s; }
    void Value(const char*, Vec2& v) override {
        auto& t = Next();
        v = {t.f[0], t.f[1]};
    }
    void Value(const char*, Vec3& v) override {
        auto& t = Next();
        v = {t.f[0], t.f[1], t.f[2]};
    }
    void Value(const char*, Vec4& v) override {
        auto& t = Next();
        v = {t.f[0], t.f[1], t.f[2], t.f[3]};
    }
    void Value(const char*, Quat& v) override {
        auto& t = Next();
        v = {t.f[0], t.f[1], t.f[2], t.f[3]};
    }
    void Value(const char*, Color& v) override {
        auto& t = Next();
        v = {t.f[0], t.f[1], t.f[2], t.f[3]};
    }
    void EnumValue(const char*, int& v, std::span<const EnumEntry>) override { v = Next().i; }
    // A handle to something inside the copied tree is turned to its copy, passed through `adapt`
    // to suit the field's type; if that gives null, the handle is left empty.
    void RefValue(const char*, Handle& h, RefAdapter adapt) override {
        Handle original = Next().h;
        auto it = _map.find(Key(original));
        if (it == _map.end()) {
            h = original;  // outside the tree: keep
            return;
        }
        Object* o = adapt(it->second);
        h = o ? o->GetHandle() : Handle{};
    }
    void ListValue(const char*, ListAccess& list) override {
        size_t n = Next().n;
        list.Resize(n);
        for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
    }
    void StructValue(const char*, StructAccess& s) override { s.VisitFields(*this); }

private:
    // Entries are taken strictly in order, and their kind is not checked. Past the end a default
    // entry is returned, static so that the reference stays valid.
    const ObjectTreeCopier::Value& Next() {
        static const ObjectTreeCopier::Value kEmpty{};
        return _pos < _tape.size() ? _tape[_pos++] : kEmpty;
    }
    const std::vector<ObjectTreeCopier::Value>& _tape;
    const std::unordered_map<uint64_t, Object*>& _map;
    size_t _pos = 0;
};
}  // namespace

SceneObject* ObjectTreeCopier::CloneStructure(const SceneObject& src, Scene& scene, Transform* parent) {
    SceneObject* o = scene.CreateObject(src.Name());
    if (parent) o->GetTransform().SetParent(parent, false);
    // Both are entered because a field may refer to the object or to its transform. The new object
    // already has a transform, which is why the loop below skips the original's.
    _map[Key(src.GetHandle())] = o;
    _map[Key(src.GetTransform().GetHandle())] = &o->GetTransform();
    _objects.push_back({&src, o});
    for (auto& c : src.Components()) {
        if (c.get() == &src.GetTransform()) continue;
        std::unique_ptr<Component> copy = TypeRegistry::CreateComponent(c->TypeName());
        // A component that cannot be made gets no map entry, so references to it from inside the
        // tree keep pointing at the original.
        if (!copy) {
            Log::Main().Error(std::string("Cannot copy a ") + c->TypeName() + " of '" + src.Name() +
                              "': the type is not registered");
            continue;
        }
        copy->SetEnabledRaw(c->Enabled());
        Component* raw = o->AddComponentRaw(std::move(copy));
        _map[Key(c->GetHandle())] = raw;
        _pairs.push_back({c.get(), raw});
    }
    for (Transform* child : src.GetTransform().Children())
        CloneStructure(child->GetSceneObject(), scene, &o->GetTransform());
    return o;
}

SceneObject* ObjectTreeCopier::Copy(const SceneObject& original, Scene& scene, Transform* parent) {
    // These describe one copy only; entries left from an earlier call would turn references to
    // that call's objects.
    _map.clear();
    _pairs.clear();
    _objects.clear();
    // Built apart and hung under the parent last: the parent may lie inside the original, whose
    // children must not grow while they are being copied.
    SceneObject* root = CloneStructure(original, scene, nullptr);
    if (parent) root->GetTransform().SetParent(parent, false);
    // Every field goes onto the tape from the original and comes off it into the copy.
    auto copyFields = [this](auto& from, auto& to) {
        // One tape serves every pair: it is emptied before each, and a new reader starts at its
        // first entry.
        _tape.clear();
        TapeWriter w(_tape);
        from.Fields(w);
        TapeReader r(_tape, _map);
        to.Fields(r);
    };
    // The object's own fields and its transform's, then each component's.
    for (auto& [from, to] : _objects) copyFields(const_cast<SceneObject&>(*from), *to);  // a writer only reads
    for (auto& [from, to] : _pairs) copyFields(*from, *to);
    return root;
}

}  // namespace fc
