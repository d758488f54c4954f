/*
 * Keeps one scene open for editing and makes changes undoable by comparing saved text before and
 * after them. Scene changes run through Edit, which calls the change, takes the scene's text again
 * and either records the difference or puts the old text back; settings assets take a like course
 * through AssetEdit, with their fields as text. Undo and Redo replay these texts from one shared
 * history, so scene and asset steps come back in the order they were made. Open has to succeed
 * first, since it sets the text that later edits are compared with.
 */
#include "editor/EditorDocument.h"

#include <exception>
#include <sstream>

#include "editor/EditSession.h"
#include "editor/ObjectPaths.h"
#include "editor/PropertyFields.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/Asset.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc::editor {

namespace {
// The selection is kept as the chain of sibling indices from the scene's roots: exact across an
// undo, and names that repeat among siblings do not confuse it.
std::string IndexPath(const SceneObject& o) {
    // Climbing from the object to its root, each index goes in front: the third child of the first
    // child of the second root gives "2", then "0/2", then "1/0/2".
    std::string p;
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent())
        p = std::to_string(t->SiblingIndex()) + (p.empty() ? "" : "/" + p);
    return p;
}

// The first index picks a root, each later one a child of the object reached so far. An empty path
// means no selection, and an index out of range gives null, which callers take as a selection that
// is gone.
SceneObject* FromIndexPath(const Scene& scene, const std::string& path) {
    if (path.empty()) return nullptr;
    std::stringstream in(path);
    std::string part;
    SceneObject* at = nullptr;
    while (std::getline(in, part, '/')) {
        int i = std::atoi(part.c_str());
        if (!at) {
            if (i < 0 || i >= static_cast<int>(scene.RootObjects().size())) return nullptr;
            at = scene.RootObjects()[static_cast<size_t>(i)];
        } else {
            if (i < 0 || i >= at->GetTransform().ChildCount()) return nullptr;
            at = &at->GetTransform().GetChild(i)->GetSceneObject();
        }
    }
    return at;
}
// A settings asset's fields as JSON text; references kept as live handles, so putting the text
// back gives the very same references.
RefCodec HandleCodec() {
    // A reference becomes {"$handle": [index, generation]} and a null one JSON null. Handles name
    // objects of the running program, so this text serves the undo history only; AssetFileText
    // makes what goes to disk.
    RefCodec keep;
    keep.write = [](Object* o) {
        return o ? Json{{"$handle", {o->GetHandle().index, o->GetHandle().generation}}} : Json();
    };
    keep.read = [](const Json& j, std::string&) -> Object* {
        if (!j.is_object() || !j.contains("$handle")) return nullptr;
        return Object::Resolve({j["$handle"][0].get<uint32_t>(), j["$handle"][1].get<uint32_t>()});
    };
    return keep;
}

std::string AssetState(Asset& a) {
    Json out;
    RefCodec codec = HandleCodec();
    JsonFieldWriter w(out, codec);
    a.Fields(w);
    return out.dump();
}

// Takes only text made by AssetState: a reference in another form, such as a content path, would
// read back as null.
void PutAssetState(Asset& a, const std::string& text) {
    Json doc = Json::parse(text);
    RefCodec codec = HandleCodec();
    DataErrors errors(a.Path());
    JsonFieldReader r(doc, "", errors, codec);
    a.Fields(r);
}

// The asset as its file holds it: the type, then every field, references as content paths.
std::string AssetFileText(Asset& a) {
    OrderedJson out;
    out["type"] = a.TypeName();
    RefCodec codec;
    codec.write = [](Object* o) { return o ? Json(DescribeReference(o)) : Json(); };
    OrderedJsonFieldWriter w(out, codec);
    a.Fields(w);
    return out.dump(2) + "\n";
}
}  // namespace

EditorDocument::EditorDocument(World& world, ContentDatabase& content, std::string sceneName)
    : _world(world), _content(content), _name(std::move(sceneName)) {}

