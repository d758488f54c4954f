#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "editor/EditSession.h"
#include "editor/EditStep.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"

namespace fc::fuzz {

namespace fs = std::filesystem;

namespace {
const char* const kShipped = "Level 1";

// The scenes as shipped, so that what a run saves over them is put back before the next.
const std::map<std::string, std::string>& ShippedScenes(const fs::path& root) {
    static const std::map<std::string, std::string> scenes = [&] {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(root / "scenes")) out[e.path().filename()] = ReadBytes(e.path());
        return out;
    }();
    return scenes;
}

void PutScenesBack(const fs::path& root) {
    const auto& shipped = ShippedScenes(root);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root / "scenes")) files.push_back(e.path());
    for (const fs::path& f : files) {
        auto it = shipped.find(f.filename());
        if (it == shipped.end() || f.parent_path() != root / "scenes") {
            std::error_code ec;
            fs::remove_all(f, ec);
        } else if (ReadBytes(f) != it->second) {
            WriteBytes(f, it->second.data(), it->second.size());
        }
    }
}

// Runs the steps on one scene; the names of the scenes it saved, or nothing when a step failed.
std::vector<std::string> Apply(const fs::path& root, const std::vector<editor::EditStep>& steps, bool fresh) {
    World world;
    world.SetEditMode(true);
    ContentDatabase content(world, root);
    Scene* scene = nullptr;
    if (fresh) {
        scene = world.CreateScene("Fuzz New");
    } else {
        world.LoadScene(kShipped, LoadMode::Single);
        world.Step(0);
        scene = world.GetScene(kShipped);
    }
    if (!scene) return {};
    std::ostringstream printed;
    editor::EditSession session(world, content, *scene, printed);
    std::vector<std::string> saved;
    for (const editor::EditStep& step : steps) {
        if (!session.Run(step)) return {};
        if (step.kind == editor::EditStep::Save) saved.push_back(scene->Name());
        if (step.kind == editor::EditStep::SaveAs) saved.push_back(step.argument);
    }
    if (!session.WriteSaves()) return {};
    return saved;
}

// A saved scene opens again without an error, and saving it again writes the very same text.
std::string LoadsBack(const fs::path& root, const std::string& name) {
    World world;
    world.SetEditMode(true);
    ContentDatabase content(world, root);
    auto errors = std::make_shared<CaptureLogSink>();
    Log::Main().AddSink(errors);
    world.LoadScene(name, LoadMode::Single);
    world.Step(0);
    Log::Main().RemoveSink(errors);
    Scene* scene = world.GetScene(name);
    if (!scene) return "the saved scene '" + name + "' does not load back";
    for (const LogEntry& e : errors->entries)
        if (e.level == LogLevel::Error) return "the saved scene '" + name + "' loads back with an error: " + e.text;
    std::string why;
    auto path = content.Root().ScenePath(name, why);
    if (!path) return "a scene was saved under a name that is no scene name: " + why;
    if (content.SceneText(*scene) != ReadBytes(*path))
        return "the saved scene '" + name + "' reads back as something else";
    return "";
}
}  // namespace

std::string EditScriptTarget(const uint8_t* data, size_t size) {
    const fs::path& root = GameContentCopy("edit");
    ShippedScenes(root);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<editor::EditStep> steps;
    std::string error;
    if (!editor::ReadEditScript(text, "fuzz.edit", steps, error)) return "";  // refused, in one line
    for (bool fresh : {true, false}) {
        std::vector<std::string> saved = Apply(root, steps, fresh);
        for (const std::string& name : saved)
            if (std::string why = LoadsBack(root, name); !why.empty()) {
                PutScenesBack(root);
                return why;
            }
        PutScenesBack(root);
    }
    return "";
}

}  // namespace fc::fuzz
