#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/GameEventRecord.h"
#include "app/InputScript.h"
#include "app/RunRecording.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"

namespace fc::app {

using nlohmann::json;

namespace {
bool WriteReport(const json& report, const std::string& path) {
    // Log lines may carry bytes that are not UTF-8 (a folder's name): they are replaced, not fatal.
    std::string text = report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (path == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.flush();  // a full disk shows here, not in the buffer
    out.close();
    // The failure bit stays set once raised, so this one test covers a failed open, write, flush
    // and close.
    return !out.fail();
}
}  // namespace

int RunHeadless(Game& game, const Options& options) {
    std::string error;
    auto loaded = LoadInputScript(options.input, error);
    if (!loaded) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 2;
    }
    const InputScript& script = *loaded;
    if (!options.overview.empty()) {
        std::cerr << "fruitcrowd: --overview draws with the window's renderer: run the game with a display "
                     "(xvfb-run on a server), not headless\n";
        return 2;
    }
    if (!game.Start(error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 1;
    }
    World& world = game.GetWorld();
    // The game events as they happen, with their frames, for the report (only if there is one).
    auto events = std::make_unique<GameEventRecord>(world, !options.report.empty());
    // The autopilot plays until its level has ended and the finale played out, 100 s at most.
    std::unique_ptr<Autopilot> autopilot =
        options.autopilot ? std::make_unique<Autopilot>(world, options.autopilotSkill, options.seed) : nullptr;
    const int frames = options.frames >= 0 ? options.frames : autopilot ? static_cast<int>(100 / options.dt) : 600;
    size_t nextEvent = 0, nextProbe = 0;
    json probes = json::array();
    auto takeProbes = [&](bool all) {
        double now = world.GetTime().unscaledTime;
        for (; nextProbe < script.probes.size() && (all || script.probes[nextProbe].at <= now + 1e-9); ++nextProbe) {
            const Probe& p = script.probes[nextProbe];
            std::string problem;
            json value = ReadProbe(world, p, problem);
            json entry{{"at", p.at},
                       {"frame", world.GetTime().frameCount},
                       {"time", now},
                       {"object", p.object},
                       {"component", p.component},
                       {"field", p.field},
                       {"value", value}};
            if (!problem.empty()) entry["problem"] = problem;
            probes.push_back(std::move(entry));
        }
    };
    uint64_t feed = FeedScriptEachFrame(world, script, nextEvent);
    RunRecording recording(game, options, script, options.recordInput);
    for (int i = 0; i < frames; ++i) {
        world.Step(options.dt);
        takeProbes(false);
        if (autopilot && autopilot->Done()) break;
    }
    world.frameBegun.Remove(feed);
    takeProbes(true);
    const json eventList = events->Events();
    events.reset();
    if (!recording.Finish(error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 1;
    }

    if (options.report.empty()) return 0;
    Preferences::Main().Flush();  // the report shows the file as it is on disk
    json log = json::array();
    for (const LogEntry& e : game.CapturedLog()->entries)
        log.push_back({{"frame", e.frame}, {"time", e.time}, {"level", LogLevelName(e.level)}, {"text", e.text}});
    json sounds = json::array();
    for (const audio::PlayedSound& p : audio::AudioSystem::Of(world).Played())
        sounds.push_back({{"frame", p.frame}, {"time", p.time}, {"sound", std::string(p.name)}});
    json report{{"product", Log::Main().ProductName()},
                {"frames", world.GetTime().frameCount},
                {"time", world.GetTime().unscaledTime},
                {"seed", options.seed},
                {"scenes", LoadedSceneNames(world)},
                {"events", eventList},
                {"sounds", sounds},
                {"log", log},
                {"prefs", ReadPrefsFile(std::filesystem::path(game.PrefsFolder()) / Preferences::FILE_NAME)},
                {"prefsTemporary", game.PrefsFolderIsTemporary()},
                {"probes", probes}};
    if (autopilot) report["autopilot"] = autopilot->Result();
    if (recording.Replay()) report["replay"] = recording.Replay()->Result();
    if (!WriteReport(report, options.report)) {
        std::cerr << "fruitcrowd: cannot write the report to " << options.report << "\n";
        return 1;
    }
    return 0;
}

}  // namespace fc::app
