// Editing sessions: building a scene step by step, errors that name their place, and saves
// written only when every step worked.
#include "editor/EditSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/data/ContentDatabase.h"
#include "engine/spline/SplineComponent.h"
#include "engine/spline/SplinePositioner.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace {

using fc::editor::EditSession;
using fc::editor::EditStep;

// Runs short edit scripts through ReadEditScript and an EditSession, then checks the scene they
// leave, the printed text, the logged messages and the files on disk. SetUp has a fixed order: the
// template is written first, then the database, the scene and at last the session, which is
// constructed from the other two and the output stream. Steps parses a text and hands its steps to
// the session one by one, while the failure tests search the world's log for the message. The
// script reader is also tested without a world, on plain lines and two JSON layouts.
class Session : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("templates/Post.json",
                      R"({"objects": [{"name": "Post", "position": [0, 1, 0], "children": [{"name": "Top"}]}]})");
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.SetEditMode(true);
        scene = tw.world.CreateScene("Built");
        session = std::make_unique<EditSession>(tw.world, *db, *scene, out);
    }
    // Runs "word argument" lines as one command file would.
    bool Steps(const std::string& text) {
        std::vector<EditStep> steps;
        std::string error;
        EXPECT_TRUE(fc::editor::ReadEditScript(text, "test.edit", steps, error)) << error;
        // The loop ends at the first failing step, so later steps never reach the session. A false
        // return means a step failed; a text that cannot be read is reported by the EXPECT_TRUE
        // above instead.
        for (const EditStep& s : steps)
            if (!session->Run(s)) return false;
        return true;
    }
    fc::SceneObject* Find(const std::string& path) { return scene->Find(path); }
    // Joins all log entries without filtering, so a search can match anything logged since the
    // entries were last cleared.
    std::string Errors() const {
        std::string all;
        for (const auto& e : tw.log->entries) all += e.text + "\n";
        return all;
    }

    // Members are destroyed in reverse order: the session goes first, then the database, and the
    // world they were built on goes last. Keep the session below everything it is constructed
    // from.
    fc::test::TestWorld tw;
    fc::test::TempContent content;
    std::unique_ptr<fc::ContentDatabase> db;
    fc::Scene* scene = nullptr;
    std::ostringstream out;
    std::unique_ptr<EditSession> session;
};

