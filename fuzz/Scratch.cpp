#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

#ifndef FC_SOURCE_DIR
#define FC_SOURCE_DIR "."
#endif

namespace fc::fuzz {

namespace fs = std::filesystem;

namespace {
fs::path& Root() {
    static fs::path root;
    return root;
}
void RemoveRoot() {
    // The error code form keeps a failed removal from throwing during exit.
    std::error_code ec;
    if (!Root().empty()) fs::remove_all(Root(), ec);
}
}  // namespace

void SetUpScratch() {
    // A non-empty root marks the set-up as done, so repeated calls are harmless.
    if (!Root().empty()) return;
    std::string pattern = (fs::temp_directory_path() / "fc-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why the pattern is a writable string.
    if (!::mkdtemp(pattern.data())) std::abort();
    Root() = pattern;
    // Registered after Root() has built its static path, so the handler runs before that path is
    // destroyed.
    std::atexit(RemoveRoot);
    Log::Main().ClearSinks();  // millions of runs: the log's lines are not what is looked at
}

fs::path ScratchFolder(const std::string& name) {
    SetUpScratch();
    fs::path p = Root() / name;
    fs::create_directories(p);
    return p;
}

void WriteBytes(const fs::path& path, const void* data, size_t size) {
    fs::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    // With size 0 the data pointer is not used; opening the file has already emptied it.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::string ReadBytes(const fs::path& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened reads the same as an empty one.
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

const fs::path& GameContentCopy(const std::string& name) {
    static std::map<std::string, fs::path> copies;
    auto [it, fresh] = copies.try_emplace(name);
    if (fresh) {
        it->second = ScratchFolder(name);
        fs::copy(fs::path(FC_SOURCE_DIR) / "content", it->second,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        LayerMask::LoadProjectSettings(it->second.string());
        Preferences::SetUpMain(ScratchFolder(name + "-prefs").string());
        analytics::AnalyticsSettings off;
        off.enabled = false;
        analytics::GameAnalyticsSdk::Main().Reset(off);
        analytics::AppEventsSdk::Main().Reset(off);
    }
    return it->second;
}

}  // namespace fc::fuzz
