/*
 * Checks the text and level of a logged line: product name in brackets, then the class name of the
 * component passed in, then the message. Small components log through an inherited method, so the
 * name has to come from the object and not from the class whose code is running. The product name
 * sits in the shared main log, so the fixture sets it before each test and sets another after it.
 * The results are read from the entries the test world captures.
 */
#include <gtest/gtest.h>

#include "game/core/CustomLogger.h"
#include "support/TestWorld.h"

namespace {

using Utilities::Helpers::CustomLogger;

class SpeakingBase : public fc::Component {
    FC_COMPONENT(SpeakingBase)

public:
    // Here `this` has the static type SpeakingBase, yet a Speaker must log as "Speaker", so the
    // name cannot be fixed where the call is compiled.
    void Speak() { CustomLogger::Log(this, "hello"); }
};

}  // namespace

namespace Some::Place {
class Speaker : public SpeakingBase {
    FC_COMPONENT(Speaker)
};

template <class T>
struct Family {
    class Member : public SpeakingBase {
        FC_COMPONENT(Member)
    };
};
}  // namespace Some::Place

namespace {

class CustomLoggerTest : public ::testing::Test {
protected:
    void SetUp() override { fc::Log::Main().SetProductName("Test Product"); }
    void TearDown() override { fc::Log::Main().SetProductName("Fruit Crowd"); }
    fc::test::TestWorld tw;
};

TEST_F(CustomLoggerTest, NamesTheProductAndTheLoggingClassAlsoFromInheritedCode) {
    auto* speaker = tw.world.CreateObject("S")->AddComponent<Some::Place::Speaker>();
    speaker->Speak();
    auto* base = tw.world.CreateObject("B")->AddComponent<SpeakingBase>();
    base->Speak();
    // Nested in a class template: the member's own name, not the template's.
    tw.world.CreateObject("M")->AddComponent<Some::Place::Family<Some::Place::Speaker>::Member>()->Speak();
    ASSERT_EQ(tw.log->entries.size(), 3u);
    EXPECT_EQ(tw.log->entries[0].text, "[Test Product][Speaker] hello");
    EXPECT_EQ(tw.log->entries[1].text, "[Test Product][SpeakingBase] hello");
    EXPECT_EQ(tw.log->entries[2].text, "[Test Product][Member] hello");
}

TEST_F(CustomLoggerTest, EachLevelWritesTheSamePrefixAndAFalseShowWritesNothing) {
    auto* c = tw.world.CreateObject("S")->AddComponent<SpeakingBase>();
    using Two = void (*)(const fc::Component*, std::string_view);
    using Three = void (*)(const fc::Component*, std::string_view, bool);
    // Each level has two overloads, with and without the show flag; the typed pointers pick one of
    // each.
    struct Case {
        Two two;
        Three three;
        fc::LogLevel level;
    };
    const Case cases[] = {
        {&CustomLogger::Log, &CustomLogger::Log, fc::LogLevel::Info},
        {&CustomLogger::LogWarning, &CustomLogger::LogWarning, fc::LogLevel::Warning},
        {&CustomLogger::LogError, &CustomLogger::LogError, fc::LogLevel::Error},
    };
    for (const Case& k : cases) {
        tw.log->entries.clear();
        k.three(c, "hidden", false);
        k.three(c, "shown", true);
        k.two(c, "shown");
        // Three calls, two entries: the one with false leaves nothing, and leaving the flag out
        // acts like true.
        ASSERT_EQ(tw.log->entries.size(), 2u);
        for (auto& e : tw.log->entries) {
            EXPECT_EQ(e.text, "[Test Product][SpeakingBase] shown");
            EXPECT_EQ(e.level, k.level);
        }
    }
}

}  // namespace
