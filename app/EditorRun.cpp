#include "app/EditorRun.h"

#ifdef FC_HAS_EDITOR_WINDOW
#include <iostream>

#include "app/editor/EditorWindow.h"
#include "editor/EditorDocument.h"
#include "engine/audio/AudioSystem.h"
#include "render/WindowApp.h"

namespace fc::app {

int RunEditorWindowMode(Game& game, const Options& options) {
    if (std::string none = render::NoDisplayMessage(); !none.empty()) {
        std::cerr << none << "\n";
        return render::kNoDisplay;
    }
    World& world = game.GetWorld();
    editor::EditorDocument doc(world, game.Content(), options.edit);
    std::string error;
    if (!doc.Open(options.newScene, error)) {
        std::cerr << "fruitcrowd: " << error << "\n";
        return 1;
    }
    editor::EditorWindowOptions w;
    w.width = options.width;
    w.height = options.height;
    w.contentRoot = game.Content().Root().Path().string();
    w.screenshotPath = options.screenshot;
    w.screenshotFrame = options.frames > 0 ? options.frames : 1;
    w.scriptPath = options.editorScript;
    bool quiet = options.mute || !options.screenshot.empty() || !options.editorScript.empty();
    uint64_t seed = options.seed;
    // Each play is a fresh run of the game (a world of its own: its level order from the start),
    // with its sounds.
    w.prepare = [quiet, seed](World& played, ContentDatabase& content) {
        played.GetRandom().Seed(seed);
        auto& audio = audio::AudioSystem::Of(played);
        for (const std::string& e : audio.LoadContentSounds(content.Root().Path().string(), seed))
            Log::Main().Warning("Audio: " + e);
        if (!quiet) audio.OpenDevice();
    };
    return editor::RunEditorWindow(doc, w);
}

}  // namespace fc::app
#else
namespace fc::app {
int RunEditorWindowMode(Game&, const Options&) { return 1; }
}  // namespace fc::app
#endif
