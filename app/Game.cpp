#include "app/Game.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Preferences.h"
#include "game/flow/LevelManager.h"

namespace fc::app {

namespace fs = std::filesystem;

// FC_CONTENT, else the content beside the game (a build tree, an unpacked folder), else the
// installed data folder next to the binary's folder (bin/ and share/fruitcrowd/content).
std::string Game::DefaultContentFolder() {
    if (const char* env = std::getenv("FC_CONTENT"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "content", dir.parent_path() / "share" / "fruitcrowd" / "content"})
            if (fs::is_directory(candidate / "scenes", ec)) return candidate.string();
    }
    return "content";
}

namespace {
std::string FreshTemporaryFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "fruitcrowd-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return (base / "fruitcrowd-prefs").string();
    return pattern;
}
}  // namespace

Game::Game(const Options& options) : _options(options) {
    Log& log = Log::Main();
    log.SetProductName("Fruit Crowd");
    log.ClearSinks();
    log.AddSink(std::make_shared<ConsoleLogSink>(ConsoleLogSink::StderrShowsColour()));
    _capture = std::make_shared<CaptureLogSink>();
    if (!options.report.empty()) log.AddSink(_capture);
    if (!options.logFile.empty()) {
        auto file = std::make_shared<FileLogSink>(options.logFile);
        if (file->IsOpen())
            log.AddSink(file);
        else
            log.Error("Cannot write the log to " + ContentRoot::Printable(options.logFile) + " (" + file->OpenError() +
                      ")");
    }

    // Test and tool runs keep their hands off the player's saved level and recordings.
    _prefsFolder = options.prefs;
    // A replay too: it starts from the recording's saved preferences, never the player's own.
    const bool replay = !options.startingPrefs.empty();
    if (_prefsFolder.empty() && (options.headless || !options.edit.empty() || options.validateLevels || replay)) {
        _prefsFolder = FreshTemporaryFolder();
        _prefsTemporary = true;
    }
    if (_prefsFolder.empty()) _prefsFolder = Preferences::DefaultFolder();
    if (replay) {
        std::error_code ec;
        fs::create_directories(_prefsFolder, ec);
        std::ofstream out(fs::path(_prefsFolder) / Preferences::FILE_NAME, std::ios::binary | std::ios::trunc);
        out << options.startingPrefs;
        if (!out.flush())
            log.Error("Cannot set up the replay's saved preferences in " + ContentRoot::Printable(_prefsFolder));
    }
    // A level swap saves the level number; the disk is never waited for on the frame. The page
    // has one thread and its files live in memory (the page stores them to IndexedDB by itself),
    // so there the write stays on the frame.
#ifdef __EMSCRIPTEN__
    Preferences::SetUpMain(_prefsFolder);
#else
    Preferences::SetUpMain(_prefsFolder).SetWritesOffTheFrame(true);
#endif
    analytics::AnalyticsSettings settings = analytics::AnalyticsSettings::FromEnvironment();
    settings.folder = _prefsFolder;  // the recordings sit beside the saved level
    analytics::GameAnalyticsSdk::Main().Reset(settings);
    analytics::AppEventsSdk::Main().Reset(settings);

    _world = std::make_unique<World>();
    // "--level N" starts there as if the player had played up to it.
    if (options.level > 0) LevelManager::StartAt(options.level);
    _world->GetRandom().Seed(options.seed);
    if (options.prepareMs >= 0) _world->SetPreparationBudget(options.prepareMs / 1000.0);
    Random::Main().Seed(options.seed);
    _world->GetInput().SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
    std::string content = options.content.empty() ? DefaultContentFolder() : options.content;
    _content = std::make_unique<ContentDatabase>(*_world, content);
    // The game's sounds are made from the content's recipes at start-up.
    auto& audio = audio::AudioSystem::Of(*_world);
    // An unusable content folder is Start's one error; its sounds are not looked for first.
    if (ContentRoot::Check(_content->Root().Path()).empty())
        for (const std::string& e : audio.LoadContentSounds(_content->Root().Path().string(), options.seed))
            log.Warning("Audio: " + e);
    if (!options.recordAudio.empty())
        if (std::string why = audio.StartRecording(options.recordAudio); !why.empty())
            log.Error("Cannot record the sound: " + why);
    // Layer names and which layers meet, from the content's physics settings.
    LayerMask::LoadProjectSettings(_content->Root().Path().string());
}

Game::~Game() {
    Preferences::Main().Flush();
    if (_world)
        if (std::string why = audio::AudioSystem::Of(*_world).StopRecording(); !why.empty())
            Log::Main().Error("Cannot record the sound: " + why);
    _content.reset();
    _world.reset();
    Log::Main().RemoveSink(_capture);
    if (_prefsTemporary) {
        std::error_code ec;
        fs::remove_all(_prefsFolder, ec);
    }
}

bool Game::Start(std::string& error) {
    const fs::path& root = _content->Root().Path();
    if (std::string problem = ContentRoot::Check(root); problem == "missing") {
        error = "the content folder " + ContentRoot::Printable(root.string()) + " does not exist";
        return false;
    } else if (!problem.empty()) {
        error = "the content folder cannot be used: " + problem;
        return false;
    }
    std::string startScene = "Loader";
    std::string why;
    auto projectPath = _content->Root().Resolve("settings/project.json", why);
    std::string problem = projectPath ? ContentRoot::Check(*projectPath) : "missing";
    if (problem == "missing") {
        // No project settings: the loader scene starts the game.
    } else if (!problem.empty()) {
        error = "the project settings cannot be read: " + problem;
        return false;
    } else if (auto project = _content->ReadJsonFile("settings/project.json"); project && project->is_object()) {
        if (project->contains("startScene") && (*project)["startScene"].is_string())
            startScene = (*project)["startScene"].get<std::string>();
    }
    why.clear();
    auto scene = _content->Root().ScenePath(startScene, why);
    problem = scene ? ContentRoot::Check(*scene) : why;
    if (problem == "missing") {
        error =
            "no start scene '" + ContentRoot::Printable(startScene) + "' in " + ContentRoot::Printable(root.string());
        return false;
    } else if (!problem.empty()) {
        error = "the start scene '" + ContentRoot::Printable(startScene) + "' cannot be used: " + problem;
        return false;
    }
    _world->LoadScene(startScene, LoadMode::Single);
    return true;
}

}  // namespace fc::app
