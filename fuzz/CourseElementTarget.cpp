#include <cmath>
#include <filesystem>

#include "engine/base/Random.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/Scratch.h"
#include "game/crowd/GroupManager.h"
#include "game/flow/EventManager.h"

namespace fc::fuzz {

namespace fs = std::filesystem;
using Player::Group::GroupManager;

namespace {
constexpr float kFrame = 1.0f / 30.0f;

void Seconds(World& world, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
}

// The crowd's lists agree with each other and its weight with its fruits.
std::string CrowdProblem(const GroupManager& group) {
    using Utilities::Enums::FruitType;
    size_t kinds = 0;
    for (FruitType k :
         {FruitType::Apple, FruitType::Orange, FruitType::Pineapple, FruitType::Strawberry, FruitType::Watermelon})
        kinds += group.FruitsOf(k).size();
    if (kinds != group.Fruits().size()) return "the kind lists do not add up to the crowd";
    if (!std::isfinite(group.TotalWeight()) || group.TotalWeight() < 0) return "the crowd's weight is not a weight";
    return "";
}
}  // namespace

std::string CourseElementTarget(const uint8_t* data, size_t size) {
    const fs::path& root = GameContentCopy("course");
    WriteBytes(root / "templates/Fuzz Element.json", data, size);
    Random::Main().Seed(1);
    World world;
    world.GetRandom().Seed(1);
    ContentDatabase content(world, root);
    // The game from its core scene: the first level and its environment, announced, then played.
    world.LoadScene("Core", LoadMode::Single);
    Seconds(world, 0.6f);
    SceneObject* player = world.FindObject("Level 1:Player");
    SceneObject* group = world.FindObject("Level 1:Player/Group");
    if (!player || !group) return "the first level did not start";
    EventManager::Trigger(EventManager::EventType::Started);
    Seconds(world, 0.3f);

    // The element stands on the track a little ahead of the running crowd, facing as it runs.
    SceneObject* element = content.LoadTemplate("templates/Fuzz Element.json");
    if (element) {
        world.SetActiveScene(world.GetScene("Level 1"));
        const Transform& p = player->GetTransform();
        world.Instantiate(*element, group->GetTransform().Position() + p.Forward() * 6.0f, p.Rotation());
    }
    for (int i = 0; i < 4; ++i) {
        Seconds(world, 0.75f);
        if (GroupManager* g = group->GetComponent<GroupManager>())
            if (std::string why = CrowdProblem(*g); !why.empty()) return why;
    }
    return "";
}

}  // namespace fc::fuzz
