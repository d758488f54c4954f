#include "engine/data/StateHash.h"

#include <cmath>
#include <cstring>
#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace fc {

uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = seed;
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string HashHex(uint64_t hash, int digits) {
    static const char* hex = "0123456789abcdef";
    std::string out(static_cast<size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = hex[hash & 15];
    return out;
}

namespace {

// Every value a component lists, saved or run-time, folded into one hash. Numbers are taken on a
// grid of 1/1024 so that a last-bit difference of a computation is not a different state.
class HashingVisitor final : public FieldVisitor {
public:
    uint64_t hash = 14695981039346656037ull;

    bool IsReading() const override { return false; }
    void Value(const char* name, bool& v) override { Mix(name, v ? 1 : 2); }
    void Value(const char* name, int& v) override { Mix(name, v); }
    void Value(const char* name, float& v) override { Mix(name, Grid(v)); }
    void Value(const char* name, std::string& v) override {
        Mix(name, static_cast<int64_t>(v.size()));
        hash = HashBytes(v.data(), v.size(), hash);
    }
    void Value(const char* name, Vec2& v) override { Floats(name, {v.x, v.y}); }
    void Value(const char* name, Vec3& v) override { Floats(name, {v.x, v.y, v.z}); }
    void Value(const char* name, Vec4& v) override { Floats(name, {v.x, v.y, v.z, v.w}); }
    void Value(const char* name, Quat& v) override { Floats(name, {v.x, v.y, v.z, v.w}); }
    void Value(const char* name, Color& v) override { Floats(name, {v.r, v.g, v.b, v.a}); }
    void EnumValue(const char* name, int& v, std::span<const EnumEntry>) override { Mix(name, v); }
    void RefValue(const char* name, Handle& h, RefAdapter) override {
        // What a reference leads to, by name: handles are slots, not state.
        Object* o = Object::Resolve(h);
        std::string target = "none";
        if (auto* so = dynamic_cast<SceneObject*>(o))
            target = so->Name();
        else if (auto* c = dynamic_cast<Component*>(o))
            target = c->GetSceneObject().Name() + "." + c->TypeName();
        else if (o)
            target = "asset";
        Value(name, target);
    }
    void ListValue(const char* name, ListAccess& list) override {
        Mix(name, static_cast<int64_t>(list.Size()));
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    }
    void StructValue(const char* name, StructAccess& s) override {
        Mix(name, 0);
        s.VisitFields(*this);
    }

    void Floats(const char* name, std::initializer_list<float> values) {
        Mix(name, static_cast<int64_t>(values.size()));
        for (float f : values) Mix(nullptr, Grid(f));
    }
    void Mix(const char* name, int64_t v) {
        if (name) hash = HashBytes(name, std::strlen(name), hash);
        hash = HashBytes(&v, sizeof v, hash);
    }
    static int64_t Grid(float f) {
        if (std::isnan(f)) return INT64_MIN;
        double g = static_cast<double>(f) * 1024.0;
        if (g > 4e18) return INT64_MAX;
        if (g < -4e18) return INT64_MIN + 1;
        return std::llround(g);
    }
};

uint64_t HashObject(SceneObject& o) {
    HashingVisitor v;
    std::string name = o.Name(), tag = o.Tag();
    v.Value("name", name);
    v.Value("tag", tag);
    int layer = o.Layer();
    v.Value("layer", layer);
    bool active = o.ActiveSelf();
    v.Value("active", active);
    Transform& t = o.GetTransform();
    Vec3 p = t.LocalPosition(), s = t.LocalScale();
    Quat r = t.LocalRotation();
    v.Value("localPosition", p);
    v.Value("localRotation", r);
    v.Value("localScale", s);
    for (auto& c : o.Components()) {
        std::string type = c->TypeName();
        v.Value("component", type);
        bool enabled = c->Enabled();
        v.Value("enabled", enabled);
        c->Fields(v);
        c->RuntimeFields(v);
    }
    return v.hash;
}

void HashTree(SceneObject& o, const std::string& path, StateHash& out) {
    if (o.IsDestroyPending()) return;
    out.objects.push_back({path, HashObject(o)});
    std::map<std::string, int> seen;
    for (Transform* child : o.GetTransform().Children()) {
        SceneObject& c = child->GetSceneObject();
        int n = ++seen[c.Name()];
        HashTree(c, path + "/" + c.Name() + (n > 1 ? "#" + std::to_string(n) : ""), out);
    }
}

}  // namespace

StateHash HashWorldState(World& world) {
    StateHash out;
    for (Scene* scene : world.LoadedScenes()) {
        std::map<std::string, int> seen;
        for (SceneObject* root : scene->RootObjects()) {
            int n = ++seen[root->Name()];
            HashTree(*root, scene->Name() + ":" + root->Name() + (n > 1 ? "#" + std::to_string(n) : ""), out);
        }
    }
    uint64_t total = 14695981039346656037ull;
    for (const ObjectStateHash& o : out.objects) {
        total = HashBytes(o.path.data(), o.path.size(), total);
        total = HashBytes(&o.hash, sizeof o.hash, total);
    }
    out.total = total;
    return out;
}

}  // namespace fc
