#include "app/InputScript.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/FieldPicking.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/KeyCodeNames.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/flow/EventManager.h"

namespace fc::app {

using nlohmann::json;

// The enum's own names are tried first and must match exactly. A lower-case letter that is not
// among them becomes its character code, so "a" gives 97; this relies on KeyCode using those codes
// for letters.
std::optional<KeyCode> KeyFromName(const std::string& name) {
    for (const EnumEntry& e : EnumNames<KeyCode>::Entries())
        if (name == e.name) return static_cast<KeyCode>(e.value);
    // Single letters in either case.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<KeyCode>(name[0]);
    return std::nullopt;
}

namespace {
// Returns false in every case, so a reader can set the message and leave in one statement. A
// message looks like "run.json: /events/2/at: expected seconds since start (0 or more)".
bool Fail(std::string& error, const std::string& file, const std::string& where, const std::string& what) {
    error = file + ": " + where + ": " + what;
    return false;
}

// A missing time means 0, which makes the entry due in the first frame. Negative times are
// refused.
bool ReadTime(const json& e, const std::string& file, const std::string& where, double& at, std::string& error) {
    if (!e.contains("at")) {
        at = 0;
        return true;
    }
    if (!e["at"].is_number() || e["at"].get<double>() < 0)
        return Fail(error, file, where + "/at", "expected seconds since start (0 or more)");
    at = e["at"].get<double>();
    return true;
}

bool ReadEvent(const json& e, const std::string& file, const std::string& where, ScriptEvent& out, std::string& error) {
    if (!e.is_object()) return Fail(error, file, where, "expected an object");
    if (!ReadTime(e, file, where, out.at, error)) return false;
    if (e.contains("axis")) {
        if (!e["axis"].is_string()) return Fail(error, file, where + "/axis", "expected an axis name");
        if (!e.contains("value") || !e["value"].is_number())
            return Fail(error, file, where + "/value", "expected a number from -1 to 1");
        out.kind = ScriptEvent::Axis;
        out.name = e["axis"];
        out.value = static_cast<float>(std::clamp(e["value"].get<double>(), -1.0, 1.0));
    } else if (e.contains("key")) {
        std::optional<KeyCode> k;
        if (e["key"].is_string()) k = KeyFromName(e["key"]);
        if (e["key"].is_number_integer()) k = static_cast<KeyCode>(e["key"].get<int>());
        if (!k) return Fail(error, file, where + "/key", "unknown key");
        if (!e.contains("held") || !e["held"].is_boolean())
            return Fail(error, file, where + "/held", "expected true (press) or false (release)");
        out.kind = ScriptEvent::Key;
        out.key = *k;
        out.held = e["held"];
    } else if (e.contains("click")) {
        if (!e["click"].is_string()) return Fail(error, file, where + "/click", "expected an object path");
        out.kind = ScriptEvent::Click;
        out.name = e["click"];
    } else if (e.contains("pointer")) {
        static const char* kinds[] = {"down", "move", "up"};
        auto it = std::find(std::begin(kinds), std::end(kinds),
                            e["pointer"].is_string() ? e["pointer"].get<std::string>() : "");
        if (it == std::end(kinds)) return Fail(error, file, where + "/pointer", "expected down, move or up");
        out.kind = ScriptEvent::Pointer;
        out.pointerKind = static_cast<int>(it - std::begin(kinds));
        for (const char* k : {"x", "y", "id"})
            if (e.contains(k) && !e[k].is_number()) return Fail(error, file, where + "/" + k, "expected a number");
        out.x = static_cast<float>(std::clamp(e.value("x", 0.0), -1e6, 1e6));
        out.y = static_cast<float>(std::clamp(e.value("y", 0.0), -1e6, 1e6));
        out.id = static_cast<int>(std::clamp(e.value("id", 0.0), 0.0, 1000.0));
    } else if (e.contains("timeScale")) {
        // As the app-events service does when the game is hidden and shown again.
        if (!e["timeScale"].is_number() || e["timeScale"].get<double>() < 0 || e["timeScale"].get<double>() > 100)
            return Fail(error, file, where + "/timeScale", "expected a number from 0 to 100");
        out.kind = ScriptEvent::TimeScale;
        out.value = e["timeScale"].get<float>();
    } else if (e.contains("screen")) {
        // The screen's size in pixels from here on, as a window resized or a phone turned.
        const json& size = e["screen"];
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
            size[0].get<double>() < 1 || size[1].get<double>() < 1 || size[0].get<double>() > 1e5 ||
            size[1].get<double>() > 1e5)
            return Fail(error, file, where + "/screen", "expected [width, height] in pixels (1 to 100000)");
        out.kind = ScriptEvent::Screen;
        out.x = size[0].get<float>();
        out.y = size[1].get<float>();
    } else {
        return Fail(error, file, where, "expected one of axis, key, click, pointer, timeScale or screen");
    }
    return true;
}
}  // namespace

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    if (path.empty()) return InputScript{};
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    json doc;
    try {
        doc = json::parse(buf.str());
    } catch (const json::exception& e) {
        error = path + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = path + ": /: expected an object with \"events\" and \"probes\"";
        return std::nullopt;
    }
    InputScript script;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "events" && it.key() != "probes" && it.key() != "recording") {
            error = path + ": /" + it.key() + ": unknown key";
            return std::nullopt;
        }
    if (doc.contains("events")) {
        if (!doc["events"].is_array()) {
            error = path + ": /events: expected a list";
            return std::nullopt;
        }
        for (size_t i = 0; i < doc["events"].size(); ++i) {
            ScriptEvent e;
            if (!ReadEvent(doc["events"][i], path, "/events/" + std::to_string(i), e, error)) return std::nullopt;
            script.events.push_back(e);
        }
    }
    if (doc.contains("probes")) {
        if (!doc["probes"].is_array()) {
            error = path + ": /probes: expected a list";
            return std::nullopt;
        }
        for (size_t i = 0; i < doc["probes"].size(); ++i) {
            const json& p = doc["probes"][i];
            std::string where = "/probes/" + std::to_string(i);
            Probe probe;
            if (!p.is_object() || (p.contains("object") && !p["object"].is_string()) || !p.contains("field") ||
                !p["field"].is_string()) {
                error = path + ": " + where + ": expected {\"at\", \"object\", \"component\", \"field\"}";
                return std::nullopt;
            }
            if (!ReadTime(p, path, where, probe.at, error)) return std::nullopt;
            probe.object = p.value("object", std::string());
            if (p.contains("component") && !p["component"].is_string()) {
                error = path + ": " + where + "/component: expected a component type name";
                return std::nullopt;
            }
            probe.component = p.value("component", std::string());
            probe.field = p["field"];
            script.probes.push_back(probe);
        }
    }
    if (doc.contains("recording")) {
        if (!doc["recording"].is_object()) {
            error = path + ": /recording: expected the recorded run's seed, level, version, content and hashes";
            return std::nullopt;
        }
        script.recording = std::make_shared<const json>(std::move(doc["recording"]));
    }
    auto byTime = [](const auto& a, const auto& b) { return a.at < b.at; };
    std::stable_sort(script.events.begin(), script.events.end(), byTime);
    std::stable_sort(script.probes.begin(), script.probes.end(), byTime);
    return script;
}

