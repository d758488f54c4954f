#include "app/LevelValidator.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "editor/ObjectPaths.h"
#include "editor/PropertyFields.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/data/FieldPicking.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineComponent.h"
#include "game/core/CourseElement.h"
#include "game/course/FinishlineTrigger.h"
#include "game/course/GroundObjectUnit.h"
#include "game/course/Ramp.h"
#include "game/crowd/GroupFormation.h"
#include "game/crowd/GroupManager.h"
#include "game/crowd/SplineTrackPlayerMover.h"
#include "game/finale/WeighingScale.h"
#include "game/finale/WeighingScaleFruitTrigger.h"
#include "game/finale/WeighingScaleTrigger.h"
#include "game/flow/LevelSettings.h"
#include "game/track/SplineGroundRenderer.h"
#include "game/track/SplineTrackHandler.h"

namespace fc::app {

namespace {
using nlohmann::json;

// Collects the counts for one level and prints each finding at once. `scene` has to stay the first
// member, because RunLevelValidation fills it by position with Findings f{levels[i]}.
struct Findings {
    std::string scene;
    int errors = 0, warnings = 0;
    void Error(const std::string& where, const std::string& what) {
        ++errors;
        std::cout << "error: " << scene << ": " << where << ": " << what << "\n";
    }
    void Warning(const std::string& where, const std::string& what) {
        ++warnings;
        std::cout << "warning: " << scene << ": " << where << ": " << what << "\n";
    }
};

// The references a level needs to play as the game's rules say are marked on the fields
// themselves (a required hint with what goes wrong without it); a missing one spoils the level.
void CheckRequired(const std::vector<editor::PropertyField>& fields, const std::string& type, const SceneObject& o,
                   Findings& f) {
    for (const editor::PropertyField& field : fields) {
        if (field.kind == editor::PropertyField::Reference && field.hints.required && field.value.is_null()) {
            std::string name = field.path;
            std::replace(name.begin(), name.end(), '/', '.');
            f.Error(editor::PathOf(o), type + "." + name + " is missing (" + field.hints.required + ")");
        }
        CheckRequired(field.children, type, o, f);
    }
}

void CheckReferences(Scene& scene, Findings& f) {
    for (const auto& o : scene.AllObjects())
        for (const auto& c : o->Components()) CheckRequired(editor::PropertyFields(*c), c->TypeName(), *o, f);
}

// Gives at most one T for an object, even if the object carries several.
template <class T>
std::vector<T*> InScene(Scene& scene) {
    std::vector<T*> out;
    for (const auto& o : scene.AllObjects())
        if (T* c = o->GetComponent<T>()) out.push_back(c);
    return out;
}

// What each course element says is wrong with it; what several share is told once.
void CheckElementProblems(Scene& scene, Findings& f) {
    std::set<std::pair<const void*, std::string>> told;
    std::vector<Component*> found;
    std::vector<Level::Course::ElementProblem> problems;
    for (const Level::Course::ElementDeclaration& d : Level::Course::CourseElements::All()) {
        if (!d.problems) continue;
        found.clear();
        d.inScene(scene, found);
        for (Component* c : found) {
            problems.clear();
            d.problems(*c, problems);
            for (const Level::Course::ElementProblem& p : problems)
                if (!p.shared || told.emplace(p.shared, p.what).second)
                    f.Error(editor::PathOf(p.where ? *p.where : c->GetSceneObject()), p.what);
        }
    }
}

// Climbs from the parent to the root and searches everything beneath each ancestor. A pool next to
// a ramp under a shared parent therefore counts as the ramp's, not just one placed inside it.
bool BelongsToRamp(const SceneObject& o) {
    for (const Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) {
        std::vector<Level::Collectibles::Ramp*> ramps;
        t->GetSceneObject().GetComponentsInChildren(ramps, true);
        if (!ramps.empty()) return true;
    }
    return false;
}

// Along and across the track at the nearest place to a world point.
void Project(const Spline& track, Vec3 p, float& along, float& across) {
    const float length = track.Length();
    float best = 1e30f, bestD = 0;
    // Tries a place every half metre, so `along` is a multiple of 0.5: a point nearest to 12.3 m
    // is reported at 12.5. The cost grows with the track's length for each object checked.
    for (float d = 0; d <= length; d += 0.5f) {
        Vec3 q = track.SampleAtDistance(d).position - p;
        // Squared distances are enough to compare. The strict test keeps the earliest place when
        // two are equally near.
        if (float dd = Dot(q, q); dd < best) best = dd, bestD = d;
    }
    SplineSample s = track.SampleAtDistance(bestD);
    along = bestD;
    // Signed: positive on the side that Right() points to, negative on the other.
    across = Dot(p - s.position, s.Right());
}

void CheckTrackAndCourse(Scene& scene, Findings& f) {
    auto handlers = InScene<Utilities::SplineTrack::SplineTrackHandler>(scene);
    if (handlers.empty()) {
        f.Error("(scene)", "no track: no object carries a SplineTrackHandler");
        return;
    }
    SceneObject& trackObject = handlers.front()->GetSceneObject();
    auto* spline = trackObject.GetComponent<SplineComponent>();
    if (!spline || spline->PointCount() < 2) {
        f.Error(editor::PathOf(trackObject),
                "a track handler without its spline (it needs a SplineComponent of two points or more)");
        return;
    }
    if (InScene<Player::Movement::SplineTrackPlayerMover>(scene).empty())
        f.Error("(scene)", "no player: nothing carries a SplineTrackPlayerMover to run the crowd along the track");
    if (InScene<Level::Triggers::FinishlineTrigger>(scene).empty() && InScene<Finale::WeighingScale>(scene).empty())
        f.Error("(scene)", "no finale: neither a finish line nor a weighing scale ends the level");
    // The scale's spots: one for every fruit the crowd can hold, or the extra fruits stay put.
    int crowdPoints = 0;
    for (auto* g : InScene<Player::Group::GroupManager>(scene))
        if (auto n = PickField(*g, "pointCount"); n && n->is_number())
            crowdPoints = std::max(crowdPoints, n->get<int>());
    for (auto* t : InScene<Finale::WeighingScaleFruitTrigger>(scene)) {
        Player::Group::GroupFormation* spots = t->Formation();
        const std::string where = editor::PathOf(t->GetSceneObject());
        if (!spots)
            f.Error(where, "WeighingScaleFruitTrigger.formation is missing (the landing fruits have no spots)");
        else if (static_cast<int>(spots->GetTransform().ChildCount()) < crowdPoints)
            f.Error(editor::PathOf(spots->GetSceneObject()),
                    "the scale's formation has " + std::to_string(spots->GetTransform().ChildCount()) +
                        " points, fewer than the " + std::to_string(crowdPoints) + " the crowd can hold");
    }
    for (auto* g : InScene<Player::Group::GroupManager>(scene)) {
        auto wanted = PickField(*g, "pointCount");
        Transform* points = g->PositionPointsParent();
        if (points && wanted && wanted->is_number() && points->ChildCount() < wanted->get<int>())
            f.Error(editor::PathOf(g->GetSceneObject()),
                    "the crowd's formation has " + std::to_string(points->ChildCount()) + " points, fewer than the " +
                        std::to_string(wanted->get<int>()) + " it is set to hold");
    }

    float half = 3.5f;
    for (auto* r : InScene<Utilities::SplineTrack::SplineGroundRenderer>(scene)) half = r->Width() / 2;
    const Spline& track = spline->WorldSpline();
    const float length = track.Length();
    // Where the run ends: the first finish line or scale arrival along the track.
    float finish = length;
    auto ends = [&](Component& c) {
        float along = 0, across = 0;
        Project(track, c.GetTransform().Position(), along, across);
        finish = std::min(finish, along);
    };
    for (auto* c : InScene<Level::Triggers::FinishlineTrigger>(scene)) ends(*c);
    for (auto* c : InScene<Finale::WeighingScaleTrigger>(scene)) ends(*c);
    auto check = [&](Component& c, float margin, const char* what, const Transform* stand = nullptr) {
        float along = 0, across = 0;
        Project(track, (stand ? *stand : c.GetTransform()).Position(), along, across);
        const std::string where = editor::PathOf(c.GetSceneObject());
        if (std::fabs(across) > half + margin || along >= length - 0.01f)
            f.Error(where, std::string(what) + " off the track (" +
                               std::to_string(static_cast<int>(std::round(along))) + " m along, " +
                               std::to_string(across).substr(0, 5) + " m across)");
        else if (along > finish)
            f.Error(where, std::string(what) + " past the end of the run (" +
                               std::to_string(static_cast<int>(std::round(along))) + " m along, the crowd stops at " +
                               std::to_string(static_cast<int>(std::round(finish))) + " m): no player reaches it");
    };
    // Every course element as it declares itself; a tool pivots at the track's edge, so its slot is
    // what stands on the track.
    std::vector<Component*> found;
    for (const Level::Course::ElementDeclaration& d : Level::Course::CourseElements::All()) {
        found.clear();
        d.inScene(scene, found);
        for (Component* c : found) {
            if (d.ignoredBesideRamp && BelongsToRamp(c->GetSceneObject())) continue;
            check(*c, 0.3f, d.what, d.placedBySlot ? c->GetTransform().Parent() : nullptr);
        }
    }
    for (auto* u : InScene<Level::Grounds::GroundObjectUnit>(scene))
        if (!u->Instance() && u->GetTransform().ChildCount() == 0 && PickField(*u, "slotType") != json("None"))
            f.Warning(editor::PathOf(u->GetSceneObject()),
                      "an empty slot (its catalogue entry is missing or it was never applied)");
}

// Makes one word for a POSIX shell, where nothing but the closing quote is special between single
// quotes. Each quote inside is closed, escaped and opened again: it's becomes 'it'\''s'. Paths
// with spaces or dollar signs pass unchanged.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The level played by the autopilot in a run of its own, from a fresh start.
void CheckWinnable(const std::filesystem::path& content, int number, Findings& f) {
    std::error_code ec;
    // On Linux this link leads to the running program, so the second process is the same build as
    // this one.
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || self.empty()) {
        f.Warning("(scene)", "the autopilot was not run: the game's own binary cannot be found");
        return;
    }
    // The process id keeps two validations running at the same time apart. Within one run the name
    // is used again for each level, which is why the file is removed after every reading.
    auto report = std::filesystem::temp_directory_path() / ("fc-validate-" + std::to_string(::getpid()) + ".json");
    // No --prefs is passed, so the headless run gets a temporary preferences folder and saved
    // progress cannot influence the result. The output is discarded to keep it out of the
    // findings; the report file carries all that is needed.
    std::string cmd = Quoted(self) + " --headless --autopilot --level " + std::to_string(number) + " --content " +
                      Quoted(content.string()) + " --report " + Quoted(report.string()) + " >/dev/null 2>&1";
    // Waits until the run has ended, so the report is complete when it is opened below.
    int status = std::system(cmd.c_str());
    json r;
    if (std::ifstream in(report); in) {
        // A broken report leaves `r` null, and contains() is false for null, so it ends in the
        // same error as a report that was never written.
        try {
            r = json::parse(in);
        } catch (const json::exception&) {
        }
    }
    // Done before the result is judged, so that the early return leaves no file behind.
    std::filesystem::remove(report, ec);
    if (status != 0 || !r.contains("autopilot")) {
        f.Error("(scene)",
                "the autopilot's run of the level did not finish (exit status " + std::to_string(status) + ")");
        return;
    }
    const json& a = r["autopilot"];
    // The level is asked for by number but checked by name. If the game counts its levels
    // differently from this list, another scene is played, and its success must not be credited to
    // this one.
    if (a.value("scene", "") != f.scene)
        f.Error("(scene)",
                "level " + std::to_string(number) + " played '" + a.value("scene", "") + "', not this scene");
    else if (!a.value("completed", false))
        f.Error("(scene)", std::string("the autopilot cannot finish the level (") +
                               (a.value("failed", false) ? "the crowd was lost" : "it never reached the end") + ")");
    else
        std::cout << f.scene << ": completed by the autopilot with " << a.value("crowd", 0) << " fruits\n";
}
}  // namespace

