/*
 * Loads the input as a preferences file, adds one text taken from the same bytes, saves, and loads
 * the result into a second instance. The two must agree on that text, a file read as good must
 * keep all its keys, and a second save must reproduce the first byte for byte.
 */
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

namespace fc::fuzz {

namespace fs = std::filesystem;

std::string PreferencesTarget(const uint8_t* data, size_t size) {
    const fs::path folder = ScratchFolder("prefs");
    // The folder is shared between runs; a prefs.json.corrupt left by an earlier input would make
    // this one look set aside.
    for (auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());
    const fs::path file = folder / Preferences::FILE_NAME;
    WriteBytes(file, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);

    Preferences first(folder.string());
    // Taken right after the load, before the save and the second load can touch the folder.
    const bool keptAside = fs::exists(folder / "prefs.json.corrupt");
    // The input also serves as a key and a text of its own.
    const std::string key = text.substr(0, size / 2), value = text.substr(size / 2);
    // The input "abcde" gives the key "ab" and the value "cde"; a single byte gives an empty key.
    first.SetString(key, value);
    if (!first.Save()) return "a save into a writable folder failed";
    const std::string saved = ReadBytes(file);

    Preferences second(folder.string());
    if (first.HasKey(key) != second.HasKey(key) || second.GetString(key) != first.GetString(key))
        return "a saved text did not come back";
    // The value is compared only if the first instance holds the key, so a key it did not take is
    // no failure.
    if (first.HasKey(key) && second.GetString(key) != value) return "a saved text came back changed";
    if (!keptAside) {
        // Read as good: every key of the file is there after the round trip.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        // Text that does not parse yields a discarded value instead of an exception, and that is
        // not an object either, so it is caught here too.
        if (!doc.is_object()) return "a file that is not an object was read as good";
        for (auto& item : doc.items())
            if (!second.HasKey(item.key())) return "the key \"" + item.key() + "\" was lost";
    }
    if (!second.Save()) return "the second save failed";
    if (ReadBytes(file) != saved) return "saving what was read back changed the file";
    return "";
}

}  // namespace fc::fuzz
