#include "engine/data/ObjectTreeCopier.h"

#include <cstring>
#include <type_traits>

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
    explicit TapeWriter(ObjectTreeCopier::Tape& tape) : _tape(tape) { _tape.used = 0; }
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
    void ListValue(const char*, ListAccess& list) override {
        size_t n = list.Size();
        Push(TapeValue::Count).n = n;
        for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
    }
    void StructValue(const char*, StructAccess& s) override { s.VisitFields(*this); }

private:
    // A value recorded before is written over, its string keeping its room.
    ObjectTreeCopier::Value& Push(ObjectTreeCopier::Value::Kind k) {
        if (_tape.used == _tape.values.size()) _tape.values.emplace_back();
        TapeValue& v = _tape.values[_tape.used++];
        v.kind = k;
        v.i = 0;
        v.n = 0;
        v.h = {};
        return v;
    }
    void Floats(float a, float b, float c, float d) {
        auto& v = Push(TapeValue::Floats);
        v.f[0] = a;
        v.f[1] = b;
        v.f[2] = c;
        v.f[3] = d;
    }
    ObjectTreeCopier::Tape& _tape;
};

// References looked up in a copy's map.
class MapRemap final : public ObjectTreeCopier::Remap {
public:
    explicit MapRemap(const std::unordered_map<uint64_t, Object*>& map) : _map(map) {}
    Object* Find(Handle original) const override {
        auto it = _map.find(Key(original));
        return it == _map.end() ? nullptr : it->second;
    }

private:
    const std::unordered_map<uint64_t, Object*>& _map;
};

// References looked up in a short list (a copy onto a tree: no map nodes to make).
class ListRemap final : public ObjectTreeCopier::Remap {
public:
    explicit ListRemap(const std::vector<std::pair<uint64_t, Object*>>& list) : _list(list) {}
    Object* Find(Handle original) const override {
        const uint64_t key = Key(original);
        for (const auto& [k, o] : _list)
            if (k == key) return o;
        return nullptr;
    }

private:
    const std::vector<std::pair<uint64_t, Object*>>& _list;
};

// No reference leads anywhere new.
class KeepRemap final : public ObjectTreeCopier::Remap {
public:
    Object* Find(Handle) const override { return nullptr; }
};

class TapeReader final : public FieldVisitor {
public:
    TapeReader(const ObjectTreeCopier::Tape& tape, const ObjectTreeCopier::Remap& remap) : _tape(tape), _remap(remap) {}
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
    void RefValue(const char*, Handle& h, RefAdapter adapt) override {
        Handle original = Next().h;
        Object* copy = _remap.Find(original);
        if (!copy) {
            h = original;  // outside the tree: keep
            return;
        }
        Object* o = adapt(copy);
        h = o ? o->GetHandle() : Handle{};
    }
    void ListValue(const char*, ListAccess& list) override {
        size_t n = Next().n;
        list.Resize(n);
        for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
    }
    void StructValue(const char*, StructAccess& s) override { s.VisitFields(*this); }

private:
    const ObjectTreeCopier::Value& Next() {
        static const ObjectTreeCopier::Value kEmpty{};
        return _pos < _tape.used ? _tape.values[_pos++] : kEmpty;
    }
    const ObjectTreeCopier::Tape& _tape;
    const ObjectTreeCopier::Remap& _remap;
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
    _map.clear();
    _pairs.clear();
    _objects.clear();
    // Built apart and hung under the parent last: the parent may lie inside the original, whose
    // children must not grow while they are being copied.
    SceneObject* root = CloneStructure(original, scene, nullptr);
    if (parent) root->GetTransform().SetParent(parent, false);
    // The object's own fields and its transform's, then each component's.
    MapRemap remap(_map);
    for (auto& [from, to] : _objects) CopyThrough(const_cast<SceneObject&>(*from), *to, remap, false);
    for (auto& [from, to] : _pairs) CopyThrough(*from, *to, remap, false);
    return root;
}

// Every field goes onto the tape from the original and comes off it into the copy (a writer only
// reads).
template <class A, class B>
void ObjectTreeCopier::CopyThrough(A& from, B& to, const Remap& remap, bool runState) {
    TapeWriter w(_tape);
    from.Fields(w);
    TapeReader r(_tape, remap);
    to.Fields(r);
    if constexpr (std::is_base_of_v<Component, A>) {
        if (!runState) return;
        TapeWriter rw(_tape);
        from.RuntimeFields(rw);
        TapeReader rr(_tape, remap);
        to.RuntimeFields(rr);
    }
}

bool ObjectTreeCopier::PairStructure(const SceneObject& src, SceneObject& dst, std::vector<Component*>* extras) {
    auto& theirs = src.Components();
    auto& ours = dst.Components();
    if (ours.size() < theirs.size() || src.GetTransform().ChildCount() != dst.GetTransform().ChildCount()) return false;
    _objects.push_back({&src, &dst});
    _ontoMap.push_back({Key(src.GetHandle()), &dst});
    _ontoMap.push_back({Key(src.GetTransform().GetHandle()), &dst.GetTransform()});
    // The transform comes first on both.
    for (size_t i = 1; i < theirs.size(); ++i) {
        if (std::strcmp(theirs[i]->TypeName(), ours[i]->TypeName()) != 0) return false;
        _pairs.push_back({theirs[i].get(), ours[i].get()});
        _ontoMap.push_back({Key(theirs[i]->GetHandle()), ours[i].get()});
    }
    if (extras)
        for (size_t i = theirs.size(); i < ours.size(); ++i) extras->push_back(ours[i].get());
    for (int i = 0; i < src.GetTransform().ChildCount(); ++i)
        if (!PairStructure(src.GetTransform().GetChild(i)->GetSceneObject(),
                           dst.GetTransform().GetChild(i)->GetSceneObject(), extras))
            return false;
    return true;
}

bool ObjectTreeCopier::CopyOnto(const SceneObject& original, SceneObject& target, bool runState,
                                std::vector<Component*>* extras) {
    _objects.clear();
    _pairs.clear();
    _ontoMap.clear();
    if (extras) extras->clear();
    if (!PairStructure(original, target, extras)) {
        if (extras) extras->clear();
        return false;
    }
    ListRemap remap(_ontoMap);
    for (auto& [from, to] : _objects) CopyThrough(const_cast<SceneObject&>(*from), *to, remap, false);
    for (auto& [from, to] : _pairs) {
        to->SetEnabledRaw(from->Enabled());
        CopyThrough(*from, *to, remap, runState);
    }
    return true;
}

void ObjectTreeCopier::CopyFields(Component& from, Component& to, bool runState) {
    CopyThrough(from, to, KeepRemap(), runState);
}

}  // namespace fc
