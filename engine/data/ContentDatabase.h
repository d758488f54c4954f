#pragma once
// Loads scenes, templates and settings assets from a content root, copies templates, and writes
// scenes back for the authoring tools.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/ContentRoot.h"
#include "engine/data/DataErrors.h"
#include "engine/data/JsonFields.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/ObjectTreeCopier.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneSource.h"
#include "engine/scene/World.h"

namespace fc {

class ContentDatabase final : public SceneSource, public ObjectCopier {
public:
    // Installs itself as the world's scene source and object copier.
    ContentDatabase(World& world, std::filesystem::path root);
    ~ContentDatabase() override;

    // The database of the running game (the latest one made).
    static ContentDatabase* Main();
    // Makes this one the running game's database again (after another one was made and gone).
    void MakeMain();

    const ContentRoot& Root() const { return _root; }
    World& GetWorld() const { return _world; }

    // A scene built ahead (Prepare) is taken as it is when its file is still the one it was built
    // from; otherwise the file is read now.
    bool Populate(World& world, Scene& scene, const std::string& name) override;
    void Prepare(const std::string& name, bool urgent) override;
    void ContinuePreparing(double seconds) override;
    // Built ahead and waiting for its load, every piece done (for tests and tools).
    bool IsPrepared(const std::string& name) const;
    SceneObject* Copy(const SceneObject& original, Scene& scene, Transform* parent) override;
    bool CopyOnto(const SceneObject& original, SceneObject& target, std::vector<Component*>& extras) override;
    void CopyFields(Component& from, Component& to) override;

    // Settings assets and templates by content path, loaded once; null (with an error) on failure.
    Asset* LoadAsset(const std::string& path);
    template <class T>
    T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path));
    }
    SceneObject* LoadTemplate(const std::string& path);
    // A reference under templates/: a template, or the settings asset an element keeps beside its
    // templates (a file with a "type" and no objects).
    Object* LoadUnderTemplates(const std::string& path);
    // The asset of `path` read from `doc` instead of its file (`file` names it in errors).
    Asset* LoadAssetFrom(const std::string& path, const Json& doc, const std::string& file);
    // The same for a template.
    SceneObject* LoadTemplateFrom(const std::string& path, const Json& doc, const std::string& file);
    // "Ground Objects" -> resources/Ground Objects.json
    Asset* LoadResource(const std::string& name);
    // Keeps an asset made in code (tests, tools) under a path.
    Asset* AddAsset(const std::string& path, std::unique_ptr<Asset> asset);

    // Reads the objects of a scene or template document into `scene` (under `parent`), with no
    // steps run. Returns the roots made; errors name `file` and the JSON place.
    std::vector<SceneObject*> ReadObjects(const Json& doc, Scene& scene, Transform* parent, DataErrors& errors);
    // The scene (or one object tree) as a document, ids kept where they exist.
    // Keys in field order, fields equal to a fresh instance's left out.
    OrderedJson WriteScene(const Scene& scene);
    OrderedJson WriteTree(const SceneObject& root);
    // Writes a scene file atomically; false (with an error logged) on failure.
    bool SaveScene(const Scene& scene, const std::string& sceneName);
    // The text a save writes, and the writing of such a text, apart: an editing session keeps
    // what each of its saves would write and writes them only once every step has worked.
    std::string SceneText(const Scene& scene);
    bool SaveSceneText(const std::string& text, const std::string& sceneName);

    // A scene loaded by this name reads `text` instead of its file (the editor's unsaved state,
    // played or restored by an undo), until the text is dropped.
    void UseSceneText(const std::string& name, std::string text);
    void DropSceneText(const std::string& name);

    // A content file changed on disk ("settings/Gate.json", "templates/Course/Gate.json",
    // "scenes/Level 1.json"): a loaded settings asset takes the file's values in place, a loaded
    // template is read again and every reference to it sees the new one, a scene is parsed anew
    // when it is next loaded. False (logged, the old one kept) when the file does not load.
    bool Reload(const std::string& relative);
    bool IsLoaded(const std::string& relative) const;

    // Parses a file under the root; nullopt (with an error naming the file) on failure.
    std::optional<Json> ReadJsonFile(const std::string& relative, std::string* displayName = nullptr);

private:
    // A scene built ahead of its load, a piece at a time, into a scene nothing steps.
    struct Preparation {
        enum class Stage { Document, Objects, Steps, Done, Failed } stage = Stage::Document;
        uint64_t contentRevision = 0;
        std::shared_ptr<const Json> doc;
        std::string file;  // as errors name it
        std::unique_ptr<Scene> scene;
        std::unique_ptr<DataErrors> errors;
        std::unique_ptr<ObjectReader> reader;
        size_t object = 0, component = 0;  // the next preparation step
        std::vector<LogEntry> lines;       // what its making logged, logged again by its load
    };
    // False (with `problem`) when the scene's file is refused, missing or unreadable.
    bool SceneReadable(const std::string& name, std::string& problem) const;
    // One piece of a preparation's work; false once it is done or failed.
    bool PrepareStep(const std::string& name, Preparation& p);
    std::unique_ptr<Preparation> TakePreparation(const std::string& name);
    Object* LoadPath(const std::string& path);
    ObjectReader::PathLoader PathLoader();
    OrderedJson WriteObject(const SceneObject& o, const RefCodec& codec, std::map<const Object*, int>& ids,
                            std::map<std::string, OrderedJson>& defaults);
    static const OrderedJson& FreshFields(const Component& c, const RefCodec& codec,
                                          std::map<std::string, OrderedJson>& cache);
    void AssignIds(const SceneObject& o, std::map<const Object*, int>& ids, std::set<int>& used, int& next);

    bool ReadTextFile(const std::string& relative, std::string& text, std::string& shown);
    static std::optional<Json> ParseJson(const std::string& text, const std::string& shown);
    std::shared_ptr<const Json> SceneDocument(const std::string& name, std::string& file);
    struct SceneDocumentEntry {
        size_t hash = 0;
        std::string text;  // what was parsed
        std::shared_ptr<const Json> doc;
    };

    World& _world;
    ContentRoot _root;
    std::map<std::string, SceneDocumentEntry> _sceneDocuments;
    std::map<std::string, std::string> _sceneTexts;
    std::map<std::string, std::unique_ptr<Asset>> _assets;
    std::set<std::string> _loading;  // guards against templates that include themselves
    std::map<std::string, SceneObject*> _templates;
    std::unique_ptr<Scene> _prototypes;
    ObjectTreeCopier _copier;
    // Bumped when loaded templates or assets change, which scenes built before do not follow.
    uint64_t _contentRevision = 0;
    std::map<std::string, std::unique_ptr<Preparation>> _prepared;
    std::vector<std::string> _prepareQueue;  // the next to work on first
    std::vector<std::string> _prepareAsked;  // the latest asked for last
};

}  // namespace fc
