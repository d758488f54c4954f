#pragma once
// Everything one run of the game needs, set up in the order the start-up expects.
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/World.h"

namespace fc::app {

class Game {
public:
    // Prepares the world, the content, the saved preferences and the analytics recorders.
    explicit Game(const Options& options);
    ~Game();

    // Loads the content's start scene (the loader). False when the content root is unusable.
    bool Start(std::string& error);

    World& GetWorld() { return *_world; }
    ContentDatabase& Content() { return *_content; }
    std::shared_ptr<CaptureLogSink> CapturedLog() const { return _capture; }
    const std::string& PrefsFolder() const { return _prefsFolder; }
    // No --prefs on a headless or edit run: a fresh folder under the system's temporary folder,
    // removed when the run ends.
    bool PrefsFolderIsTemporary() const { return _prefsTemporary; }

    static std::string DefaultContentFolder();

private:
    Options _options;
    std::string _prefsFolder;
    bool _prefsTemporary = false;
    std::shared_ptr<CaptureLogSink> _capture;
    std::unique_ptr<World> _world;
    std::unique_ptr<ContentDatabase> _content;
};

}  // namespace fc::app
