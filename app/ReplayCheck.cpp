#include "app/ReplayCheck.h"

#include <charconv>

#include "app/RunRecorder.h"
#include "engine/base/Log.h"
#include "engine/data/ContentFingerprint.h"
#include "engine/data/StateHash.h"
#include "engine/scene/World.h"

namespace fc::app {

using nlohmann::json;

namespace {
bool Fail(std::string& error, const std::string& what) {
    error = "/recording/" + what;
    return false;
}
}  // namespace

bool TakeRecordedStart(const json& r, Options& options, std::string& error) {
    auto number = [&](const char* key, double lo, double hi) {
        return r.contains(key) && r[key].is_number() && r[key].get<double>() >= lo && r[key].get<double>() <= hi;
    };
    if (!number("seed", 0, 1.8e19) || !r["seed"].is_number_unsigned())
        return Fail(error, "seed: expected a whole number");
    if (!number("dt", 1e-4, 1)) return Fail(error, "dt: expected a frame time in seconds between 0 and 1");
    if (r.contains("startAt") && !(number("startAt", 0, 1e8) && r["startAt"].is_number_integer()))
        return Fail(error, "startAt: expected a level number (0 for the saved one)");
    const json& screen = r.value("screen", json());
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number() || !screen[1].is_number() ||
        screen[0].get<double>() < 1 || screen[1].get<double>() < 1 || screen[0].get<double>() > 1e5 ||
        screen[1].get<double>() > 1e5)
        return Fail(error, "screen: expected [width, height] in pixels");
    if (r.contains("prefs") && !r["prefs"].is_object()) return Fail(error, "prefs: expected the saved preferences");
    if (r.contains("version") && !r["version"].is_string()) return Fail(error, "version: expected the game's version");
    if (r.contains("content") &&
        (!r["content"].is_object() || !r["content"].value("files", json::object()).is_object()))
        return Fail(error, "content: expected the content's fingerprint and files");
    if (r.contains("hashes")) {
        if (!r["hashes"].is_array()) return Fail(error, "hashes: expected a list");
        for (size_t i = 0; i < r["hashes"].size(); ++i) {
            const json& h = r["hashes"][i];
            if (!h.is_object() || !h.contains("second") || !h["second"].is_number_integer() || !h.contains("frame") ||
                !h["frame"].is_number_integer() || !h.contains("hash") || !h["hash"].is_string() ||
                (h.contains("objects") && !h["objects"].is_string()))
                return Fail(
                    error, "hashes/" + std::to_string(i) + ": expected {\"second\", \"frame\", \"hash\", \"objects\"}");
        }
    }
    options.seed = r["seed"].get<uint64_t>();
    options.dt = r["dt"].get<float>();
    options.level = r.value("startAt", 0);
    options.width = static_cast<int>(screen[0].get<double>());
    options.height = static_cast<int>(screen[1].get<double>());
    options.startingPrefs = r.value("prefs", json::object()).dump();
    if (options.frames < 0 && r.contains("frames") && r["frames"].is_number_integer() && r["frames"].get<int64_t>() > 0)
        options.frames = static_cast<int>(std::min<int64_t>(r["frames"].get<int64_t>(), 100000000));
    return true;
}

ReplayCheck::ReplayCheck(World& world, const json& recording, const std::filesystem::path& content,
                         const std::string& version)
    : _world(world), _hashes(recording.value("hashes", json::array())) {
    std::string recordedVersion = recording.value("version", std::string("?"));
    std::string other;
    if (recordedVersion != version) other = "by version " + recordedVersion + " (this is " + version + ")";
    ContentFingerprint recorded;
    const json files = recording.contains("content") ? recording["content"].value("files", json::object()) : json();
    if (files.is_object())
        for (auto it = files.begin(); it != files.end(); ++it)
            if (it->is_string()) {
                const std::string& hex = it->get_ref<const std::string&>();
                uint64_t h = 0;
                std::from_chars(hex.data(), hex.data() + hex.size(), h, 16);
                recorded.files[it.key()] = h;
            }
    int changed = 0;
    std::string first = FirstContentDifference(recorded, FingerprintContent(content), &changed);
    if (!first.empty())
        other += std::string(other.empty() ? "" : " and ") + "on other content (" + first +
                 (changed > 1 ? ", " + std::to_string(changed) + " files in all" : "") + ")";
    if (!other.empty()) {
        _provenance = "This recording was made " + other + ": the replay may go its own way";
        Log::Main().Warning(_provenance);
    }
    _ended = world.frameEnded.Add([this] { FrameEnded(); });
}

ReplayCheck::~ReplayCheck() { _world.frameEnded.Remove(_ended); }

void ReplayCheck::FrameEnded() {
    const Time& t = _world.GetTime();
    while (!Departed() && _next < _hashes.size()) {
        const json& recorded = _hashes[_next];
        int second = recorded.value("second", 0);
        if (t.unscaledTime < second - 1e-9) return;
        ++_next;
        ++_compared;
        json now = HashEntry(_world, second);
        if (now["hash"] == recorded.value("hash", std::string()) && now["frame"] == recorded.value("frame", json()))
            continue;
        // The first object whose hash is not the recorded one, in the same order.
        StateHash state = HashWorldState(_world);
        const std::string had = recorded.value("objects", std::string());
        std::string object;
        for (size_t i = 0; i < state.objects.size() && object.empty(); ++i)
            if (had.size() < (i + 1) * 8 || had.compare(i * 8, 8, HashHex(state.objects[i].hash, 8)) != 0)
                object = state.objects[i].path;
        std::string what = object.empty() ? "the recording has objects this run has not (after the last one, " +
                                                (state.objects.empty() ? "none" : state.objects.back().path) + ")"
                                          : "the first object whose state differs is '" + object + "'";
        if (now["frame"] != recorded.value("frame", json()))
            what = "the second ends at frame " + now["frame"].dump() + ", recorded at frame " +
                   recorded.value("frame", json()).dump();
        _difference = {{"second", second}, {"frame", t.frameCount}, {"object", object}};
        Log::Main().Warning("The replay departs from its recording at second " + std::to_string(second) + " (frame " +
                            std::to_string(t.frameCount) + "): " + what);
    }
}

json ReplayCheck::Result() const {
    json out{{"compared", _compared}, {"same", !Departed()}};
    if (Departed()) out["firstDifference"] = _difference;
    if (!_provenance.empty()) out["provenance"] = _provenance;
    return out;
}

}  // namespace fc::app