bool EditorDocument::Open(bool fresh, std::string& error) {
    if (fresh) {
        _world.CreateScene(_name);
    } else {
        _world.LoadScene(_name, LoadMode::Single);
        _world.Step(0);
    }
    Scene* scene = GetScene();
    if (!scene) {
        error = "scene '" + _name + "' could not be opened for editing";
        return false;
    }
    _world.SetActiveScene(scene);
    _text = _content.SceneText(*scene);
    // A fresh scene has nothing saved yet, so Dirty compares its text with an empty one until the
    // first save.
    _savedText = fresh ? std::string() : _text;
    return true;
}

Scene* EditorDocument::GetScene() const {
    Scene* s = _world.GetScene(_name);
    return s && s->IsLoaded() ? s : nullptr;
}

SceneObject* EditorDocument::Selected() const {
    Scene* s = GetScene();
    return s ? FromIndexPath(*s, _selected) : nullptr;
}

void EditorDocument::Select(SceneObject* o) { _selected = o ? IndexPath(*o) : std::string(); }

// The change runs at once, inside this call, and an exception it throws counts as a failure with
// its message as the reason. _text still holds the state before the change, so it is both the undo
// text and what a failed change is put back to.
std::string EditorDocument::Edit(const std::string& label, const std::function<std::string()>& change) {
    Scene* scene = GetScene();
    if (!scene) return "no scene is open";
    std::string selectedBefore = _selected;
    std::string error;
    try {
        error = change();
    } catch (const std::exception& e) {
        error = e.what();
    }
    _world.Step(0);  // what the edit took away goes now
    std::string after = _content.SceneText(*GetScene());
    // The text is compared on failure too, so a change refused before it touched anything skips
    // the reload in Restore.
    if (!error.empty()) {
        // Half an edit is no edit.
        if (after != _text) Restore(_text);
        _selected = selectedBefore;
        if (!Selected()) _selected.clear();
        return error;
    }
    if (!Selected()) _selected.clear();
    // Setting a field to the value it already has ends here, and so does not drop the steps
    // waiting for redo.
    if (after == _text) return "";
    Record({label, _text, after, selectedBefore, _selected});
    _text = std::move(after);
    return "";
}

std::string EditorDocument::Step(const std::string& step, const std::string& argument) {
    auto kind = StepKind(step);
    if (!kind || *kind == EditStep::Save || *kind == EditStep::SaveAs || *kind == EditStep::Script ||
        *kind == EditStep::Print)
        return "'" + step + "' is not an edit";
    return Edit(step + " " + argument, [&]() -> std::string {
        // The session prints into a stream that is not read; its failures are caught from the log
        // by a sink attached for this one run. The first error logged becomes the result. One
        // without a logged error still needs a text, since Edit takes an empty one as success.
        std::ostringstream quiet;
        EditSession session(_world, _content, *GetScene(), quiet);
        // The session logs a failure; the editor shows it instead.
        auto capture = std::make_shared<CaptureLogSink>();
        Log::Main().AddSink(capture);
        bool ok = session.Run({*kind, argument, "editor"});
        Log::Main().RemoveSink(capture);
        if (ok) return "";
        for (const LogEntry& e : capture->entries)
            if (e.level == LogLevel::Error) return e.text;
        return "the edit failed";
    });
}

std::string EditorDocument::SetField(Component& c, const std::string& path, const Json& value) {
    // Held through a Ref and tested when the change runs, so a component that is gone ends as an
    // error text. The other edits that capture an object or component do the same.
    Ref<Component> ref(&c);
    return Edit(std::string(c.TypeName()) + "." + path, [&]() -> std::string {
        if (!ref) return "the component is gone";
        // The qualifier is needed: plain SetField would find this class's own method here.
        return editor::SetField(*ref.Get(), path, value, *GetScene(), _content);
    });
}

std::string EditorDocument::ResizeList(Component& c, const std::string& path, size_t size) {
    Ref<Component> ref(&c);
    return Edit(std::string(c.TypeName()) + "." + path + " size", [&]() -> std::string {
        if (!ref) return "the component is gone";
        return editor::ResizeList(*ref.Get(), path, size);
    });
}

