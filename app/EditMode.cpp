#include "app/EditMode.h"

#include <algorithm>
#include <iostream>

#include "app/EditorRun.h"
#include "editor/EditSession.h"
#include "engine/base/Log.h"
#include "engine/data/ContentRoot.h"

namespace fc::app {

namespace {
Scene* OpenScene(Game& game, const Options& options) {
    World& world = game.GetWorld();
    std::string why;
    auto path = game.Content().Root().ScenePath(options.edit, why);
    const std::string name = ContentRoot::Printable(options.edit);
    // Too long a name or a loop of links is said in one line, like a missing scene.
    const std::string there = path ? ContentRoot::Check(*path) : "";
    if (options.newScene) {
        if (!path || (!there.empty() && there != "missing")) {
            std::cerr << "fruitcrowd: scene '" << name << "' cannot be made: " << (path ? there : why) << "\n";
            return nullptr;
        }
        if (there.empty()) {
            std::cerr << "fruitcrowd: scene '" << name << "' exists already; leave out --new to edit it\n";
            return nullptr;
        }
        return world.CreateScene(options.edit);
    }
    if (path && !there.empty() && there != "missing") {
        std::cerr << "fruitcrowd: scene '" << name << "' cannot be opened: " << there << "\n";
        return nullptr;
    }
    if (!path || there == "missing") {
        std::cerr << "fruitcrowd: no scene '" << name << "' in " << game.Content().Root().Path().string()
                  << (why.empty() ? "" : " (" + why + ")") << "\n";
        return nullptr;
    }
    // A scene file that does not load has said why, with the place in it; one error, one line.
    auto loadErrors = std::make_shared<CaptureLogSink>();
    Log::Main().AddSink(loadErrors);
    world.LoadScene(options.edit, LoadMode::Single);
    world.Step(0);
    Log::Main().RemoveSink(loadErrors);
    Scene* scene = world.GetScene(options.edit);
    if (!scene) {
        bool told = std::any_of(loadErrors->entries.begin(), loadErrors->entries.end(),
                                [](const LogEntry& e) { return e.level == LogLevel::Error; });
        if (!told) std::cerr << "fruitcrowd: scene '" << options.edit << "' could not be opened for editing\n";
    }
    return scene;
}
}  // namespace

int RunEditMode(Game& game, const Options& options) {
    World& world = game.GetWorld();
    world.SetEditMode(true);
#ifdef FC_HAS_EDITOR_WINDOW
    // No steps to run: the designer edits in the window.
    if (options.editSteps.empty() && !options.headless) return RunEditorWindowMode(game, options);
#endif
    Scene* scene = OpenScene(game, options);
    if (!scene) return 1;
    editor::EditSession session(world, game.Content(), *scene, std::cout);
    // The first failing step ends the loop, and the return below skips WriteSaves: if step 2 of 3
    // fails, step 3 never runs and step 1's save request is not written either.
    for (const editor::EditStep& step : options.editSteps)
        if (!session.Run(step)) break;
    if (session.Failed()) return 1;  // the failed step has said so, in one line
    return session.WriteSaves() ? 0 : 1;
}

}  // namespace fc::app
