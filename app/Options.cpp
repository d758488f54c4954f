#include "app/Options.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/UsageText.h"
#include "engine/base/AtomicFile.h"

#ifndef FC_VERSION
// VersionText joins this to its neighbours as adjacent literals, so a build that defines
// FC_VERSION must define it as a quoted string.
#define FC_VERSION "0"
#endif

namespace fc::app {

const char* UsageText() { return kUsageText; }
const char* VersionText() { return "fruitcrowd " FC_VERSION "\n"; }
const char* VersionNumber() { return FC_VERSION; }

namespace {
// std::stoll stops at the first character that does not fit, so the count it used is compared with
// the whole length: "12x" uses 2 of 3 and is refused. Text without a number, or one out of range,
// throws and also gives false. After "12x" `out` already holds 12, so it counts only when the
// result is true.
bool ParseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}
// Same whole-text rule as ParseInt. std::stof also accepts "nan" and "inf", so the range checks at
// the calls have to refuse those.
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
        // "--flag=value" is the same as "--flag value".
        std::optional<std::string> inlineValue;
        if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.resize(eq);
        }
        bool valueUsed = false;
        auto value = [&](std::string& out) {
            valueUsed = true;
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--list-types") {
            o.listTypes = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--validate-levels") {
            o.validateLevels = true;
        } else if (a == "--content") {
            if (!value(o.content)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
        } else if (a == "--record-input") {
            if (!value(o.recordInput)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--overlay") {
            o.overlay = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--record-audio") {
            if (!value(o.recordAudio)) return std::nullopt;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--overview") {
            if (!value(o.overview)) return std::nullopt;
        } else if (a == "--frames" || a == "--seed" || a == "--width" || a == "--height" || a == "--level") {
            if (!value(v)) return std::nullopt;
            if (!ParseInt(v, n) || n < 0 || (a != "--seed" && n > 100000000)) {
                error = a + " needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--frames") o.frames = static_cast<int>(n);
            if (a == "--seed") o.seed = static_cast<uint64_t>(n);
            if (a == "--width") o.width = static_cast<int>(n);
            if (a == "--height") o.height = static_cast<int>(n);
            if (a == "--level") o.level = static_cast<int>(n);
        } else if (a == "--edit") {
            if (!value(o.edit)) return std::nullopt;
        } else if (a == "--editor-script") {
            if (!value(o.editorScript)) return std::nullopt;
        } else if (a == "--new") {
            o.newScene = true;
        } else if (auto kind = a.rfind("--", 0) == 0 ? editor::StepKind(a.substr(2)) : std::nullopt) {
            std::string argument;
            if (editor::TakesArgument(*kind) && !value(argument)) return std::nullopt;
            o.editSteps.push_back({*kind, argument, "command line"});
        } else if (a == "--autopilot-skill") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, o.autopilotSkill) || !(o.autopilotSkill >= 0) || o.autopilotSkill > 1) {
                error = "--autopilot-skill needs a number from 0 to 1, not '" + v + "'";
                return std::nullopt;
            }
            o.autopilot = true;
        } else if (a == "--prepare-ms") {
            if (!value(v)) return std::nullopt;
            if (!ParseFloat(v, o.prepareMs) || !(o.prepareMs >= 0) || o.prepareMs > 1000) {
                error = "--prepare-ms needs milliseconds from 0 to 1000, not '" + v + "'";
                return std::nullopt;
            }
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
        if (inlineValue && !valueUsed) {
            error = a + " takes no value";
            return std::nullopt;
        }
    }
    if (!o.editorScript.empty() && (o.edit.empty() || !o.editSteps.empty())) {
        error = "--editor-script drives the editor window: it needs --edit SCENE and no edit steps";
        return std::nullopt;
    }
    if ((!o.editSteps.empty() || o.newScene) && o.edit.empty()) {
        error = "--new and the edit steps (--set, --command, --create, --script, --save, ...) need --edit SCENE";
        return std::nullopt;
    }
    // A script is a file someone wrote: a folder, a device or a pipe is a wrong command line.
    std::vector<std::pair<const char*, std::string>> scripts;
    if (!o.editorScript.empty()) scripts.emplace_back("--editor-script", o.editorScript);
    for (const editor::EditStep& step : o.editSteps)
        if (step.kind == editor::EditStep::Script) scripts.emplace_back("--script", step.argument);
    for (const auto& [flag, path] : scripts) {
        std::string text;
        if (std::string why = ReadRegularFile(path, editor::kMaxScriptBytes, text); !why.empty()) {
            error = std::string(flag) + " '" + path + "' cannot be read: " + why;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace fc::app
