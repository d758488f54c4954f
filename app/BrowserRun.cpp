#include "app/BrowserRun.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/BrowserRenderScale.h"
#include "app/InputScript.h"
#include "app/RunRecording.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiRect.h"
#include "render/WindowApp.h"

namespace fc::app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kLastRun = "last-run.json";
constexpr const char* kPreviousRun = "previous-run.json";

Game* g_game = nullptr;
RunRecording* g_recording = nullptr;
std::string g_answer;  // the last hook's answer, valid until the next call

const char* Answer(const json& value) {
    g_answer = value.dump();
    return g_answer.c_str();
}

// The saved preferences and the analytics recordings live in a folder that the page keeps in
// IndexedDB; whenever a file in it changes, the page is asked to store the folder again.
class FolderWatch {
public:
    explicit FolderWatch(std::string folder) : _folder(std::move(folder)) { _last = Signature(); }
    void Check() {
        std::string now = Signature();
        if (now == _last) return;
        _last = now;
        EM_ASM({ Module.persist(); });
    }

private:
    std::string Signature() const {
        std::ostringstream s;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(_folder, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            s << entry.path().filename().string() << ' ' << entry.file_size(ec) << ' '
              << static_cast<long long>(entry.last_write_time(ec).time_since_epoch().count()) << '\n';
        }
        return s.str();
    }
    std::string _folder, _last;
};

void Announce(const char* event) {
    const World& world = g_game->GetWorld();
    EM_ASM(
        {
            if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0), $1, $2);
        },
        event, static_cast<double>(world.GetTime().frameCount), world.GetTime().unscaledTime);
}

}  // namespace

extern "C" {

// One field, read exactly as a probe of the headless runner's input script reads it:
// {"value": ...} or {"value": null, "problem": "..."}.
EMSCRIPTEN_KEEPALIVE const char* fc_probe(const char* object, const char* component, const char* field) {
    if (!g_game) return Answer({{"value", nullptr}, {"problem", "the game has not started"}});
    Probe probe;
    probe.object = object ? object : "";
    probe.component = component ? component : "";
    probe.field = field ? field : "";
    std::string problem;
    json value = ReadProbe(g_game->GetWorld(), probe, problem);
    json out{{"value", value}};
    if (!problem.empty()) out["problem"] = problem;
    return Answer(out);
}

// The interface element's rectangle on the screen, in pixels from the bottom-left corner:
// [minX, minY, maxX, maxY], or null.
EMSCRIPTEN_KEEPALIVE const char* fc_rect(const char* object) {
    SceneObject* o = g_game && object ? g_game->GetWorld().FindObject(object) : nullptr;
    UiRect* rect = o ? o->GetComponent<UiRect>() : nullptr;
    if (!rect) return Answer(nullptr);
    ScreenRect r = rect->GetScreenRect();
    return Answer(json::array({r.min.x, r.min.y, r.max.x, r.max.y}));
}

// The scenes loaded now, the persistent ones left out, as the headless report lists them.
EMSCRIPTEN_KEEPALIVE const char* fc_scenes() {
    return Answer(g_game ? LoadedSceneNames(g_game->GetWorld()) : json::array());
}

// The saved-preferences file as it is now, as the headless report shows it.
EMSCRIPTEN_KEEPALIVE const char* fc_prefs() {
    return Answer(g_game ? ReadPrefsFile(fs::path(g_game->PrefsFolder()) / Preferences::FILE_NAME) : json::object());
}

// The files of the folder the page keeps (the preferences and the analytics recordings), with
// their sizes: {"prefs.json": 123, ...}.
EMSCRIPTEN_KEEPALIVE const char* fc_saved_files() {
    json files = json::object();
    std::error_code ec;
    if (g_game)
        for (const auto& entry : fs::directory_iterator(g_game->PrefsFolder(), ec))
            if (entry.is_regular_file(ec)) files[entry.path().filename().string()] = entry.file_size(ec);
    return Answer(files);
}

// Opens the game's sound; the page calls it from inside the player's first touch, click or key,
// since a browser lets a page make sound only from then on. 1 when the sound is on.
EMSCRIPTEN_KEEPALIVE int fc_start_sound() {
    if (!g_game) return 0;
    audio::AudioSystem& audio = audio::AudioSystem::Of(g_game->GetWorld());
    return audio.DeviceOpen() || audio.OpenDevice() ? 1 : 0;
}

// Asks the game's input for a buzz, as a fruit's death or the finish does: the page's tests
// follow it to the phone's vibration.
EMSCRIPTEN_KEEPALIVE void fc_vibrate(int milliseconds) {
    if (g_game) g_game->GetWorld().GetInput().Vibrate(milliseconds);
}

// Whether the sound is open, the samples streamed to it so far, and the sounds played so far by
// name, in order.
EMSCRIPTEN_KEEPALIVE const char* fc_sound() {
    json out{{"open", false}, {"played", json::array()}};
    if (g_game) {
        audio::AudioSystem& audio = audio::AudioSystem::Of(g_game->GetWorld());
        out["open"] = audio.DeviceOpen();
        out["streamed"] = audio.StreamedSamples();
        for (const audio::PlayedSound& p : audio.Played()) out["played"].push_back(std::string(p.name));
    }
    return Answer(out);
}

// The run since the page was opened, as `--record-input` writes it ("current"), or the one
// before the last reload, kept beside the saved progress ("previous"); "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* fc_recording(const char* which) {
    g_answer.clear();
    if (which && std::string(which) == "previous") {
        std::ifstream in(fs::path(g_game ? g_game->PrefsFolder() : "/prefs") / kPreviousRun, std::ios::binary);
        g_answer.assign(std::istreambuf_iterator<char>(in), {});
    } else if (g_recording && g_recording->Recorder()) {
        g_answer = g_recording->Recorder()->Text();
    }
    return g_answer.c_str();
}

