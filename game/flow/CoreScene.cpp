/*
 * Goes through the core scene names of the level settings on its first frame and adds each scene
 * that is not loaded yet to the world.
 */
#include "game/flow/CoreScene.h"

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/Settings.h"

FC_REGISTER_COMPONENT(CoreScene);

void CoreScene::OnFirstFrame() {
    LevelSettings* level = Settings::Level();
    if (!level) {
        fc::Log::Main().Warning("CoreScene: no level settings; further core scenes are not loaded");
        return;
    }
    std::set<std::string> requested;  // a name listed twice is still loaded once
    for (const std::string& name : level->CoreScenes()) {
        // The tests run left to right, so only a name that is neither empty nor loaded enters the
        // set. For A, B, A the second insert of A reports false and the entry is skipped.
        if (name.empty() || GetWorld().IsSceneLoaded(name) || !requested.insert(name).second) continue;
        GetWorld().LoadScene(name, fc::LoadMode::Additive);
    }
}