std::string EditorDocument::RunCommand(Component& c, const std::string& command) {
    Ref<Component> ref(&c);
    return Edit(std::string(c.TypeName()) + "." + command, [&]() -> std::string {
        if (!ref) return "the component is gone";
        // Built before the command runs, so the message does not read the component afterwards.
        std::string where = PathOf(ref->GetSceneObject()) + ":" + ref->TypeName() + "." + command;
        if (!EditorCommands::Invoke(*ref.Get(), command)) return where + ": no such command";
        return "";
    });
}

// Compares names only among the future siblings: the parent's children, or the scene's roots when
// `parent` is null. With "Tree" and "Tree (1)" already there, "Tree" comes back as "Tree (2)".
std::string EditorDocument::NewName(const std::string& wanted, SceneObject* parent) const {
    auto taken = [&](const std::string& n) {
        if (parent) return parent->GetTransform().Find(n) != nullptr;
        for (SceneObject* r : GetScene()->RootObjects())
            if (r->Name() == n) return true;
        return false;
    };
    if (!taken(wanted)) return wanted;
    for (int i = 1;; ++i) {
        std::string n = wanted + " (" + std::to_string(i) + ")";
        if (!taken(n)) return n;
    }
}

std::string EditorDocument::CreateObject(const std::string& parentPath, const std::string& templatePath) {
    SceneObject* parent = parentPath.empty() ? nullptr : GetScene()->Find(parentPath);
    if (!parentPath.empty() && !parent) return "no object '" + parentPath + "'";
    std::string base = "New Object";
    if (!templatePath.empty()) {
        size_t slash = templatePath.rfind('/');
        // "templates/Tree.json" loses its folder, then its last five characters, the length of
        // ".json", and gives "Tree". A file name of five characters or fewer stays whole.
        base = templatePath.substr(slash == std::string::npos ? 0 : slash + 1);
        if (base.size() > 5) base.resize(base.size() - 5);
    }
    std::string name = NewName(base, parent);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string error = Step("create", templatePath.empty() ? path : path + "=" + templatePath);
    if (error.empty()) Select(GetScene()->Find(path));
    return error;
}

std::string EditorDocument::Duplicate(SceneObject& o) {
    Ref<SceneObject> ref(&o);
    return Edit("duplicate " + o.Name(), [&]() -> std::string {
        if (!ref) return "the object is gone";
        SceneObject& original = *ref.Get();
        Transform* parent = original.GetTransform().Parent();
        SceneObject* copy = _world.Instantiate(original, parent);
        if (!copy) return "'" + original.Name() + "' cannot be copied";
        copy->SetName(NewName(original.Name(), parent ? &parent->GetSceneObject() : nullptr));
        // Parent and local values are the same as the original's, so the copy lies exactly on top
        // of it.
        copy->GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
        copy->GetTransform().SetLocalRotation(original.GetTransform().LocalRotation());
        copy->GetTransform().SetLocalScale(original.GetTransform().LocalScale());
        // The copy goes right after the original, so index 3 gives 4. A copied root stays where
        // Instantiate put it.
        if (parent) copy->GetTransform().SetSiblingIndex(original.GetTransform().SiblingIndex() + 1);
        Select(copy);
        return "";
    });
}

std::string EditorDocument::Delete(SceneObject& o) {
    std::string path = PathOf(o);
    Ref<SceneObject> ref(&o);
    return Edit("delete " + path, [&]() -> std::string {
        if (!ref) return "the object is gone";
        // The selection is an index path, so after the removal it could lead to the sibling that
        // moves up into the freed place. It is cleared first when the selected object is the
        // deleted one or lies below it.
        if (Selected() == ref.Get() || (Selected() && Selected()->GetTransform().IsChildOf(ref->GetTransform())))
            _selected.clear();
        _world.DestroyImmediate(ref.Get());
        return "";
    });
}

std::string EditorDocument::Rename(SceneObject& o, const std::string& name) {
    return Step("rename", PathOf(o) + "=" + name);
}

