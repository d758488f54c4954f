#pragma once
// An editing session on one scene: the steps a level designer gives on the command line or in a
// command file, run in order. Each failed step logs what was wrong, naming the object, the
// component and the field; the saves the steps asked for are kept and written only when the
// whole session worked, so a failed session saves nothing.
#include <ostream>
#include <string>
#include <vector>

#include "editor/EditStep.h"

namespace fc {
class World;
class Scene;
class SceneObject;
class Component;
class ContentDatabase;
}  // namespace fc

namespace fc::editor {

class EditSession {
public:
    EditSession(World& world, ContentDatabase& content, Scene& scene, std::ostream& out);

    // Runs one step (a "script" step runs a whole command file); false once a step failed.
    bool Run(const EditStep& step);
    // Writes the kept saves; false when one cannot be written.
    bool WriteSaves();
    bool Failed() const { return _failed; }

private:
    // Each returns an empty text on success, else what was wrong.
    std::string RunStep(const EditStep& step);
    std::string Create(const std::string& argument);
    std::string Add(const std::string& argument);
    std::string Remove(const std::string& argument);
    std::string Set(const std::string& argument);
    std::string Parent(const std::string& argument);
    std::string Rename(const std::string& argument);
    std::string Delete(const std::string& argument);
    std::string Command(const std::string& argument);
    std::string Save(const std::string& sceneName);
    std::string RunScript(const std::string& file);
    void ValidateAll();

    SceneObject* Find(const std::string& path, std::string& error) const;
    Component* FindComponent(SceneObject& o, const std::string& type) const;

    struct PendingSave {
        std::string sceneName, text;
    };
    World& _world;
    ContentDatabase& _content;
    Scene& _scene;
    std::ostream& _out;
    std::vector<PendingSave> _saves;
    bool _failed = false;
};

}  // namespace fc::editor
