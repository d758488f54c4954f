#include "app/EditMode.h"

#include <filesystem>
#include <iostream>

#include "editor/EditSession.h"

namespace fc::app {

int RunEditMode(Game& game, const Options& options) {
    World& world = game.GetWorld();
    world.SetEditMode(true);
    Scene* scene = nullptr;
    if (options.newScene) {
        std::string error;
        auto path = game.Content().Root().ScenePath(options.edit, error);
        if (!path) {
            std::cerr << "fruitcrowd: scene '" << options.edit << "' cannot be made: " << error << "\n";
            return 1;
        }
        if (std::filesystem::exists(*path)) {
            std::cerr << "fruitcrowd: scene '" << options.edit << "' exists already; leave out --new to edit it\n";
            return 1;
        }
        scene = world.CreateScene(options.edit);
    } else {
        world.LoadScene(options.edit, LoadMode::Single);
        world.Step(0);
        scene = world.GetScene(options.edit);
    }
    if (!scene) {
        std::cerr << "fruitcrowd: scene '" << options.edit << "' could not be opened for editing\n";
        return 1;
    }
    editor::EditSession session(world, game.Content(), *scene, std::cout);
    for (const editor::EditStep& step : options.editSteps)
        if (!session.Run(step)) break;
    if (session.Failed()) {
        std::cerr << "fruitcrowd: the edit failed; nothing was saved\n";
        return 1;
    }
    return session.WriteSaves() ? 0 : 1;
}

}  // namespace fc::app
