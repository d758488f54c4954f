/*
 * Holds the command registries, filled by static objects in the files that define commands and
 * read later by the editor. Running a command by name uses the action table alone; the other lists
 * tell which commands to offer, which are locked and how to lay them out.
 */
#include "engine/scene/EditorCommands.h"

#include <algorithm>
#include <map>

#include "engine/scene/Component.h"

namespace fc {

namespace {
struct Entry {
    std::string name;
    EditorCommands::Accepts accepts;
};
struct Lock {
    std::string name;
    EditorCommands::Accepts accepts;
    EditorCommands::Locked locked;
};
// A static inside a function is built on first use. Registrations in other files run during static
// initialization in no fixed order, so the list must exist for whichever comes first; the other
// registries do the same.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
std::vector<Lock>& Locks() {
    static std::vector<Lock> locks;
    return locks;
}
std::map<std::string, EditorCommands::Pad>& Pads() {
    static std::map<std::string, EditorCommands::Pad> pads;
    return pads;
}
}  // namespace

ActionTable& EditorCommands::Table() {
    static ActionTable table;
    return table;
}

bool EditorCommands::Register(const char* name, ActionTable::Invoker invoke, Accepts accepts) {
    // Without accepts the command can still be run by name, but NamesFor does not list it.
    if (accepts) Entries().push_back({name, accepts});
    return Table().Register(name, invoke);
}

bool EditorCommands::RegisterLock(const char* name, Accepts accepts, Locked locked) {
    Locks().push_back({name, accepts, locked});
    return true;
}

bool EditorCommands::RegisterPad(const char* typeName, int columns, std::vector<std::string> names) {
    // Registering a type again replaces its pad.
    Pads()[typeName] = {columns, std::move(names)};
    return true;
}

// A name that fits through both a base and a derived type is listed once, at its first place.
std::vector<std::string> EditorCommands::NamesFor(const Component& c) {
    std::vector<std::string> out;
    for (const Entry& e : Entries())
        if (e.accepts(c) && std::find(out.begin(), out.end(), e.name) == out.end()) out.push_back(e.name);
    return out;
}

bool EditorCommands::IsLocked(const Component& c, std::string_view name) {
    // The first lock that fits decides; later ones for the same name are not asked.
    for (const Lock& l : Locks())
        if (l.name == name && l.accepts(c)) return l.locked(c);
    return false;
}

const EditorCommands::Pad* EditorCommands::PadFor(const Component& c) {
    // Looks up the exact type name, so a derived type does not take over its base's pad, though it
    // does get its base's commands.
    auto it = Pads().find(c.TypeName());
    return it == Pads().end() ? nullptr : &it->second;
}

}  // namespace fc
