#include <gtest/gtest.h>

#include "engine/data/ContentFingerprint.h"
#include "engine/data/StateHash.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {
// Two runs' worlds built alike: a root with two children of the same name.
struct Built {
    test::TestWorld w;
    SceneObject* second = nullptr;
    Built() {
        Scene* s = w.world.CreateScene("Level");
        w.world.SetActiveScene(s);
        SceneObject* root = w.world.CreateObject("Player");
        w.world.CreateObject("Fruit", &root->GetTransform());
        second = w.world.CreateObject("Fruit", &root->GetTransform());
    }
};
}  // namespace

TEST(StateHash, AlikeStatesHashAlikeAndTheObjectThatDiffersIsTheOneWhoseHashDiffers) {
    Built a, b;
    StateHash ha = HashWorldState(a.w.world), hb = HashWorldState(b.w.world);
    ASSERT_EQ(ha.objects.size(), 3u);
    EXPECT_EQ(ha.objects[0].path, "Level:Player");
    EXPECT_EQ(ha.objects[2].path, "Level:Player/Fruit#2") << "a name shared with an earlier sibling is told apart";
    EXPECT_EQ(ha.total, hb.total);

    // A last-bit difference of a computation is not a different state; a millimetre is.
    b.second->GetTransform().SetLocalPosition({1e-6f, 0, 0});
    EXPECT_EQ(HashWorldState(b.w.world).total, ha.total);
    b.second->GetTransform().SetLocalPosition({0.002f, 0, 0});
    hb = HashWorldState(b.w.world);
    EXPECT_NE(hb.total, ha.total);
    EXPECT_EQ(hb.objects[0].hash, ha.objects[0].hash);
    EXPECT_EQ(hb.objects[1].hash, ha.objects[1].hash);
    EXPECT_NE(hb.objects[2].hash, ha.objects[2].hash);
    b.second->GetTransform().SetLocalPosition({});
    b.second->SetActive(false);
    EXPECT_NE(HashWorldState(b.w.world).objects[2].hash, ha.objects[2].hash);
}

TEST(ContentFingerprint, NamesTheFirstFileThatIsNotTheSame) {
    test::TempContent a;
    a.Write("scenes/Loader.json", "{}");
    a.Write("settings/Player.json", "{\"maxClamp\": 3.2}");
    ContentFingerprint before = FingerprintContent(a.path);
    EXPECT_EQ(before.files.size(), 2u);
    EXPECT_EQ(FingerprintContent(a.path).total, before.total);
    int count = 0;
    EXPECT_EQ(FirstContentDifference(before, FingerprintContent(a.path), &count), "");
    EXPECT_EQ(count, 0);
    a.Write("settings/Player.json", "{\"maxClamp\": 2.5}");
    a.Write("templates/New.json", "{}");
    ContentFingerprint after = FingerprintContent(a.path);
    EXPECT_NE(after.total, before.total);
    EXPECT_EQ(FirstContentDifference(before, after, &count), "settings/Player.json changed");
    EXPECT_EQ(count, 2);
    std::filesystem::remove(a.path / "scenes/Loader.json");
    EXPECT_EQ(FirstContentDifference(before, FingerprintContent(a.path), &count), "scenes/Loader.json is missing");
}
