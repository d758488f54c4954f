#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditStep.h"

namespace fc::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool listTypes = false;   // print every component and settings type with its fields
    std::string content;      // content root
    int frames = -1;          // -1: run until the window closes (headless default 600)
    float dt = 1.0f / 60.0f;  // headless frame time
    float prepareMs = -1;     // a frame's real time, its own work included, for building levels ahead (-1: the world's)
    uint64_t seed = 1;
    std::string prefs;          // saved-preferences folder
    std::string input;          // input script
    std::string recordInput;    // the run's input, start and state hashes are written here
    std::string startingPrefs;  // a replay's saved preferences at its start (JSON), set from the recording
    std::string report;         // report file, "-" for standard output
    std::string screenshot;     // window mode: PNG of the last frame
    std::string logFile;        // every log line is also appended here
    std::string recordAudio;    // the game's sound is also written to this WAV file
    bool mute = false;          // window mode: no sound device
    bool stats = false;         // window mode: print frame rate and draw calls at the end
    bool overlay = false;       // window mode: start with the debug overlay and the editor drawings shown
    bool vsync = true;
    bool autopilot = false;       // headless: the autopilot plays (presses play and steers)
    float autopilotSkill = 1;     // 1 steers as well as it can; lower wanders off its line
    int level = 0;                // start at this level number, as if it were saved (0: the saved one)
    bool validateLevels = false;  // check every listed level, playing each with the autopilot
    std::string overview;         // a top-down picture of the level about to be played
    int width = 1280, height = 720;

    // Edit mode: load a scene without play (or start an empty one), run the steps in order, save.
    std::string edit;  // scene name
    bool newScene = false;
    std::vector<editor::EditStep> editSteps;
    std::string editorScript;  // the editor window driven by a script (the window test)
};

// Parses the command line; nullopt with `error` set when it is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
const char* VersionText();
const char* VersionNumber();  // "0.1"

}  // namespace fc::app
