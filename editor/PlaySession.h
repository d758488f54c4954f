#pragma once
// Play in the editor: the level as it stands in the editor (saved or not) runs in a world of its
// own, from the game's start scene with the edited level first in the level order. The edited
// scene is never stepped: it steps aside while the copy plays and is read back from the same
// text afterwards, so it comes back exactly as it was left (the document's selection with it).
#include <functional>
#include <memory>
#include <string>

namespace fc {
class World;
class ContentDatabase;
}  // namespace fc

namespace fc::editor {

class PlaySession {
public:
    // Runs on the new world before its first frame (the app loads the sounds there and resets
    // what the game keeps between runs).
    using Prepare = std::function<void(World&, ContentDatabase&)>;

    // `sceneText` is the edited scene as a save would write it.
    PlaySession(World& editWorld, ContentDatabase& editContent, const std::string& sceneName,
                const std::string& sceneText, const Prepare& prepare = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    World& GetWorld() { return *_world; }
    ContentDatabase& Content() { return *_content; }
    void Step(float seconds);
    // Which scene play started from, and the level number it plays as (0 when the edited scene
    // is no level of the level settings and plays on its own).
    const std::string& StartScene() const { return _start; }
    int LevelNumber() const { return _level; }

private:
    World& _editWorld;
    ContentDatabase& _editContent;
    std::unique_ptr<World> _world;
    std::unique_ptr<ContentDatabase> _content;
    std::string _sceneName, _sceneText;
    std::string _start;
    int _level = 0;
};

}  // namespace fc::editor
