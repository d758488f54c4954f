// Touch feedback: a fruit lost buzzes the phone, the finish buzzes it longer; the buzzes of one
// frame are one, the longest, and the platform takes it once.
#include <gtest/gtest.h>

#include "game/crowd/CrowdFixture.h"
#include "game/sound/VibrateOnGameEvent.h"

namespace crowdtest {
namespace {

class TouchFeedback : public CrowdLevel {
protected:
    void SetUp() override {
        CrowdLevel::SetUp();
        // The fixture's fruits, each with its death buzz.
        for (const FruitKindInfo& f : kFruits) {
            Json t = FruitTemplate(f);
            t["objects"][0]["components"].push_back({{"type", "VibrateOnDeath"}, {"id", 17}, {"milliseconds", 30}});
            content.Write(std::string("templates/") + f.name + ".json", t.dump());
        }
    }
    static Json Buzz(const char* name, const char* event, int ms) {
        return {{"name", name},
                {"components", {{{"type", "VibrateOnGameEvent"}, {"eventType", event}, {"milliseconds", ms}}}}};
    }
    fc::Input& In() { return tw.world.GetInput(); }
    int Buzzes(const std::string& object) {
        fc::SceneObject* o = tw.world.FindObject(object);
        auto* c = o ? o->GetComponent<Sound::VibrateOnGameEvent>() : nullptr;
        return c ? c->Buzzes() : -1;
    }
};

TEST_F(TouchFeedback, FruitsDyingInOneFrameAreOneShortBuzzTakenOnce) {
    StartLevel();
    Group()->ModifyGroup(MathOperation::Add, 2, FruitType::Apple);
    tw.Frames(1);
    ASSERT_EQ(Group()->Fruits().size(), 3u);
    EXPECT_EQ(In().TakeVibration(), 0) << "nothing buzzes while all live";

    Group()->Fruits()[0]->Kill();
    Group()->Fruits()[1]->Kill();
    EXPECT_EQ(In().VibrationsAsked(), 2);
    EXPECT_EQ(In().TakeVibration(), 30);
    EXPECT_EQ(In().TakeVibration(), 0) << "a buzz is taken once";
    tw.Frames(1);
    EXPECT_EQ(In().TakeVibration(), 0) << "a frame without deaths asks for nothing";
}

TEST_F(TouchFeedback, TheFinishBuzzesOnItsEventOnly) {
    StartLevel({}, {Buzz("Finish Buzz", "Completed", 120), Buzz("Fail Buzz", "Failed", 200)});
    Start();
    tw.Frames(1);
    EXPECT_EQ(In().TakeVibration(), 0) << "starting the run is not a finish";

    EventManager::Trigger(EventManager::EventType::Completed);
    EXPECT_EQ(In().TakeVibration(), 120);
    EXPECT_EQ(Buzzes("Level:Finish Buzz"), 1);
    EXPECT_EQ(Buzzes("Level:Fail Buzz"), 0);
}

TEST(TouchFeedbackAsks, TheLongestAskOfAFrameWinsAndNoAskBuzzesLongOrNegative) {
    struct Case {
        std::vector<int> asks;
        int taken;
        int64_t counted;
    };
    const Case cases[] = {
        {{30, 120, 30}, 120, 3},
        {{0, -5}, 0, 0},       // nothing to feel
        {{1000000}, 1000, 1},  // a bad value in the content is still a short buzz
    };
    for (const Case& c : cases) {
        fc::Input in;
        for (int ms : c.asks) in.Vibrate(ms);
        EXPECT_EQ(in.VibrationsAsked(), c.counted);
        in.EndFrame();  // the frame's end leaves the buzz for the platform
        EXPECT_EQ(in.TakeVibration(), c.taken);
    }
}

}  // namespace
}  // namespace crowdtest
