#include "app/EditMode.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "engine/base/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/scene/EditorCommands.h"

namespace fc::app {

using nlohmann::json;

namespace {
// "Track/Ground:SplineMesh.rate" -> object "Track/Ground", rest "SplineMesh.rate"
bool SplitTarget(const std::string& text, std::string& object, std::string& rest) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    object = text.substr(0, colon);
    rest = text.substr(colon + 1);
    return true;
}

SceneObject* FindIn(Scene& scene, const std::string& path) {
    SceneObject* o = scene.Find(path);
    if (!o) Log::Main().Error("Edit: no object '" + path + "' in scene '" + scene.Name() + "'");
    return o;
}

bool ApplySet(Scene& scene, const std::string& text) {
    std::string object, rest;
    size_t eq = text.find('=');
    if (eq == std::string::npos || !SplitTarget(text.substr(0, eq), object, rest) ||
        rest.find('.') == std::string::npos) {
        Log::Main().Error("Edit: --set wants \"Object/Path:Component.field=value\", not '" + text + "'");
        return false;
    }
    std::string type = rest.substr(0, rest.find('.'));
    std::string field = rest.substr(rest.find('.') + 1);
    std::string valueText = text.substr(eq + 1);
    json value;
    try {
        value = json::parse(valueText);
    } catch (const json::exception&) {
        value = valueText;  // a bare word is a string
    }
    SceneObject* o = FindIn(scene, object);
    if (!o) return false;
    for (auto& c : o->Components()) {
        if (type != c->TypeName()) continue;
        json doc{{field, value}};
        DataErrors errors("--set " + object + ":" + type);
        RefCodec refs;  // references are set in the scene file, not here
        refs.read = [](const json&, std::string& error) -> Object* {
            error = "references cannot be set from the command line";
            return nullptr;
        };
        JsonFieldReader reader(doc, "", errors, refs);
        c->Fields(reader);
        reader.FinishObject();
        if (!errors.Empty()) return false;
        c->OnEditorValidate();
        return true;
    }
    Log::Main().Error("Edit: '" + object + "' has no " + type);
    return false;
}

bool ApplyCommand(Scene& scene, const std::string& text) {
    std::string object, name;
    if (!SplitTarget(text, object, name)) {
        Log::Main().Error("Edit: --command wants \"Object/Path:Command\", not '" + text + "'");
        return false;
    }
    SceneObject* o = FindIn(scene, object);
    if (!o) return false;
    for (auto& c : o->Components())
        if (EditorCommands::Invoke(*c, name)) return true;
    Log::Main().Error("Edit: no component on '" + object + "' has the command '" + name + "'");
    return false;
}

void ValidateAll(Scene& scene) {
    for (size_t i = 0; i < scene.AllObjects().size(); ++i) {
        SceneObject& o = *scene.AllObjects()[i];
        for (size_t c = 0; c < o.Components().size(); ++c) o.Components()[c]->OnEditorValidate();
    }
}
}  // namespace

int RunEditMode(Game& game, const Options& options) {
    World& world = game.GetWorld();
    world.SetEditMode(true);
    std::string why;
    auto path = game.Content().Root().ScenePath(options.edit, why);
    if (!path || !std::filesystem::exists(*path)) {
        std::cerr << "fruitcrowd: no scene '" << options.edit << "' in " << game.Content().Root().Path().string()
                  << (why.empty() ? "" : " (" + why + ")") << "\n";
        return 1;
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
        return 1;
    }
    for (const Options::EditStep& step : options.editSteps) {
        bool ok = true;
        switch (step.kind) {
            case Options::EditStep::Set: ok = ApplySet(*scene, step.text); break;
            case Options::EditStep::Command: ok = ApplyCommand(*scene, step.text); break;
            case Options::EditStep::Validate: ValidateAll(*scene); break;
            case Options::EditStep::Print: std::cout << game.Content().WriteScene(*scene).dump(2) << "\n"; break;
            case Options::EditStep::Save:
                ok = game.Content().SaveScene(*scene, step.text.empty() ? options.edit : step.text);
                break;
        }
        world.Step(0);  // deferred destruction of what the step removed
        if (!ok) return 1;
    }
    return 0;
}

}  // namespace fc::app
