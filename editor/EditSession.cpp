#include "editor/EditSession.h"

#include <exception>
#include <fstream>
#include <memory>
#include <sstream>

#include "editor/HierarchyPrinter.h"
#include "editor/ObjectPaths.h"
#include "editor/SceneReferences.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/data/ContentDatabase.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/EditorCommands.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

namespace fc::editor {

namespace {
// "A=B" at the first '='.
bool SplitAssignment(const std::string& text, std::string& left, std::string& right) {
    size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    left = text.substr(0, eq);
    right = text.substr(eq + 1);
    return true;
}

// A scene file is JSON, which holds only UTF-8: a name in another encoding could never be saved.
std::string NotUtf8(const std::string& what, const std::string& text) {
    if (IsUtf8(text)) return "";
    return what + " '" + PrintableUtf8(text) + "' is not UTF-8 text (save the command file as UTF-8)";
}
}  // namespace

EditSession::EditSession(World& world, ContentDatabase& content, Scene& scene, std::ostream& out)
    : _world(world), _content(content), _scene(scene), _out(out) {
    // Objects made at the root (copies of templates among them) belong to the edited scene.
    _world.SetActiveScene(&_scene);
}

bool EditSession::Run(const EditStep& step) {
    if (_failed) return false;
    // An error a component logs while the step runs (its editor validation refusing a value, a
    // command that cannot go on) fails the step as a refused edit does. The step's lines are held
    // back so that its errors are said once, in the step's own line; the rest pass on.
    auto logged = std::make_shared<CaptureLogSink>();
    // The earlier sinks are kept and put back below. For a step inside a command file they are the
    // capture of the script step around it, so its lines reach the real log only when that outer
    // Run passes them on.
    auto sinks = Log::Main().ReplaceSinks({logged});
    std::string error = RunStep(step);
    // Must run before the sinks go back, so that an error logged during the destruction still
    // counts against this step.
    _world.Step(0);  // deferred destruction of what the step removed
    Log::Main().ReplaceSinks(std::move(sinks));
    // For an ordinary step, logged errors join the step's own text: a reply "x" and a logged "y"
    // give "x; y", and a text already contained in it is not added twice. Lower levels pass
    // through unchanged. For a script step errors pass through too, since each was already made
    // into a full line by the inner Run.
    for (const LogEntry& e : logged->entries) {
        if (e.level != LogLevel::Error || step.kind == EditStep::Script)
            Log::Main().Write(e.level, e.text);  // a command file's steps have said theirs
        else if (error.find(e.text) == std::string::npos)
            error += (error.empty() ? "" : "; ") + e.text;
    }
    if (!error.empty()) {
        std::string shown = std::string(StepName(step.kind)) + (step.argument.empty() ? "" : " " + step.argument);
        // A failed step of a command file has said where it stands already; a command file that
        // cannot be read or understood says so here. A failed session writes none of its saves,
        // so the one line says that too.
        if (!_failed) Log::Main().Error("Edit (" + step.where + ", " + shown + "): " + error + "; nothing was saved");
        _failed = true;
    }
    return !_failed;
}

// An empty text means success. Validate and Print have no reply of their own, so a failing
// validation is noticed only through the errors that Run captures.
std::string EditSession::RunStep(const EditStep& step) {
    const std::string& a = step.argument;
    switch (step.kind) {
        case EditStep::Create: return Create(a);
        case EditStep::Add: return Add(a);
        case EditStep::Remove: return Remove(a);
        case EditStep::Set: return Set(a);
        case EditStep::Parent: return Parent(a);
        case EditStep::Rename: return Rename(a);
        case EditStep::Delete: return Delete(a);
        case EditStep::Command: return Command(a);
        case EditStep::Validate: ValidateAll(); return "";
        case EditStep::Print: PrintHierarchy(_scene, _out); return "";
        case EditStep::Save: return Save(_scene.Name());
        case EditStep::SaveAs: return Save(a);
        case EditStep::Script: return RunScript(a);
    }
    return "unknown step";
}

SceneObject* EditSession::Find(const std::string& path, std::string& error) const {
    SceneObject* o = _scene.Find(path);
    if (!o) error = "no object '" + path + "' in scene '" + _scene.Name() + "'";
    return o;
}

Component* EditSession::FindComponent(SceneObject& o, const std::string& type) const {
    // Compares the exact type name and takes the first match, so with two components of one type
    // on an object only the first can be reached by name.
    for (const auto& c : o.Components())
        if (type == c->TypeName()) return c.get();
    return nullptr;
}

std::string EditSession::Create(const std::string& argument) {
    std::string path = argument, templatePath;
    SplitAssignment(argument, path, templatePath);
    size_t slash = path.rfind('/');
    std::string parentPath = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return "the new object needs a name (create Parent/Name or create Name=templates/T.json)";
    if (std::string why = NotUtf8("the name", name); !why.empty()) return why;
    if (_scene.Find(path)) return "'" + path + "' already exists";
    Transform* parent = nullptr;
    if (!parentPath.empty()) {
        std::string error;
        SceneObject* p = Find(parentPath, error);
        if (!p) return error;
        parent = &p->GetTransform();
    }
    SceneObject* made = nullptr;
    if (templatePath.empty()) {
        made = _world.CreateObject(name, parent, &_scene);
    } else {
        if (templatePath.rfind("templates/", 0) != 0) return "'" + templatePath + "' is not a template path";
        SceneObject* original = _content.LoadTemplate(templatePath);
        if (!original) return "template '" + templatePath + "' cannot be loaded";
        made = _world.Instantiate(*original, parent);
        if (!made) return "template '" + templatePath + "' cannot be copied";
        made->SetName(name);
    }
    return "";
}

std::string EditSession::Add(const std::string& argument) {
    std::string object, type;
    if (!SplitTarget(argument, object, type)) return "add wants \"Object/Path:Component\"";
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    std::unique_ptr<Component> c = TypeRegistry::CreateComponent(type);
    if (!c) return "unknown component type '" + type + "'";
    // The type exists, so CreateComponent has made one, but an object keeps the single Transform
    // it was made with; the unused one is freed on return.
    if (type == "Transform") return "'" + object + "' has its Transform already";
    o->AddComponent(std::move(c));
    return "";
}

std::string EditSession::Remove(const std::string& argument) {
    std::string object, type;
    if (!SplitTarget(argument, object, type)) return "remove wants \"Object/Path:Component\"";
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    Component* c = FindComponent(*o, type);
    if (!c) return "'" + object + "' has no " + type;
    if (type == "Transform") return "the Transform of '" + object + "' cannot be removed";
    _world.DestroyImmediate(c);
    return "";
}

std::string EditSession::Set(const std::string& argument) {
    std::string target, valueText, object, rest;
    if (!SplitAssignment(argument, target, valueText) || !SplitTarget(target, object, rest) ||
        rest.find('.') == std::string::npos)
        return "set wants \"Object/Path:Component.field=value\"";
    std::string type = rest.substr(0, rest.find('.'));
    std::string field = rest.substr(rest.find('.') + 1);
    if (std::string why = NotUtf8("the value", valueText); !why.empty()) return why;
    Json value;
    try {
        value = Json::parse(valueText);
    } catch (const Json::exception&) {
        value = valueText;  // a bare word is a text (or an object path, for a reference)
    }
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    Component* c = FindComponent(*o, type);
    if (!c) return "'" + object + "' has no " + type;
    // A reference is an object path in this scene, or a content path (templates/..., settings/...).
    RefCodec refs = ReferenceCodec(_scene, _content);
    Json doc{{field, value}};
    DataErrors errors(object + ":" + type);
    JsonFieldReader reader(doc, "", errors, refs);
    c->Fields(reader);
    reader.FinishObject();
    if (!errors.Empty()) {
        // Each reads "Track:SplineTrackCreator: /turnPoints: expected a number".
        std::string all;
        for (const std::string& m : errors.Messages()) all += (all.empty() ? "" : "; ") + m;
        return all;
    }
    c->OnEditorValidate();
    return "";
}

std::string EditSession::Parent(const std::string& argument) {
    std::string object, parentPath;
    if (!SplitAssignment(argument, object, parentPath))
        return "parent wants \"Object/Path=New/Parent\" (empty for the root)";
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    // "Track/Tree=" has an empty right side and moves the object to the root; an argument with no
    // '=' at all was refused above.
    if (parentPath.empty()) {
        o->GetTransform().SetParent(nullptr, true);
        return "";
    }
    SceneObject* p = Find(parentPath, error);
    if (!p) return error;
    // A parent that is the object itself, or lies somewhere below it, would close a loop in the
    // hierarchy.
    if (p == o || p->GetTransform().IsChildOf(o->GetTransform())) return "'" + object + "' cannot go below itself";
    o->GetTransform().SetParent(&p->GetTransform(), true);
    return "";
}

std::string EditSession::Rename(const std::string& argument) {
    std::string object, name;
    if (!SplitAssignment(argument, object, name)) return "rename wants \"Object/Path=New Name\"";
    if (name.empty() || name.find('/') != std::string::npos)
        return "'" + name + "' is not a name (no slashes, not empty)";
    if (std::string why = NotUtf8("the name", name); !why.empty()) return why;
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    o->SetName(name);
    return "";
}

std::string EditSession::Delete(const std::string& argument) {
    std::string error;
    SceneObject* o = Find(argument, error);
    if (!o) return error;
    _world.DestroyImmediate(o);
    return "";
}

std::string EditSession::Command(const std::string& argument) {
    std::string object, name, type;
    if (!SplitTarget(argument, object, name))
        return "command wants \"Object/Path:Command\" or \"Object/Path:Component.Command\"";
    // "Track:MoveUp" leaves the type empty and offers the command to each component in turn;
    // "Track:Mover.MoveUp" limits it to components of type Mover.
    if (size_t dot = name.find('.'); dot != std::string::npos) {
        type = name.substr(0, dot);
        name = name.substr(dot + 1);
    }
    std::string error;
    SceneObject* o = Find(object, error);
    if (!o) return error;
    if (!type.empty() && !FindComponent(*o, type)) return "'" + object + "' has no " + type;
    // The list may change while the command runs: take the components first.
    std::vector<Ref<Component>> components;
    for (const auto& c : o->Components())
        if (type.empty() || type == c->TypeName()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // A command tried earlier in this loop may have destroyed this component, in which case
        // its Ref gives null.
        if (!c) continue;
        // Copied before the call, because the command may destroy the component and the error text
        // below still needs the name.
        std::string typeName = c->TypeName();
        try {
            // The first component that has the command ends the search; false means that this one
            // does not know it.
            if (EditorCommands::Invoke(*c, name)) return "";
        } catch (const std::exception& e) {
            return object + ":" + typeName + "." + name + ": " + e.what();
        }
    }
    return "no component " + (type.empty() ? "on '" + object + "'" : type + " on '" + object + "'") +
           " has the command '" + name + "'";
}

void EditSession::ValidateAll() {
    // Validation may add or remove components, so all of them are gathered before the first one
    // runs, and those gone by their turn are skipped.
    std::vector<Ref<Component>> all;
    for (const auto& o : _scene.AllObjects())
        for (const auto& c : o->Components()) all.emplace_back(c.get());
    for (const Ref<Component>& c : all)
        if (Component* live = c.Get()) live->OnEditorValidate();
}

std::string EditSession::Save(const std::string& sceneName) {
    std::string error;
    if (!_content.Root().ScenePath(sceneName, error)) return "scene '" + sceneName + "' cannot be saved: " + error;
    try {
        _saves.push_back({sceneName, _content.SceneText(_scene)});
    } catch (const Json::exception& e) {
        return "scene '" + sceneName + "' cannot be written: " + e.what();
    }
    return "";
}

std::string EditSession::RunScript(const std::string& file) {
    std::string text;
    if (std::string why = ReadRegularFile(file, kMaxScriptBytes, text); !why.empty())
        return "command file '" + file + "' cannot be read (" + why + ")";
    std::vector<EditStep> steps;
    std::string error;
    if (!ReadEditScript(text, file, steps, error)) return error;
    for (const EditStep& step : steps)
        if (!Run(step)) return "the command file stopped at a failed step";
    return "";
}

bool EditSession::WriteSaves() {
    if (_failed) return false;
    // Written in the order the steps asked for them, so when two saves name the same scene the
    // later text is the one that stays.
    for (const PendingSave& s : _saves)
        if (!_content.SaveSceneText(s.text, s.sceneName)) return false;
    return true;
}

}  // namespace fc::editor
