/*
 * Writes a scene as indented text by walking its objects depth first: an object's line, its
 * components, then its children one level deeper. Each component writes its fields into a JSON
 * object through a JsonFieldWriter, and Show turns the values into short text. The codec made in
 * PrintHierarchy is handed down the whole walk, so references look the same everywhere. The result
 * is for reading only.
 */
#include "editor/HierarchyPrinter.h"

#include <cstdio>
#include <string>

#include "editor/ObjectPaths.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace fc::editor {

namespace {
// Compact, with fields shown at single precision rather than as the nearest double.
std::string Show(const Json& j) {
    // A float 0.1 widened to double would print as 0.10000000149011612; seven significant digits
    // give 0.1.
    if (j.is_number_float()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.7g", j.get<double>());
        return buf;
    }
    if (j.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + Show(j[i]);
        return out + "]";
    }
    if (j.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto& [k, v] : j.items()) {
            // Dumping the key as JSON adds its quotes and escapes.
            out += (first ? "" : ", ") + Json(k).dump() + ": " + Show(v);
            first = false;
        }
        return out + "}";
    }
    // Strings, whole numbers, booleans and null need no rounding and keep their JSON form, strings
    // with quotes.
    return j.dump();
}

void PrintObject(const SceneObject& o, int depth, const RefCodec& codec, std::ostream& out) {
    // Roots come in at depth 1, so they stand two spaces in below the scene's line and their
    // components four.
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out << indent << o.Name();
    if (!o.ActiveSelf()) out << "  (inactive)";
    if (o.Tag() != "Untagged") out << "  tag=" << o.Tag();
    out << "\n";
    for (const auto& c : o.Components()) {
        Json fields = Json::object();
        JsonFieldWriter writer(fields, codec);
        c->Fields(writer);
        out << indent << "  [" << c->TypeName() << "]";
        if (!c->Enabled()) out << " (disabled)";
        for (auto& [name, value] : fields.items()) out << " " << name << "=" << Show(value);
        // Then the run-time state (the track generator's heading, the placer's turn markers).
        Json state = Json::object();
        JsonFieldWriter stateWriter(state, codec);
        c->RuntimeFields(stateWriter);
        for (auto& [name, value] : state.items()) out << " " << name << "=" << Show(value);
        out << "\n";
    }
    for (Transform* child : o.GetTransform().Children()) PrintObject(child->GetSceneObject(), depth + 1, codec, out);
}
}  // namespace

void PrintHierarchy(const Scene& scene, std::ostream& out) {
    RefCodec codec;
    codec.write = [](Object* o) -> Json { return o ? Json(DescribeReference(o)) : Json(nullptr); };
    out << "Scene " << scene.Name() << "\n";
    for (SceneObject* root : scene.RootObjects()) PrintObject(*root, 1, codec, out);
}

}  // namespace fc::editor