std::string EditorDocument::Reparent(SceneObject& o, SceneObject* newParent) {
    // A parent from the object's own branch would close a loop and cut the branch off from the
    // roots.
    if (newParent && (newParent == &o || newParent->GetTransform().IsChildOf(o.GetTransform())))
        return "'" + o.Name() + "' cannot go below itself";
    Ref<SceneObject> ref(&o);
    Ref<SceneObject> parentRef(newParent);
    return Edit("parent " + o.Name(), [&]() -> std::string {
        if (!ref) return "the object is gone";
        ref->GetTransform().SetParent(parentRef ? &parentRef->GetTransform() : nullptr, true);
        // A new parent means a new index path, so the selection is taken again from the object,
        // whether or not it was selected before.
        Select(ref.Get());
        return "";
    });
}

std::string EditorDocument::SetActive(SceneObject& o, bool active) {
    Ref<SceneObject> ref(&o);
    return Edit(std::string(active ? "activate " : "deactivate ") + o.Name(), [&]() -> std::string {
        if (!ref) return "the object is gone";
        ref->SetActive(active);
        return "";
    });
}

std::string EditorDocument::AddComponent(SceneObject& o, const std::string& type) {
    return Step("add", PathOf(o) + ":" + type);
}

std::string EditorDocument::RemoveComponent(Component& c) {
    Ref<Component> ref(&c);
    return Edit(std::string("remove ") + c.TypeName(), [&]() -> std::string {
        if (!ref) return "the component is gone";
        if (ref.Get() == &ref->GetSceneObject().GetTransform()) return "the Transform cannot be removed";
        _world.DestroyImmediate(ref.Get());
        return "";
    });
}

std::string EditorDocument::MoveTo(SceneObject& o, Vec3 worldPosition, const std::string& label) {
    Ref<SceneObject> ref(&o);
    return Edit(label + " " + o.Name(), [&]() -> std::string {
        if (!ref) return "the object is gone";
        ref->GetTransform().SetPosition(worldPosition);
        return "";
    });
}

std::string EditorDocument::AssetEdit(Asset& a, const std::string& label, const std::function<std::string()>& change) {
    if (a.Path().empty()) return "this settings asset has no file";
    std::string before = AssetState(a);
    // The first edit keeps the untouched fields as the saved state, so this has to come before
    // change() runs. Later edits leave the entry alone; only Save moves it on.
    if (!_assetSaved.count(a.Path())) _assetSaved[a.Path()] = before;
    std::string error = change();
    std::string after = AssetState(a);
    if (!error.empty()) {
        if (after != before) PutAssetState(a, before);
        return error;
    }
    if (after == before) return "";
    // The path marks the step as an asset's, which sends ApplyEntry to the asset instead of the
    // scene. The selection is the same on both sides.
    Record({label, before, after, _selected, _selected, a.Path()});
    _assetNow[a.Path()] = after;
    return "";
}

std::string EditorDocument::SetAssetField(Asset& a, const std::string& path, const Json& value) {
    return AssetEdit(a, a.Path() + ": " + path,
                     [&] { return editor::SetField(a, path, value, *GetScene(), _content); });
}

std::string EditorDocument::ResizeAssetList(Asset& a, const std::string& path, size_t size) {
    return AssetEdit(a, a.Path() + ": " + path + " size", [&] { return editor::ResizeList(a, path, size); });
}

std::vector<std::string> EditorDocument::DirtyAssets() const {
    std::vector<std::string> out;
    // An asset gets into _assetNow with its first recorded edit. Undoing back to the saved text
    // makes the two texts equal, and the asset drops out of the list again.
    for (const auto& [path, now] : _assetNow)
        if (auto it = _assetSaved.find(path); it == _assetSaved.end() || it->second != now) out.push_back(path);
    return out;
}

void EditorDocument::ApplyEntry(const Entry& e, bool forward) {
    const std::string& text = forward ? e.after : e.before;
    if (e.asset.empty()) {
        Restore(text);
    } else if (Asset* a = _content.LoadAsset(e.asset)) {
        PutAssetState(*a, text);
        _assetNow[e.asset] = text;
    }
    // Set after the text is back, because Restore resolves the old selection against the new scene
    // and may clear it.
    _selected = forward ? e.selectedAfter : e.selectedBefore;
    if (!Selected()) _selected.clear();
}