TEST_F(Session, BuildsATreeFromNothing) {
    // The order of the steps matters. Track/Marker must exist before it can be a target, and Spare
    // must be renamed before Holder can be named as a parent. The target is set while the marker
    // is still below Track, so the later move tests whether the reference survives a change of
    // path.
    ASSERT_TRUE(Steps(R"(
# objects, components, references by path
create Track
add Track:SplinePositioner
create Track/Marker=templates/Post.json
create Spare
set Track:SplinePositioner.target=Track/Marker
set Track:SplinePositioner.distance=12.5
rename Spare=Holder
parent Track/Marker=Holder
create Holder/Gone
delete Holder/Gone
add Holder:SplineComponent
remove Holder:SplineComponent
)")) << Errors();
    fc::SceneObject* track = Find("Track");
    ASSERT_NE(track, nullptr);
    auto* positioner = track->GetComponent<fc::SplinePositioner>();
    ASSERT_NE(positioner, nullptr);
    EXPECT_EQ(positioner->Distance(), 12.5f);
    fc::SceneObject* marker = Find("Holder/Marker");
    ASSERT_NE(marker, nullptr) << "renamed holder, re-parented marker";
    EXPECT_EQ(positioner->Target(), marker) << "the reference follows the object, not its old path";
    EXPECT_NE(Find("Holder/Marker/Top"), nullptr) << "the template's children come along";
    EXPECT_EQ(marker->GetTransform().Position(), (fc::Vec3{0, 1, 0})) << "re-parenting keeps the world pose";
    EXPECT_EQ(Find("Holder/Gone"), nullptr);
    EXPECT_EQ(Find("Holder")->GetComponent<fc::SplineComponent>(), nullptr);

    ASSERT_TRUE(Steps("print"));
    EXPECT_NE(out.str().find("[SplinePositioner]"), std::string::npos) << out.str();
    // The reference was set as Track/Marker but is printed as Holder/Marker, so the path is worked
    // out from where the object is now.
    EXPECT_NE(out.str().find("target=\"Holder/Marker\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("distance=12.5"), std::string::npos) << out.str();
}

TEST_F(Session, EveryFailureNamesItsPlace) {
    ASSERT_TRUE(Steps("create Track\nadd Track:SplinePositioner\ncreate Track/Child"));
    struct Case {
        const char* step;
        const char* says;
    };
    // Each expected text is a fragment of the message. For a bad field it holds the component's
    // address, then the field as a slash path, then the reason: a wrong value for distance gives
    // Track:SplinePositioner, /distance and the expected type.
    const Case cases[] = {
        {"set Track:SplinePositioner.distance=\"far\"", "Track:SplinePositioner: /distance: expected a number"},
        {"set Track:SplinePositioner.distanse=3", "Track:SplinePositioner: /distanse: unknown field"},
        {"set Track:SplinePositioner.target=Ghost", "Track:SplinePositioner: /target: no object 'Ghost'"},
        {"set Track:SplinePositioner.target=7", "Track:SplinePositioner: /target: a reference is an object path"},
        {"set Track:Rigidbody.mass=1", "'Track' has no Rigidbody"},
        {"set Nobody:SplinePositioner.distance=1", "no object 'Nobody' in scene 'Built'"},
        {"set Track.distance=1", "set wants"},
        {"command Track:Fly", "no component on 'Track' has the command 'Fly'"},
        {"command Track:SplinePositioner.Fly", "no component SplinePositioner on 'Track' has the command 'Fly'"},
        {"add Track:Rocket", "unknown component type 'Rocket'"},
        {"remove Track:Transform", "cannot be removed"},
        {"remove Track:Rigidbody", "'Track' has no Rigidbody"},
        {"parent Track=Track/Child", "'Track' cannot go below itself"},
        {"create Track", "'Track' already exists"},
        {"create Nowhere/Thing", "no object 'Nowhere'"},
        {"create Thing=templates/Missing.json", "template 'templates/Missing.json' cannot be loaded"},
        {"create Thing=../Post.json", "is not a template path"},
        {"rename Track=A/B", "is not a name"},
        {"save-as ../../outside", "cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        tw.log->entries.clear();
        // A session that has failed refuses to write its saves, so each case gets a new one. The
        // scene is shared by all cases, which therefore count on a failed step leaving Track and
        // Track/Child in place.
        session = std::make_unique<EditSession>(tw.world, *db, *scene, out);
        EXPECT_FALSE(Steps(c.step));
        EXPECT_NE(Errors().find(c.says), std::string::npos) << Errors();
        EXPECT_NE(Errors().find("test.edit:1"), std::string::npos) << "the line is named";
    }
}

TEST_F(Session, AFailedSessionSavesNothingAndSavesKeepTheirMoment) {
    ASSERT_TRUE(Steps("create Track\nsave-as First\nrename Track=Road\nsave-as Second"));
    EXPECT_FALSE(std::filesystem::exists(content.path / "scenes/First.json")) << "nothing is written before the end";
    ASSERT_TRUE(session->WriteSaves());
    // WriteSaves runs after the rename to Road, yet First must still hold Track: the content is
    // fixed when the save-as step runs, and the writing waits until WriteSaves.
    EXPECT_NE(content.Read("scenes/First.json").find("\"Track\""), std::string::npos);
    EXPECT_NE(content.Read("scenes/Second.json").find("\"Road\""), std::string::npos);

    session = std::make_unique<EditSession>(tw.world, *db, *scene, out);
    // The first two steps succeed, so Third is already waiting when renaming Nobody fails. Steps
    // then returns before save-as Fourth. WriteSaves must drop Third as well, although its own
    // step worked.
    EXPECT_FALSE(Steps("rename Road=Lane\nsave-as Third\nrename Nobody=X\nsave-as Fourth"));
    EXPECT_FALSE(session->WriteSaves());
    EXPECT_FALSE(std::filesystem::exists(content.path / "scenes/Third.json"));
    EXPECT_FALSE(std::filesystem::exists(content.path / "scenes/Fourth.json")) << "steps after a failure do not run";
}

TEST(EditScript, LinesAndJsonGiveTheSameStepsAndBadOnesAreNamed) {
    std::vector<EditStep> lines, json, listed;
    std::string error;
    ASSERT_TRUE(
        fc::editor::ReadEditScript("# note\n\ncreate Track\n  command Track:MoveUp  \nsave\n", "a.edit", lines, error));
    ASSERT_TRUE(fc::editor::ReadEditScript(
        R"({"steps": [{"create": "Track"}, {"command": "Track:MoveUp"}, {"save": null}]})", "b.json", json, error));
    // A bare list of steps is accepted as well as an object with a steps list. A step without an
    // argument may carry null or true.
    ASSERT_TRUE(fc::editor::ReadEditScript(R"([{"create": "Track"}, {"command": "Track:MoveUp"}, {"save": true}])",
                                           "c.json", listed, error));
    for (auto* steps : {&lines, &json, &listed}) {
        ASSERT_EQ(steps->size(), 3u);
        EXPECT_EQ((*steps)[0].kind, EditStep::Create);
        EXPECT_EQ((*steps)[1].argument, "Track:MoveUp");
        EXPECT_EQ((*steps)[2].kind, EditStep::Save);
    }
    EXPECT_EQ(lines[1].where, "a.edit:4");
    EXPECT_EQ(json[1].where, "b.json: /steps/1");

    struct Bad {
        const char* text;
        const char* says;
    };
    // The place is as exact as the fault allows: a value of the wrong type is named down to its
    // key, /steps/1/create, while an object with two step words is named as a whole, /steps/0.
    for (Bad b : {Bad{"create A\nfly B\n", "x:2: unknown step 'fly'"}, Bad{"save now", "x:1: 'save' takes no argument"},
                  Bad{"create", "x:1: 'create' needs an argument"}, Bad{"script other.edit", "cannot run another"},
                  Bad{R"({"steps": [{"create": "A"}, {"create": 3}]})", "x: /steps/1/create: expected a text"},
                  Bad{R"({"steps": [{"create": "A", "add": "A:B"}]})", "x: /steps/0: expected one step"},
                  Bad{"{\"steps\": [", "x: not valid JSON"}}) {
        std::vector<EditStep> out;
        EXPECT_FALSE(fc::editor::ReadEditScript(b.text, "x", out, error)) << b.text;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

}  // namespace
