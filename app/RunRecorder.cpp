#include "app/RunRecorder.h"

#include "app/InputScript.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/data/ContentFingerprint.h"
#include "engine/data/ContentRoot.h"
#include "engine/data/StateHash.h"
#include "engine/scene/KeyCodeNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace fc::app {

using nlohmann::json;

namespace {
json KeyName(int code) {
    for (const EnumEntry& e : EnumNames<KeyCode>::Entries())
        if (e.value == code && code != 0) return e.name;
    return code;
}
}  // namespace

json HashEntry(World& world, int second) {
    StateHash state = HashWorldState(world);
    std::string objects;
    objects.reserve(state.objects.size() * 8);
    for (const ObjectStateHash& o : state.objects) objects += HashHex(o.hash, 8);
    return {{"second", second},
            {"frame", world.GetTime().frameCount},
            {"hash", HashHex(state.total)},
            {"objects", std::move(objects)}};
}

namespace {
std::string PathOf(const SceneObject& o) {
    std::string path = o.Name();
    for (Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) path = t->GetSceneObject().Name() + "/" + path;
    return (o.GetScene() ? o.GetScene()->Name() + ":" : "") + path;
}
}  // namespace

RunRecorder::RunRecorder(World& world, const RunStart& start) : _world(world) {
    ContentFingerprint content = FingerprintContent(start.content);
    json files = json::object();
    for (const auto& [path, h] : content.files) files[path] = HashHex(h);
    _header = {{"version", start.version},
               {"seed", start.seed},
               {"startAt", start.startAt},
               {"dt", start.dt},
               {"screen", {start.screen.x, start.screen.y}},
               {"prefs", start.prefs},
               {"content", {{"fingerprint", HashHex(content.total)}, {"files", files}}}};
    _screen = start.screen;
    _timeScale = world.GetTime().timeScale;
    for (int k : world.GetInput().HeldKeys()) _held.insert(k);
    for (const auto& [name, value] : world.GetInput().Axes()) _axes[name] = value;
    _begun = world.frameBegun.Add([this] { FrameBegun(); });
    _ended = world.frameEnded.Add([this] { FrameEnded(); });
    _clicks = Button::anyClicked.Add([this](Button& b) {
        if (_takingClicks) Add({{"click", PathOf(b.GetSceneObject())}});
    });
    for (const NamedGameEvent& e : GameEvents())
        _eventTokens.push_back(e.List(_world).Add([this, name = e.name] {
            _gameEvents.push_back({{"frame", _world.GetTime().frameCount}, {"event", name}});
        }));
}

RunRecorder::~RunRecorder() {
    _world.frameBegun.Remove(_begun);
    _world.frameEnded.Remove(_ended);
    Button::anyClicked.Remove(_clicks);
    for (size_t i = 0; i < _eventTokens.size(); ++i) GameEvents()[i].List(_world).Remove(_eventTokens[i]);
}

void RunRecorder::SaveEvery(const std::string& path, int everySeconds) {
    _savePath = path;
    _saveEvery = everySeconds;
}

void RunRecorder::Add(json event) {
    const Time& t = _world.GetTime();
    // The frame's own start, as the script feed compares it, so the event lands on the same
    // frame; between frames, the next one's start.
    event["at"] = _world.IsStepping() ? t.unscaledTime - t.unscaledDeltaTime : t.unscaledTime;
    _events.push_back(std::move(event));
}

void RunRecorder::FrameBegun() {
    Input& input = _world.GetInput();
    if (input.ScreenSize().x != _screen.x || input.ScreenSize().y != _screen.y) {
        _screen = input.ScreenSize();
        Add({{"screen", {_screen.x, _screen.y}}});
    }
    // The time scale set between frames (the game hidden and shown, an input script).
    if (_world.GetTime().timeScale != _timeScale) Add({{"timeScale", _world.GetTime().timeScale}});
    // Keys: a press that came and went between two frames still counts as this frame's press.
    std::set<int> pressed(input.PressedKeys().begin(), input.PressedKeys().end());
    std::set<int> held(input.HeldKeys().begin(), input.HeldKeys().end());
    for (int k : pressed) {
        if (_held.count(k)) Add({{"key", KeyName(k)}, {"held", false}});
        Add({{"key", KeyName(k)}, {"held", true}});
        if (!held.count(k)) Add({{"key", KeyName(k)}, {"held", false}});
    }
    for (int k : _held)
        if (!held.count(k) && !pressed.count(k)) Add({{"key", KeyName(k)}, {"held", false}});
    _held = std::move(held);
    std::map<std::string, float> axes(input.Axes().begin(), input.Axes().end());
    for (const auto& [name, value] : axes) {
        auto it = _axes.find(name);
        if (it == _axes.end() ? value != 0 : it->second != value) Add({{"axis", name}, {"value", value}});
    }
    _axes = std::move(axes);
    static const char* kinds[] = {"down", "move", "up"};
    for (const PointerEvent& p : input.PointerEvents())
        Add({{"pointer", kinds[p.kind]}, {"x", p.position.x}, {"y", p.position.y}, {"id", p.id}});
    // Clicks from here on come from the pointers (replayed as pointers) or from the game itself.
    _takingClicks = false;
}

void RunRecorder::FrameEnded() {
    _takingClicks = true;
    _timeScale = _world.GetTime().timeScale;
    while (_world.GetTime().unscaledTime >= _nextSecond - 1e-9) {
        _hashes.push_back(HashEntry(_world, _nextSecond));
        if (_saveEvery > 0 && !_savePath.empty() && _nextSecond % _saveEvery == 0) {
            std::string error;
            if (!Write(_savePath, error)) {
                Log::Main().Warning("The run's recording cannot be kept: " + error);
                _saveEvery = 0;  // said once
            }
        }
        ++_nextSecond;
    }
}

json RunRecorder::ToJson() const {
    json recording = _header;
    recording["frames"] = _world.GetTime().frameCount;
    recording["gameEvents"] = _gameEvents;
    recording["hashes"] = _hashes;
    return {{"events", _events}, {"recording", std::move(recording)}};
}

std::string RunRecorder::Text() const {
    // One event a line: a recording reads, and compares, as a list.
    const json doc = ToJson();
    auto dump = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
    std::string text = "{\"events\": [";
    for (size_t i = 0; i < doc["events"].size(); ++i) text += (i ? ",\n  " : "\n  ") + dump(doc["events"][i]);
    text += "\n],\n\"recording\": {";
    const json& r = doc["recording"];
    bool first = true;
    for (auto it = r.begin(); it != r.end(); ++it, first = false) {
        text += (first ? "\n  " : ",\n  ") + dump(it.key()) + ": ";
        if (it.key() == "hashes" || it.key() == "gameEvents") {
            text += "[";
            for (size_t i = 0; i < it->size(); ++i) text += (i ? ",\n    " : "\n    ") + dump((*it)[i]);
            text += "\n  ]";
        } else {
            text += dump(*it);
        }
    }
    text += "\n}}\n";
    return text;
}

bool RunRecorder::Write(const std::string& path, std::string& error) const {
    if (std::string why = WriteFileAtomically(path, Text()); !why.empty()) {
        error = ContentRoot::Printable(path) + " cannot be written (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace fc::app