// A new step drops whatever had been undone past it.
void EditorDocument::Record(Entry e) {
    // _at counts the steps in effect: with five steps and two undone it is 3, so the last two are
    // cut and the new step becomes the fourth.
    _history.resize(_at);
    _history.push_back(std::move(e));
    _at = _history.size();
}

std::string EditorDocument::UndoLabel() const { return CanUndo() ? _history[_at - 1].label : ""; }
std::string EditorDocument::RedoLabel() const { return CanRedo() ? _history[_at].label : ""; }

bool EditorDocument::Undo() {
    if (!CanUndo()) return false;
    // With _at at 3, this lowers it to 2 and applies the before side of entry 2; Redo then finds
    // the same entry at _at and applies its after side.
    ApplyEntry(_history[--_at], false);
    return true;
}

bool EditorDocument::Redo() {
    if (!CanRedo()) return false;
    ApplyEntry(_history[_at++], true);
    return true;
}

// Has the load read `text` in place of the scene's file, then drops it so that a later load of
// this name goes to the file. The scene is loaded anew, which is why the selection is an index
// path and not a pointer.
void EditorDocument::Restore(const std::string& text) {
    _content.UseSceneText(_name, text);
    _world.LoadScene(_name, LoadMode::Single);
    _world.Step(0);
    _content.DropSceneText(_name);
    if (Scene* s = GetScene()) {
        _world.SetActiveScene(s);
        // Edit passes _text itself as `text`, so the argument must not be used as the old state
        // after this line.
        _text = _content.SceneText(*s);
    }
    if (!Selected()) _selected.clear();
}

bool EditorDocument::Save(std::string& error) {
    Scene* scene = GetScene();
    if (!scene) {
        error = "no scene is open";
        return false;
    }
    std::string why;
    if (!_content.Root().ScenePath(_name, why)) {
        error = "scene '" + _name + "' cannot be saved: " + why;
        return false;
    }
    if (!_content.SaveSceneText(_text, _name)) {
        error = "scene '" + _name + "' could not be written (see the log)";
        return false;
    }
    _savedText = _text;
    // The scene already counts as saved here. An asset that cannot be written ends the loop, but
    // those before it are marked, so the next Save takes up only the remaining assets.
    for (const std::string& path : DirtyAssets()) {
        Asset* a = _content.LoadAsset(path);
        std::string why;
        auto file = _content.Root().Resolve(path, why);
        if (a && file) why = WriteFileAtomically(file->string(), AssetFileText(*a));
        if (!a || !file || !why.empty()) {
            error = path + " could not be written" + (why.empty() ? "" : ": " + why);
            return false;
        }
        _assetSaved[path] = _assetNow[path];
    }
    return true;
}

bool EditorDocument::ReloadFromDisk(std::string& error) {
    std::string relative = "scenes/" + _name + ".json";
    // Read before the load begins, so a file that does not parse leaves the open scene untouched.
    auto doc = _content.ReadJsonFile(relative);
    if (!doc) {
        error = relative + " does not read; the open scene stays as it is";
        return false;
    }
    std::string before = _text, selectedBefore = _selected;
    // A text still set for this name would be loaded instead of the file.
    _content.DropSceneText(_name);
    _world.LoadScene(_name, LoadMode::Single);
    _world.Step(0);
    Scene* s = GetScene();
    if (!s) {
        Restore(before);
        error = relative + " does not load; the open scene stays as it is";
        return false;
    }
    _world.SetActiveScene(s);
    _text = _content.SceneText(*s);
    if (!Selected()) _selected.clear();
    // What is on disk now is what is saved; going back to the old state is one undo.
    if (_text != before) Record({"reload from disk", before, _text, selectedBefore, _selected});
    // Set even when nothing differed. Undoing the reload brings back the older text, and the scene
    // then counts as unsaved.
    _savedText = _text;
    return true;
}

}  // namespace fc::editor
