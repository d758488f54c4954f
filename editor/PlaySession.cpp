#include "editor/PlaySession.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/World.h"

namespace fc::editor {

namespace {
constexpr const char* kLevelSettings = "settings/Level.json";

// The edited scene's place in the level list (or the environment list); -1 when it is in
// neither. Played as that place's level number, the game stands on that very course, in the
// environment it has in play.
int PlaceOf(const Json& settings, const std::string& scene) {
    if (!settings.is_object()) return -1;
    for (const char* list : {"levels", "environments"}) {
        auto it = settings.find(list);
        if (it == settings.end() || !it->is_array()) continue;
        for (size_t i = 0; i < it->size(); ++i)
            if ((*it)[i] == scene) return static_cast<int>(i);
    }
    return -1;
}

std::string StartSceneOf(ContentDatabase& content) {
    if (auto project = content.ReadJsonFile("settings/project.json"); project && project->is_object())
        if (auto it = project->find("startScene"); it != project->end() && it->is_string())
            return it->get<std::string>();
    return "Loader";
}
}  // namespace

PlaySession::PlaySession(World& editWorld, ContentDatabase& editContent, const std::string& sceneName,
                         const std::string& sceneText, const Prepare& prepare)
    : _editWorld(editWorld), _editContent(editContent), _sceneName(sceneName), _sceneText(sceneText) {
    // The edited scene steps aside while its copy plays: the game's one-of-a-kind objects (the
    // track handler, the settings holder) are then the played level's alone.
    editWorld.UnloadScene(sceneName);
    editWorld.Step(0);
    _world = std::make_unique<World>();
    _world->GetInput().SetScreenSize(editWorld.GetInput().ScreenSize());
    _content = std::make_unique<ContentDatabase>(*_world, editContent.Root().Path());
    _content->UseSceneText(sceneName, sceneText);
    int index = -1;
    if (auto settings = _content->ReadJsonFile(kLevelSettings)) index = PlaceOf(*settings, sceneName);
    if (prepare) prepare(*_world, *_content);
    if (index >= 0) {
        // The level number the game shows and reports: the edited level's own.
        _level = index + 1;
        Preferences::Main().SetInt("lvl", _level);
        _start = StartSceneOf(*_content);
    } else {
        _start = sceneName;  // a scene of its own (a test course, a menu) plays alone
    }
    Log::Main().Info("Playing '" + sceneName + "' as it stands in the editor");
    _world->LoadScene(_start, LoadMode::Single);
}

PlaySession::~PlaySession() {
    // As the game ends: the content first, then the world it was installed in.
    _content.reset();
    _world.reset();
    _editWorld.MakeCurrent();
    _editContent.MakeMain();
    // Back exactly as it was left: read again from the very text that was played.
    _editContent.UseSceneText(_sceneName, _sceneText);
    _editWorld.LoadScene(_sceneName, LoadMode::Single);
    _editWorld.Step(0);
    _editContent.DropSceneText(_sceneName);
    if (Scene* s = _editWorld.GetScene(_sceneName)) _editWorld.SetActiveScene(s);
}

void PlaySession::Step(float seconds) { _world->Step(seconds); }

}  // namespace fc::editor