// A replay's comparison with its recording so far, as the headless report's "replay"; null
// when the page plays no recording.
EMSCRIPTEN_KEEPALIVE const char* fc_replay() {
    return Answer(g_recording && g_recording->Replay() ? g_recording->Replay()->Result() : json());
}

// Keeps the run beside the saved progress now (the page is being hidden or closed).
EMSCRIPTEN_KEEPALIVE void fc_keep_run() {
    std::string error;
    if (g_recording && !g_recording->Keep(error)) std::cerr << "fruitcrowd: " << error << "\n";
}

}  // extern "C"

int RunBrowser(Game& game, const Options& options) {
    std::string error;
    auto loaded = LoadInputScript(options.input, error);
    if (!loaded) {
        std::cerr << "fruitcrowd: " << error << "\n";
        loaded = InputScript{};
    }
    if (!game.Start(error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 1;
    }
    g_game = &game;
    // The run before this page was opened stays beside the saved progress until the next one.
    std::error_code ec;
    const fs::path kept = fs::path(game.PrefsFolder()) / kLastRun;
    if (fs::exists(kept, ec)) fs::rename(kept, fs::path(game.PrefsFolder()) / kPreviousRun, ec);
    for (const NamedGameEvent& l : GameEvents()) l.List(game.GetWorld()).Add([name = l.name] { Announce(name); });

    static FolderWatch watch(game.PrefsFolder());
    // Every run is recorded (the page's "Save run"), kept every 10 s and when the page is hidden.
    static InputScript script = std::move(*loaded);
    static size_t next = 0;
    FeedScriptEachFrame(game.GetWorld(), script, next);
    static RunRecording recording(game, options, script, kept.string(), 10);
    g_recording = &recording;
    render::WindowOptions w;
    w.step = options.dt;
    w.liveInput = !script.recording;  // a replay plays its recorded input only
    w.contentRoot = game.Content().Root().Path().string();
    w.overlay = false;
    w.afterFrame = [](int64_t, double, int) {
        watch.Check();
        // The frame's buzz, if it asked for one, goes to the phone.
        if (int ms = g_game->GetWorld().GetInput().TakeVibration(); ms > 0)
            EM_ASM(
                {
                    if (Module.vibrate) Module.vibrate($0);
                },
                ms);
    };
    UseRenderScale(game, w);
    return render::RunWindowed(game.GetWorld(), w);
}

}  // namespace fc::app
#endif
