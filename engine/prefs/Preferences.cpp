/*
 * Keeps the values in a map that is filled once from the file and written out whole after each
 * change. Setters check their input, change the map and call Save, which builds the JSON text and
 * either writes it directly or gives it to the BackgroundWriter. A failed write does not undo the
 * change in memory. _unreadable links loading to saving: once it is set, Save refuses to touch the
 * file.
 */
#include "engine/prefs/Preferences.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/prefs/BackgroundWriter.h"

namespace fc {
namespace {

using nlohmann::json;

// An empty HOME counts as unset. The user database is asked next, and the current folder is the
// last resort.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The JSON library throws when it has to write a string that is not valid UTF-8, so a trial dump
// serves as the check.
bool IsUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

std::unique_ptr<Preferences>& MainSlot() {
    static std::unique_ptr<Preferences> main;
    return main;
}

}  // namespace

// _path is built from _folder, so _folder must stay declared before it in the class.
Preferences::Preferences(std::string folder)
    : _folder(folder.empty() ? std::string(".") : std::move(folder)), _path(_folder + "/" + FILE_NAME) {
    Load();
}

std::string Preferences::DefaultFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/fruitcrowd";
    return HomeFolder() + "/.local/share/fruitcrowd";
}

Preferences& Preferences::Main() {
    auto& slot = MainSlot();
    if (!slot) slot = std::make_unique<Preferences>(DefaultFolder());
    return *slot;
}

// Replaces any earlier instance, so references obtained from Main() before this call are no longer
// valid.
Preferences& Preferences::SetUpMain(const std::string& folder) {
    MainSlot() = std::make_unique<Preferences>(folder);
    return *MainSlot();
}

void Preferences::Load() {
    for (const std::string& stale : RemoveStaleTemporaries(_folder))
        Log::Main().Info("Saved preferences: removed " + stale + ", left by a save that was cut short");
    std::string text;
    std::string error = ReadWholeFile(_path, text);
    if (error == "missing") return;
    if (!error.empty()) {
        // The player's file may hold a level we cannot see: it is never written over.
        _unreadable = error;
        Log::Main().Warning(
            Format("Saved preferences {0} could not be read ({1}); using defaults, and the file is left "
                   "as it is",
                   {_path, error}));
        return;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        PutAside(e.what());
        return;
    }
    if (!doc.is_object()) {
        PutAside("the top level is not an object");
        return;
    }
    // Values are gathered in a local map and stored at the end, so a bad entry halfway leaves no
    // partly loaded set behind.
    std::map<std::string, Value> values;
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            // Unsigned numbers are compared as uint64_t, so a huge one cannot wrap into range.
            // 2147483647 is accepted and 2147483648 is not.
            bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                               : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                     v.get<int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return PutAside("key \"" + key + "\": integer out of range");
            values[key] = static_cast<int>(v.get<int64_t>());
        } else if (v.is_number_float() && std::isfinite(static_cast<float>(v.get<double>()))) {
            values[key] = static_cast<float>(v.get<double>());
        } else if (v.is_string()) {
            values[key] = v.get<std::string>();
        } else {
            // Numbers too large for a float, such as 1e39, end up here as well as booleans, nulls,
            // arrays and nested objects.
            return PutAside("key \"" + key + "\": not an integer, float or string");
        }
    }
    _values = std::move(values);
}

// After a successful rename the path is free and later saves create a new file. If the rename
// fails, _unreadable is set so that Save leaves the bad file alone.
void Preferences::PutAside(const std::string& why) {
    // Keep the bad file for a look by hand instead of overwriting it at the next save.
    std::string aside = _path + ".corrupt";
    bool kept = std::rename(_path.c_str(), aside.c_str()) == 0;
    if (!kept) _unreadable = "malformed, and it could not be kept aside: " + std::string(std::strerror(errno));
    Log::Main().Warning(
        Format("Saved preferences {0} are malformed ({1}); using defaults{2}",
               {_path, why, kept ? ", the file is kept as " + aside : ", and the file is left as it is"}));
}

template <class T>
const T* Preferences::Find(const std::string& key) const {
    auto it = _values.find(key);
    // get_if gives null for another type and nothing is converted, so a value saved with SetInt is
    // not found by GetFloat.
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

bool Preferences::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void Preferences::Set(const std::string& key, Value value) {
    // A bad key is stopped here because it would otherwise make the dump in Save throw, for this
    // change and for later ones.
    if (!IsUtf8(key)) {
        Log::Main().Warning("Saved preferences: a key that is not UTF-8 text was refused");
        return;
    }
    _values[key] = std::move(value);
    Save();
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; the library would write null, and Load would then reject the
    // whole file.
    if (!std::isfinite(value)) {
        Log::Main().Warning(
            Format("Saved preferences: {0} is not a finite number, \"{1}\" keeps its value", {ToText(value), key}));
        return;
    }
    Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    if (!IsUtf8(value)) {
        Log::Main().Warning(Format("Saved preferences: the text for \"{0}\" is not UTF-8 and was refused", {key}));
        return;
    }
    Set(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting a key that is not there writes nothing.
    if (_values.erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
    _values.clear();
    Save();
}

bool Preferences::Save() {
    if (!_unreadable.empty()) {
        Log::Main().Error(
            Format("Saved preferences {0} could not be read at start ({1}); it is not written over, and "
                   "the change is kept until the next run only",
                   {_path, _unreadable}));
        return false;
    }
    // Starts as an object so that an empty map is written as {} and not as null, which Load would
    // refuse.
    json doc = json::object();
    for (const auto& entry : _values) {
        // Each value keeps its stored type: the float 3 is written as 3.0 and so loads as a float
        // again, not as an integer.
        std::visit([&](const auto& x) { doc[entry.first] = x; }, entry.second);
    }
    std::string text = doc.dump(2) + "\n";
    if (_writer) {
        // Failures of earlier background writes are logged here; the true returned below says
        // nothing about whether this text reaches the disk.
        ReportWriteErrors();
        _writer->Write(std::move(text));
        return true;
    }
    std::string error = WriteFileAtomically(_path, text);
    if (error.empty()) return true;
    ReportWriteError(error);
    return false;
}

void Preferences::ReportWriteError(const std::string& error) const {
    Log::Main().Error(
        Format("Saved preferences {0} could not be written ({1}); the change is kept until the next run only",
               {_path, error}));
}

void Preferences::ReportWriteErrors() {
    if (_writer)
        for (const std::string& error : _writer->TakeErrors()) ReportWriteError(error);
}

void Preferences::SetWritesOffTheFrame(bool on) {
    if (on && !_writer) _writer = std::make_unique<BackgroundWriter>(_path);
    if (!on && _writer) {
        // The writer's destructor would also finish the pending text, but errors have to be
        // collected before it is gone.
        Flush();
        _writer.reset();
    }
}

void Preferences::Flush() {
    if (!_writer) return;
    _writer->Flush();
    ReportWriteErrors();
}

// Flushing here gets the last write errors logged while the writer still exists.
Preferences::~Preferences() { Flush(); }

}  // namespace fc
