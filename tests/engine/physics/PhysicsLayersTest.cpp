/*
 * Checks how PhysicsLayers turns JSON into numbered layer names and pairs that do not meet. The
 * first test loads the project's settings and then a short document into the same object. The
 * second gives broken documents to fresh objects and reads the error through a log sink.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsLayers.h"

namespace fc {
namespace {

TEST(PhysicsLayers, TheProjectFileNamesLayersInOrderAndPairsThatNeverMeet) {
    PhysicsLayers layers;
    ASSERT_TRUE(layers.LoadFile(std::string(FC_SOURCE_DIR) + "/content/settings/physics.json"));
    for (const char* name : {"Default", "Ally", "Stranger", "Enemy", "Ground", "Obstacle"})
        EXPECT_GE(layers.NameToLayer(name), 0) << name;

    ASSERT_TRUE(layers.LoadText(R"({"layers": ["Default", "Ground", "Ally"],
                                    "ignoredPairs": [["Ally", "Ally"]]})",
                                "physics.json"));
    // The second load replaces the first table: numbers follow the array order, and Obstacle is no
    // longer known, which gives -1.
    EXPECT_EQ(layers.NameToLayer("Ally"), 2);
    EXPECT_EQ(layers.NameToLayer("Obstacle"), -1);
    EXPECT_EQ(layers.LayerToName(1), "Ground");
    // The unknown name adds no bit, so the mask is 2 | 4 = 6.
    EXPECT_EQ(layers.GetMask({"Ground", "Ally", "Nowhere"}), (1u << 1) | (1u << 2));
    EXPECT_FALSE(layers.Meet(2, 2));
    EXPECT_TRUE(layers.Meet(1, 2));
    EXPECT_TRUE(layers.Meet(2, 1));
}

TEST(PhysicsLayers, ABadFileIsAnErrorNamingTheFileAndPlaceAndKeepsTheTable) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {"{\"layers\": [", "document"},
        {"{\"names\": []}", "/layers"},
        {"{\"layers\": [\"Default\", 3]}", "/layers/1"},
        {"{\"layers\": [\"Default\", \"Ally\", \"Ally\"]}", "/layers/2"},
        {"{\"layers\": [\"Default\"], \"ignoredPairs\": [[\"Default\", \"Ghost\"]]}", "/ignoredPairs/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto log = std::make_shared<CaptureLogSink>();
        Log::Main().AddSink(log);
        PhysicsLayers layers;
        EXPECT_FALSE(layers.LoadText(c.text, "settings/physics.json"));
        // Taken out before the ASSERT below, which can leave the test early with the sink still
        // registered.
        Log::Main().RemoveSink(log);
        ASSERT_EQ(log->entries.size(), 1u);
        EXPECT_EQ(log->entries[0].level, LogLevel::Error);
        EXPECT_TRUE(log->Contains("settings/physics.json")) << log->entries[0].text;
        EXPECT_TRUE(log->Contains(c.place)) << log->entries[0].text;
        // A new object already has Obstacle at 5, and the failed load must leave that alone.
        EXPECT_EQ(layers.NameToLayer("Obstacle"), 5);
    }
}

}  // namespace
}  // namespace fc
