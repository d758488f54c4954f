#pragma once
// The scene open in the editor window, without the window: the selection, every edit and
// authoring command as one step of an undo history (the scene's saved text before and after, so
// an undo gives back the very same file), saving, the unsaved-changes flag, and reloading the
// scene when its file changes on disk.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/data/JsonFields.h"

namespace fc {
class Asset;
class World;
class Scene;
class SceneObject;
class Component;
class ContentDatabase;
}  // namespace fc

namespace fc::editor {

class EditorDocument {
public:
    // `world` is in edit mode; the scene is loaded by Open.
    EditorDocument(World& world, ContentDatabase& content, std::string sceneName);

    // Loads the scene from its file, or starts it empty (`fresh`); false with the reason.
    bool Open(bool fresh, std::string& error);
    Scene* GetScene() const;
    const std::string& SceneName() const { return _name; }
    World& GetWorld() const { return _world; }
    ContentDatabase& Content() const { return _content; }

    // The selected object (null for none), kept by its path across undo, reload and play.
    SceneObject* Selected() const;
    void Select(SceneObject* o);
    const std::string& SelectedPath() const { return _selected; }

    // One edit: `change` returns an empty text when it worked, else what was wrong; a failed
    // edit is taken back whole. An edit that changes nothing leaves no history step.
    std::string Edit(const std::string& label, const std::function<std::string()>& change);
    // The command line's steps ("set", "create", "command", ...) as edits.
    std::string Step(const std::string& step, const std::string& argument);
    // The properties panel's edits of the selected object's components.
    std::string SetField(Component& c, const std::string& path, const Json& value);
    std::string ResizeList(Component& c, const std::string& path, size_t size);
    std::string RunCommand(Component& c, const std::string& command);
    // A settings asset the scene uses, edited in place; saved with the scene.
    std::string SetAssetField(Asset& a, const std::string& path, const Json& value);
    std::string ResizeAssetList(Asset& a, const std::string& path, size_t size);
    // Settings assets with unsaved edits, by content path.
    std::vector<std::string> DirtyAssets() const;
    // Hierarchy edits of the selected or a given object.
    std::string CreateObject(const std::string& parentPath, const std::string& templatePath);
    std::string Duplicate(SceneObject& o);
    std::string Delete(SceneObject& o);
    std::string Rename(SceneObject& o, const std::string& name);
    std::string Reparent(SceneObject& o, SceneObject* newParent);
    std::string SetActive(SceneObject& o, bool active);
    std::string AddComponent(SceneObject& o, const std::string& type);
    std::string RemoveComponent(Component& c);
    // Moves an object to a world position (the move handle's drag ends in one step).
    std::string MoveTo(SceneObject& o, Vec3 worldPosition, const std::string& label = "Move");

    bool CanUndo() const { return _at > 0; }
    bool CanRedo() const { return _at < _history.size(); }
    std::string UndoLabel() const;
    std::string RedoLabel() const;
    bool Undo();
    bool Redo();

    // The scene as a save writes it now.
    const std::string& Text() const { return _text; }
    bool Dirty() const { return _text != _savedText || !DirtyAssets().empty(); }
    bool Save(std::string& error);
    // The scene's file changed on disk: reads it again (the history stays, as an undoable step).
    bool ReloadFromDisk(std::string& error);
    // Puts the scene back as `text` says, keeping the selection.
    void Restore(const std::string& text);

private:
    struct Entry {
        std::string label, before, after;
        std::string selectedBefore, selectedAfter;
        std::string asset;  // a settings asset's content path; empty for the scene
    };
    std::string AssetEdit(Asset& a, const std::string& label, const std::function<std::string()>& change);
    void Record(Entry e);
    void ApplyEntry(const Entry& e, bool forward);
    std::string NewName(const std::string& wanted, SceneObject* parent) const;

    World& _world;
    ContentDatabase& _content;
    std::string _name;
    std::string _selected;
    std::string _text, _savedText;
    std::vector<Entry> _history;
    size_t _at = 0;
    std::map<std::string, std::string> _assetSaved, _assetNow;  // fields as JSON text
};

}  // namespace fc::editor
