// Fruit Crowd: the game in a window or a browser page, or headless for tests and tools.
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/EditMode.h"
#include "app/Game.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/LevelValidator.h"
#include "app/Options.h"
#include "app/ReplayCheck.h"
#include "app/TypeList.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserRun.h"
#elif defined(FC_HAS_WINDOW)
#include "app/WindowRun.h"
#endif

int main(int argc, char** argv) {
    using namespace fc::app;
#ifdef __EMSCRIPTEN__
    // In the page: the packed content folder, and the preferences folder the page keeps.
    (void)argc;
    (void)argv;
    Options browser;
    browser.content = "/content";
    browser.prefs = "/prefs";
    // A recording the page was asked to play: it starts as recorded, in a folder of its own, so
    // the player's saved progress is left alone.
    if (std::error_code ec; std::filesystem::exists("/replay.json", ec)) {
        std::string error;
        auto script = LoadInputScript("/replay.json", error);
        if (script && script->recording && TakeRecordedStart(*script->recording, browser, error)) {
            browser.input = "/replay.json";
            browser.prefs = "/replay-prefs";
        } else {
            std::cerr << "fruitcrowd: the run to play back cannot be used: "
                      << (error.empty() ? "it is not a recorded run" : error) << "\n";
        }
    }
    // An escaping exception would reach the page as a bare number: its text goes to the console.
    try {
        static Game page(browser);  // lives as long as the page
        return RunBrowser(page, browser);
    } catch (const std::exception& e) {
        std::cerr << "fruitcrowd: the game stopped: " << e.what() << "\n";
        throw;
    }
#else
    std::string error;
    auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << UsageText();
        return 0;
    }
    if (options->version) {
        std::cout << VersionText();
        return 0;
    }
    if (options->listTypes) {
        PrintTypeList(std::cout);
        return 0;
    }
    // A recorded run starts as it was recorded.
    if (!options->input.empty()) {
        auto script = LoadInputScript(options->input, error);
        if (!script) {
            std::cerr << "fruitcrowd: " << error << "\n";
            return 2;
        }
        if (script->recording && !TakeRecordedStart(*script->recording, *options, error)) {
            std::cerr << "fruitcrowd: " << options->input << ": " << error << "\n";
            return 2;
        }
    }
#ifndef FC_HAS_WINDOW
    options->headless = true;  // the build without a window runs headless as a matter of course
#endif
    Game game(*options);
    if (options->validateLevels) return RunLevelValidation(game, *options);
    if (!options->edit.empty()) return RunEditMode(game, *options);
    if (options->headless) return RunHeadless(game, *options);
#ifdef FC_HAS_WINDOW
    return RunWindow(game, *options);
#else
    return RunHeadless(game, *options);
#endif
#endif
}
