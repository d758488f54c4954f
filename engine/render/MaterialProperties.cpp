/*
 * Gives each property name a small integer id, so materials compare numbers instead of text. Ids
 * follow the order of first use in this process, which is why the Fields methods save the name and
 * look the id up again on reading.
 */
#include "engine/render/MaterialProperties.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace fc {

namespace {
struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    // A name's index is its id: the first name registered gets 1, the next 2.
    std::deque<std::string> names{""};  // deque: names handed out by reference stay put  // id 0 is "no property"
};
NameTable& Table() {
    static NameTable t;
    return t;
}

// The saved name of a property, turned back into its id when read.
void NameField(FieldVisitor& v, int& id) {
    std::string name = MaterialPropertyName(id);
    v.Field("name", name);
    if (v.IsReading()) id = name.empty() ? 0 : MaterialPropertyId(name);
}
}  // namespace

int MaterialPropertyId(std::string_view name) {
    NameTable& t = Table();
    // Held across both search and insert, so two threads asking for a new name get the same id.
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& MaterialPropertyName(int id) {
    NameTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Ids never handed out share the name of id 0.
    if (id <= 0 || id >= static_cast<int>(t.names.size())) return t.names[0];
    return t.names[static_cast<size_t>(id)];
}

void ColorProperty::Fields(FieldVisitor& v) {
    NameField(v, id);
    v.Field("value", value);
}

void FloatProperty::Fields(FieldVisitor& v) {
    NameField(v, id);
    v.Field("value", value);
}

void TextureProperty::Fields(FieldVisitor& v) {
    NameField(v, id);
    v.Field("path", path);
    v.Field("offset", offset);
    v.Field("scale", scale);
}

}  // namespace fc
