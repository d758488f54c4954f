#include "app/WindowRun.h"

#ifdef FC_HAS_WINDOW
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "app/LevelOverview.h"
#include "app/RunRecording.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/HotReload.h"
#include "render/WindowApp.h"

namespace fc::app {

int RunWindow(Game& game, const Options& options) {
    std::string error;
    auto loaded = LoadInputScript(options.input, error);
    if (!loaded) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 2;
    }
    const InputScript& script = *loaded;
    if (std::string none = render::NoDisplayMessage(); !none.empty()) {
        std::cerr << none << "\n";
        return render::kNoDisplay;
    }
    if (!game.Start(error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 1;
    }
    // Screenshot runs are for pictures; they stay quiet.
    if (!options.mute && options.screenshot.empty() && options.overview.empty())
        audio::AudioSystem::Of(game.GetWorld()).OpenDevice();
    render::WindowOptions w;
    w.width = options.width;
    w.height = options.height;
    // A replay's recorded screen (a phone's, say) in a window that fits a desktop's, same shape.
    if (script.recording) {
        double width = options.width, height = options.height;
        for (const ScriptEvent& e : script.events)  // the screen the recording was played on from its start
            if (e.kind == ScriptEvent::Screen && e.at == 0) width = e.x, height = e.y;
        const double fit = std::min({1.0, 1280.0 / width, 800.0 / height});
        w.width = std::max(1, static_cast<int>(width * fit));
        w.height = std::max(1, static_cast<int>(height * fit));
    }
    w.contentRoot = game.Content().Root().Path().string();
    if (!options.overview.empty()) {
        w.screenshotPath = options.overview;
        w.screenshotFrame = LevelOverview::kFrame;
        w.fixedFrameTime = options.dt;
    } else if (!options.screenshot.empty()) {
        w.screenshotPath = options.screenshot;
        w.screenshotFrame = options.frames > 0 ? options.frames : 1;
        // A screenshot run is reproducible: fixed frame time, as headless.
        w.fixedFrameTime = options.dt;
    } else if (options.frames > 0) {
        w.maxFrames = options.frames;
    }
    w.vsync = options.vsync;
    w.step = options.dt;
    // A replay plays its recorded input only.
    w.liveInput = !script.recording;
    w.overlay = options.overlay;
    struct Stats {
        int64_t frames = 0;
        double seconds = 0;
        int drawCalls = 0;
    } stats;
    if (options.stats)
        w.afterFrame = [&stats](int64_t, double seconds, int drawCalls) {
            ++stats.frames;
            stats.seconds += seconds;
            stats.drawCalls = drawCalls;
        };
    size_t next = 0;
    uint64_t feed = FeedScriptEachFrame(game.GetWorld(), script, next);
    // Content files changed on disk come into the running game (not into a screenshot's run).
    HotReload hot(game.GetWorld(), game.Content());
    if (options.screenshot.empty()) w.beforeStep = [&hot](World&, int64_t) { hot.Update(); };
    // In the window the autopilot plays for the eye (and for pictures: --screenshot at a frame).
    std::unique_ptr<Autopilot> autopilot = options.autopilot ? std::make_unique<Autopilot>(game.GetWorld()) : nullptr;
    std::unique_ptr<LevelOverview> overview =
        options.overview.empty()
            ? nullptr
            : std::make_unique<LevelOverview>(game.GetWorld(),
                                              static_cast<float>(options.width) / static_cast<float>(options.height));
    // Made last, so it sees what the script and the autopilot set; kept every 10 s of play as
    // well, so a crash or a killed window still leaves most of the run.
    RunRecording recording(game, options, script, options.recordInput, 10);
    int rc = render::RunWindowed(game.GetWorld(), w);
    if (!recording.Finish(error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        if (rc == 0) rc = 1;
    }
    autopilot.reset();
    overview.reset();
    game.GetWorld().frameBegun.Remove(feed);
    if (options.stats && stats.frames > 0) {
        double ms = 1000.0 * stats.seconds / static_cast<double>(stats.frames);
        std::cout << "frames " << stats.frames << ", " << ms << " ms a frame (" << 1000.0 / ms
                  << " fps), draw calls in the last frame " << stats.drawCalls << "\n";
    }
    return rc;
}

}  // namespace fc::app
#endif
