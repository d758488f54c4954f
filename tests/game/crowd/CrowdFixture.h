#pragma once
// A content folder for crowd tests: a settings holder in "Core" (with the steering pad reader), and
// in "Level" a ground slab, a straight track and the player object with the crowd below it:
// movement target, group (fruit group, steering), fruit parent, formation points and bounds.
// The five fruit templates differ in weight and scale as the game's do.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/ContentDatabase.h"
#include "engine/scene/World.h"
#include "game/characters/GameCharacter.h"
#include "game/crowd/GroupController.h"
#include "game/crowd/GroupManager.h"
#include "game/crowd/TrackFixture.h"
#include "game/flow/EventManager.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

namespace crowdtest {

using Characters::GameCharacter;
using Player::Group::GroupController;
using Player::Group::GroupManager;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

// The name serves twice, as the object's name and as the template's file name, so it has to match
// the template paths listed in CrowdPlayer.
struct FruitKindInfo {
    const char* name;
    float weight;
    float scale;
};
// Tests rely on these numbers: Apple and Orange share scale 1.0 and weigh 0.25 and 0.3, while
// Watermelon is the largest and Strawberry the smallest.
inline const FruitKindInfo kFruits[] = {
    {"Apple", 0.25f, 1.0f},     {"Orange", 0.3f, 1.0f},     {"Pineapple", 0.6f, 1.2f},
    {"Strawberry", 0.1f, 0.8f}, {"Watermelon", 1.2f, 1.5f},
};

// One scale value fills the three axes, so a fruit keeps its proportions and can be ordered by a
// single number. The ids 1 to 10 are distinct within the template.
inline Json FruitTemplate(const FruitKindInfo& f) {
    return {{"objects",
             {{{"id", 1},
               {"name", f.name},
               {"tag", "Player"},
               {"scale", {f.scale, f.scale, f.scale}},
               {"components",
                {{{"type", "Fruit"}, {"id", 2}, {"mainColor", {0.9, 0.2, 0.1, 1}}, {"weight", f.weight}},
                 {{"type", "CapsuleCollider"}, {"id", 3}, {"radius", 0.3}, {"height", 0.8}, {"centre", {0, 0.4, 0}}}}},
               {"children",
                {{{"id", 4},
                  {"name", "Ground Check"},
                  {"position", {0, 0.1, 0}},
                  {"scale", {0.25, 0.25, 0.25}},
                  {"components", {{{"type", "GroundChecker"}, {"id", 5}, {"groundLayer", 16}}}}},
                 {{"id", 6}, {"name", "Body"}, {"components", {{{"type", "CharacterBodyMotion"}, {"id", 7}}}}},
                 {{"id", 8},
                  {"name", "Shadow"},
                  {"components",
                   {{{"type", "MeshRenderer"}, {"id", 9}, {"mesh", "quad"}},
                    {{"type", "CharacterShadow"}, {"id", 10}}}}}}}}}}};
}

// The defaults give one Apple and far more points than most tests add fruits, so capacity matters
// only where a test lowers the point count.
struct CrowdOptions {
    int points = 200;
    bool arrangeByScale = false;
    const char* startingFruit = "Apple";
    float pointSpacing = 0.6f;  // points in a row along x, point 0 in the middle
};

class CrowdLevel : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::OnFailed.Add([this] { ++failed; });
        content.Write("settings/Player.json", PlayerSettingsJson().dump());
        for (const FruitKindInfo& f : kFruits)
            content.Write(std::string("templates/") + f.name + ".json", FruitTemplate(f).dump());
        Write("Core",
              {{{"name", "Settings"}, {"components", {{{"type", "Settings"}, {"player", "settings/Player.json"}}}}},
               {{"name", "Input"},
                {"components",
                 {{{"type", "TouchPad"}, {"id", 2}},
                  {{"type", "InputUI"}, {"id", 3}, {"touchpad", 2}},
                  {{"type", "UIHandler"}, {"input", 3}}}}}});
    }
    virtual Json PlayerSettingsJson() const {
        return {{"type", "PlayerSettings"}, {"startingDistance", 5}, {"forwardSpeed", 10}, {"groundMask", 16}};
    }
    void Write(const std::string& scene, const Json& objects) {
        content.Write("scenes/" + scene + ".json", Json{{"objects", objects}}.dump());
    }

    // Odd points go to the right and even ones to the left, each pair one step further out. With
    // spacing 0.6, points 0 to 4 lie at x = 0, 0.6, -0.6, 1.2 and -1.2.
    static Json Formation(const CrowdOptions& o) {
        // An explicit array keeps zero points an empty list; a default Json would be null.
        Json points = Json::array();
        for (int i = 0; i < o.points; ++i) {
            const float side = (i % 2 ? 1.0f : -1.0f) * static_cast<float>((i + 1) / 2);
            points.push_back({{"name", "Point " + std::to_string(i)}, {"position", {side * o.pointSpacing, 0, 0}}});
        }
        return points;
    }
    // The ids tie the parts together: 30 is the movement target, 45 the parent of the fruits,
    // which the bounds also use, 47 the bounds and 50 the formation. Changing an id means changing
    // its references too.
    Json CrowdPlayer(const CrowdOptions& o) const {
        return {{"name", "Player"},
                {"components", {{{"type", "PlayerMain"}}, {{"type", "SplineTrackPlayerMover"}}}},
                {"children",
                 {{{"id", 30}, {"name", "Movement Target"}},
                  {{"id", 40},
                   {"name", "Group"},
                   {"components",
                    {{{"type", "GroupManager"},
                      {"arrangeByScale", o.arrangeByScale},
                      {"startingFruit", o.startingFruit},
                      {"positionPointsParent", 50},
                      {"fruitParent", 45},
                      {"appleTemplate", "templates/Apple.json"},
                      {"orangeTemplate", "templates/Orange.json"},
                      {"pineappleTemplate", "templates/Pineapple.json"},
                      {"strawberryTemplate", "templates/Strawberry.json"},
                      {"watermelonTemplate", "templates/Watermelon.json"}},
                     {{"type", "GroupController"}, {"_bounds", 47}, {"horizontalMovementTarget", 30}}}},
                   {"children",
                    {{{"id", 45}, {"name", "Fruits"}},
                     {{"id", 47},
                      {"name", "Bounds"},
                      {"components", {{{"type", "GroupColliderAndBounds"}, {"parent", 45}}}}},
                     {{"id", 50}, {"name", "Formation"}, {"children", Formation(o)}}}}}}}};
    }
    // The slab is 1 high and centred at y = -0.5, which puts its top at y = 0. Along z it reaches
    // from -50 to 150.
    static Json Ground() {
        return {{"name", "Ground"},
                {"layer", "Ground"},
                {"position", {0, -0.5, 50}},
                {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 200}}}}}};
    }

    // Extra scene objects are passed as an array and follow the three standard ones.
    void StartLevel(const CrowdOptions& o = {}, Json extra = Json::array()) {
        Json objects = {Ground(), StraightTrack(), CrowdPlayer(o)};
        for (auto& e : extra) objects.push_back(e);
        Write("Level", objects);
        // The settings, templates and both scenes are on disk by now. Core is loaded first, and
        // the additive load keeps it beside Level.
        db = std::make_unique<fc::ContentDatabase>(tw.world, content.path);
        tw.world.LoadScene("Core");
        tw.world.LoadScene("Level", fc::LoadMode::Additive);
        tw.Frames(2);
    }

    GroupManager* Group() const { return GroupManager::Instance(); }
    // Gives null when there is no group, whereas Count and MemberWeights need a started level.
    GroupController* Controller() const { return Group() ? Group()->Controller() : nullptr; }
    fc::Transform* Target() const {
        fc::SceneObject* o = tw.world.FindObject("Level:Player/Movement Target");
        return o ? &o->GetTransform() : nullptr;
    }
    int Count(FruitType kind) const { return static_cast<int>(Group()->FruitsOf(kind).size()); }
    // The result follows the numeric order of FruitType, which the expected lists in the tests
    // must share.
    std::vector<int> Counts() const {
        std::vector<int> out;
        for (int k = 0; k < 5; ++k) out.push_back(Count(static_cast<FruitType>(k)));
        return out;
    }
    // Adds the weights up afresh, as a check on the total the group keeps itself.
    float MemberWeights() const {
        float sum = 0;
        for (const auto& f : Group()->Fruits()) sum += f->Weight();
        return sum;
    }
    void Start() { EventManager::Trigger(EventManager::EventType::Started); }

    // Members are destroyed in reverse order: the database goes before the world it was built on,
    // and the folder goes last.
    fc::test::TempContent content;
    fc::test::TestWorld tw;
    std::unique_ptr<fc::ContentDatabase> db;
    int failed = 0;
};

}  // namespace crowdtest
