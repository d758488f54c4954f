#include "app/Options.h"

#include <cstdlib>
#include <stdexcept>

namespace fc::app {

const char* UsageText() {
    return R"(Usage: fruitcrowd [options]

Plays Fruit Crowd in a window. Drag (or use the arrow keys / A and D) to steer the crowd.

  --content DIR      game data folder (default: the content folder the game was built with)
  --prefs DIR        folder of the saved preferences (default: ~/.local/share/fruitcrowd)
  --seed N           random seed (default 1)
  --width W --height H   window size (default 1280 x 720)
  --screenshot FILE  write a PNG of the last frame and exit (use with --frames)
  --frames N         number of frames to run, then exit
  --log FILE         also append every log line to FILE (frame, time, level, text)
  --stats            print the frame rate and draw calls when the window closes
  --no-vsync         do not wait for the display between frames

Headless mode (no window; for tests and tools):
  --headless         run without a window at a fixed frame time
  --dt SECONDS       frame time (default 1/60)
  --input FILE       JSON input script: timed axis values, key holds, clicks, probes
  --report FILE      JSON report ('-' for standard output)
  --help             this text

Edit mode (level designers' tools; no play, only editor validation runs):
  --edit SCENE       load content/scenes/SCENE.json for editing
  --set "OBJ:Component.field=VALUE"
                     set a saved field (VALUE is JSON: 12, true, "text", [1, 2, 3]);
                     the component's editor validation runs after it
  --command "OBJ:Name"
                     run an authoring command of a component on OBJ
  --validate         run every component's editor validation (renames, placements)
  --print            print the scene as JSON
  --save             write the scene back;  --save-as NAME  write it as another scene
  OBJ is an object path such as "Track/Ground"; steps run in the order given.
)";
}

namespace {
bool ParseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--content") {
            if (!value(o.content)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--frames" || a == "--seed" || a == "--width" || a == "--height") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || (a != "--seed" && n > 100000000)) {
                error = a + " needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--frames") o.frames = static_cast<int>(n);
            if (a == "--seed") o.seed = static_cast<uint64_t>(n);
            if (a == "--width") o.width = static_cast<int>(n);
            if (a == "--height") o.height = static_cast<int>(n);
        } else if (a == "--edit") {
            if (!value(o.edit)) return std::nullopt;
        } else if (a == "--set" || a == "--command") {
            if (!value(v)) return std::nullopt;
            o.editSteps.push_back({a == "--set" ? Options::EditStep::Set : Options::EditStep::Command, v});
        } else if (a == "--validate") {
            o.editSteps.push_back({Options::EditStep::Validate, ""});
        } else if (a == "--print") {
            o.editSteps.push_back({Options::EditStep::Print, ""});
        } else if (a == "--save") {
            o.editSteps.push_back({Options::EditStep::Save, ""});
        } else if (a == "--save-as") {
            if (!value(v)) return std::nullopt;
            o.editSteps.push_back({Options::EditStep::Save, v});
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, o.dt) || !(o.dt > 0) || o.dt > 1) {
                error = "--dt needs a frame time in seconds between 0 and 1, not '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (!o.editSteps.empty() && o.edit.empty()) {
        error = "--set, --command, --validate, --print and --save need --edit SCENE";
        return std::nullopt;
    }
    return o;
}

}  // namespace fc::app