void ApplyDueEvents(World& world, const InputScript& script, size_t& next, double now) {
    Input& input = world.GetInput();
    for (; next < script.events.size() && script.events[next].at <= now + 1e-9; ++next) {
        const ScriptEvent& e = script.events[next];
        switch (e.kind) {
            case ScriptEvent::Axis: input.SetAxis(e.name, e.value); break;
            case ScriptEvent::Key: input.SetKey(e.key, e.held); break;
            case ScriptEvent::Pointer: {
                PointerEvent p;
                p.kind = static_cast<PointerEvent::Kind>(e.pointerKind);
                p.id = e.id;
                p.position = {e.x, e.y};
                input.PushPointer(p);
                break;
            }
            case ScriptEvent::TimeScale: world.SetTimeScale(e.value); break;
            case ScriptEvent::Screen: input.SetScreenSize({e.x, e.y}); break;
            case ScriptEvent::Click: {
                SceneObject* o = world.FindObject(e.name);
                Button* b = o ? o->GetComponent<Button>() : nullptr;
                if (!b) {
                    Log::Main().Warning("Input script: no button at '" + e.name + "'");
                } else if (!b->Click()) {
                    Log::Main().Warning("Input script: the button at '" + e.name + "' refused the click");
                }
                break;
            }
        }
    }
}