int RunLevelValidation(Game& game, const Options&) {
    World& world = game.GetWorld();
    world.SetEditMode(true);
    ContentDatabase& content = game.Content();
    auto* settings = content.Load<LevelSettings>("settings/Level.json");
    if (!settings) {
        std::cerr << "fruitcrowd: settings/Level.json cannot be read; no levels to check\n";
        return 1;
    }
    int errors = 0, warnings = 0;
    for (const std::string& name : settings->Environments()) {
        std::string why;
        auto path = content.Root().ScenePath(name, why);
        const std::string there = path ? ContentRoot::Check(*path) : "missing";
        if (!there.empty()) {
            std::cout << "error: " << ContentRoot::Printable(name) << ": (scene): the listed environment scene "
                      << (there == "missing" ? "does not exist" : "cannot be read (" + there + ")") << "\n";
            ++errors;
        }
    }
    const auto& levels = settings->Levels();
    if (levels.empty()) {
        std::cout << "error: settings/Level.json: /levels: no level is listed (the game has nothing to start)\n";
        ++errors;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        Findings f{levels[i]};
        std::string why;
        auto path = content.Root().ScenePath(levels[i], why);
        const std::string there = path ? ContentRoot::Check(*path) : "missing";
        if (there == "missing") {
            f.Error("(scene)", "the listed level scene does not exist");
        } else if (!there.empty()) {
            f.Error("(scene)", "the listed level scene cannot be read (" + there + ")");
        } else {
            world.LoadScene(levels[i], LoadMode::Single);
            world.Step(0);
            Scene* scene = world.GetScene(levels[i]);
            if (!scene) {
                f.Error("(scene)", "the scene does not load (the log above says where)");
            } else {
                CheckReferences(*scene, f);
                CheckElementProblems(*scene, f);
                CheckTrackAndCourse(*scene, f);
                // A level with errors of its own is not played: they say what is wrong already.
                if (f.errors == 0) CheckWinnable(content.Root().Path(), static_cast<int>(i) + 1, f);
            }
        }
        errors += f.errors;
        warnings += f.warnings;
    }
    std::cout << "validate-levels: " << levels.size() << " levels, " << errors
              << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning" : " warnings")
              << "\n";
    return errors ? 1 : 0;
}

}  // namespace fc::app
