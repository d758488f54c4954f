// The crowd's fruits are registered with the level's blender while they run with the crowd, and
// the list stands still from the moment the level completes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/crowd/CrowdFixture.h"
#include "game/finale/Blender.h"
#include "game/finale/BlenderRegistration.h"

namespace {

using namespace crowdtest;

class Registration : public CrowdLevel {
protected:
    void SetUp() override {
        CrowdLevel::SetUp();
        StartLevel({}, Json::array({{{"name", "Blender"}, {"components", {{{"type", "Blender"}, {"shake", false}}}}},
                                    {{"name", "Registration"}, {"components", {{{"type", "BlenderRegistration"}}}}}}));
        blender = Finale::Blender::Instance();
        ASSERT_NE(blender, nullptr);
        Start();
    }
    // Whether the blender lists exactly the given fruits (in any order).
    ::testing::AssertionResult Lists(std::vector<GameCharacter*> fruits) const {
        std::vector<GameCharacter*> listed;
        for (const auto& c : blender->CharacterList()) listed.push_back(c.Get());
        std::sort(listed.begin(), listed.end());
        std::sort(fruits.begin(), fruits.end());
        if (listed == fruits) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "lists " << listed.size() << " of " << fruits.size();
    }
    std::vector<GameCharacter*> Crowd() const {
        std::vector<GameCharacter*> out;
        for (const auto& f : Group()->Fruits()) out.push_back(f.Get());
        return out;
    }
    Finale::Blender* blender = nullptr;
};

TEST_F(Registration, FruitsJoinTheListWithTheCrowdAndLeaveItWhenTheyDieOrFallOff) {
    tw.Frames(1);
    ASSERT_TRUE(Lists(Crowd()));
    Group()->ModifyGroup(MathOperation::Add, 4, FruitType::Orange);
    tw.Frames(1);
    ASSERT_TRUE(Lists(Crowd()));
    ASSERT_EQ(blender->CharacterList().size(), 5u);

    std::vector<GameCharacter*> crowd = Crowd();
    GameCharacter* killed = crowd[1];
    GameCharacter* fallen = crowd[2];
    killed->Kill();
    fallen->ActivateRigidbody();
    tw.Frames(2);
    // The fallen fruit is still in the crowd's lists but no longer runs with it.
    std::vector<GameCharacter*> running;
    for (GameCharacter* f : Crowd())
        if (f != fallen) running.push_back(f);
    EXPECT_TRUE(Lists(running));

    Group()->ModifyGroup(MathOperation::Subtract, 1, FruitType::Orange);
    tw.Frames(2);
    running.clear();
    for (GameCharacter* f : Crowd())
        if (f != fallen) running.push_back(f);
    EXPECT_TRUE(Lists(running));
}

TEST_F(Registration, TheListFreezesWhenTheLevelCompletes) {
    Group()->ModifyGroup(MathOperation::Add, 2, FruitType::Watermelon);
    tw.Frames(1);
    std::vector<GameCharacter*> atFinish = Crowd();
    // Completed comes before the finish line's fill: the last look at the crowd is taken then.
    Group()->ModifyGroup(MathOperation::Add, 1, FruitType::Apple);
    std::vector<GameCharacter*> withLast = Crowd();
    EventManager::Trigger(EventManager::EventType::Completed);
    EXPECT_TRUE(Lists(withLast));
    // Fruits that leave the crowd's hierarchy in the finale (into the blender) stay listed.
    withLast[0]->GetTransform().SetParent(nullptr, true);
    tw.Frames(3);
    EXPECT_TRUE(Lists(withLast));
    EXPECT_NE(atFinish.size(), withLast.size());
}

}  // namespace