// The callback keeps references to all three arguments, so the subscription must be removed before
// any of them goes away.
uint64_t FeedScriptEachFrame(World& world, const InputScript& script, size_t& next) {
    return world.frameBegun.Add([&world, &script, &next] {
        const Time& t = world.GetTime();
        // With steps of 0.1 s, the frame that ends at 0.3 has the start time 0.2: an event at 0.2
        // is applied in it, one at 0.25 waits for the next frame.
        ApplyDueEvents(world, script, next, t.unscaledTime - t.unscaledDeltaTime);
    });
}

namespace {
// Probes without an object read the world's own state at that moment.
std::optional<json> ReadWorldProbe(World& world, const std::string& field) {
    if (field == "scenes") return LoadedSceneNames(world);
    // Read from disk without a Flush first, so a change that has not been written yet does not
    // show.
    if (field == "prefs") return ReadPrefsFile(Preferences::Main().FilePath());
    if (field == "timeScale") return world.GetTime().timeScale;
    if (field == "frame") return world.GetTime().frameCount;
    return std::nullopt;
}
}  // namespace

json LoadedSceneNames(const World& world) {
    json names = json::array();
    for (Scene* s : world.LoadedScenes())
        if (!s->IsPersistent()) names.push_back(s->Name());
    return names;
}

json ReadPrefsFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return json::object();
    // An empty file ends in the handler too, since parse throws for it.
    try {
        return json::parse(in);
    } catch (const json::exception&) {
        return json::object();
    }
}

std::span<const NamedGameEvent> GameEvents() {
    using Type = EventManager::EventType;
    static const NamedGameEvent events[] = {{Type::SceneLoaded, "SceneLoaded"},
                                            {Type::Started, "Started"},
                                            {Type::Completed, "Completed"},
                                            {Type::Failed, "Failed"},
                                            {Type::Ended, "Ended"}};
    return events;
}

// `problem` is left untouched on success. A field can itself hold null, so it is the reason, not
// the null, that tells a failed read from a good one.
json ReadProbe(World& world, const Probe& probe, std::string& problem) {
    if (probe.object.empty()) {
        if (auto value = ReadWorldProbe(world, probe.field)) return *value;
        problem = "the world has no field '" + probe.field + "' (scenes, prefs, timeScale, frame)";
        return nullptr;
    }
    SceneObject* o = world.FindObject(probe.object);
    if (!o) {
        problem = "no object at '" + probe.object + "'";
        return nullptr;
    }
    auto listed = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    // These two names lead to the object's own fields, just as leaving the component out does.
    if (probe.component.empty() || probe.component == "Transform" || probe.component == "SceneObject") {
        if (auto value = PickObjectField(*o, probe.field)) return *value;
        problem = "the object has no field '" + probe.field + "' (" + listed(ObjectFieldNames()) + ")";
        return nullptr;
    }
    // The first component with the type name decides, whether or not it has the field; a second
    // one of the same type on the object is not reached.
    for (auto& c : o->Components()) {
        if (probe.component != c->TypeName()) continue;
        if (auto value = PickField(*c, probe.field)) return *value;
        problem = std::string(c->TypeName()) + " has no field '" + probe.field + "' (" + listed(FieldNames(*c)) + ")";
        return nullptr;
    }
    problem = "'" + probe.object + "' has no " + probe.component;
    return nullptr;
}

}  // namespace fc::app
