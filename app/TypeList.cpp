#include "app/TypeList.h"

#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/TypeRegistry.h"

namespace fc::app {

namespace {

// Names each field with its kind, on a fresh object of the type: a list is given one element so
// it can say what it holds (nothing else runs, so the object is thrown away untouched otherwise).
class Describer final : public FieldVisitor {
public:
    std::vector<std::pair<std::string, std::string>> fields;
    bool IsReading() const override { return false; }

    void Value(const char* n, bool&) override { Add(n, "bool"); }
    void Value(const char* n, int&) override { Add(n, "int"); }
    void Value(const char* n, float&) override { Add(n, "float"); }
    void Value(const char* n, std::string&) override { Add(n, "text"); }
    void Value(const char* n, Vec2&) override { Add(n, "vec2"); }
    void Value(const char* n, Vec3&) override { Add(n, _hint.colour ? "colour" : "vec3"); }
    void Value(const char* n, Vec4&) override { Add(n, _hint.colour ? "colour" : "vec4"); }
    void Value(const char* n, Quat&) override { Add(n, "rotation"); }
    void Value(const char* n, Color&) override { Add(n, "colour"); }
    void EnumValue(const char* n, int&, std::span<const EnumEntry> entries) override {
        std::string s = "one of ";
        for (size_t i = 0; i < entries.size(); ++i) s += std::string(i ? "|" : "") + entries[i].name;
        Add(n, s);
    }
    void RefValue(const char* n, Handle&, RefAdapter) override { Add(n, "reference"); }
    void LayerValue(const char* n, int&, LayerKind kind) override {
        Add(n, kind == LayerKind::Mask ? "layer mask" : "layer");
    }
    void Hint(const char*, const FieldHints& h) override { _hint = h; }
    void ListValue(const char* n, ListAccess& list) override {
        if (list.Size() == 0) list.Resize(1);
        Describer element;
        list.VisitElement(element, 0);
        Add(n, element.fields.empty() ? "list" : "list of " + element.fields.front().second);
    }
    void StructValue(const char* n, StructAccess& s) override {
        Describer inner;
        s.VisitFields(inner);
        std::string text = "{";
        for (size_t i = 0; i < inner.fields.size(); ++i)
            text += (i ? ", " : "") + inner.fields[i].first + ": " + inner.fields[i].second;
        Add(n, text + "}");
    }

private:
    void Add(const char* n, std::string kind) {
        fields.emplace_back(n ? n : "", std::move(kind));
        _hint = {};
    }
    FieldHints _hint;
};

void Print(std::ostream& out, const Describer& d, const char* prefix) {
    for (const auto& [name, kind] : d.fields) out << "  " << prefix << name << ": " << kind << "\n";
}
}  // namespace

void PrintTypeList(std::ostream& out) {
    for (const std::string& name : TypeRegistry::ComponentNames()) {
        std::unique_ptr<Component> c = TypeRegistry::CreateComponent(name);
        if (!c) continue;
        Describer saved, runtime;
        c->Fields(saved);
        c->RuntimeFields(runtime);
        out << name << " (component)\n";
        Print(out, saved, "");
        Print(out, runtime, "run-time ");
    }
    for (const std::string& name : TypeRegistry::AssetNames()) {
        std::unique_ptr<Asset> a = TypeRegistry::CreateAsset(name);
        if (!a) continue;
        Describer saved;
        a->Fields(saved);
        out << name << " (settings asset)\n";
        Print(out, saved, "");
    }
}

}  // namespace fc::app
