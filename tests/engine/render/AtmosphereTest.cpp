/*
 * Checks which Atmosphere a world uses as components are added, given a priority and switched off
 * with their object, and that the default light direction has length 1.
 */
#include <gtest/gtest.h>

#include "engine/render/Atmosphere.h"
#include "support/TestWorld.h"

using namespace fc;

TEST(Atmosphere, AnEnvironmentsOwnLookWinsOverTheSharedOneAndASwitchedOffOneCountsForNothing) {
    test::TestWorld t;
    EXPECT_EQ(Atmosphere::Find(t.world), nullptr);
    auto* shared = t.world.CreateObject("Shared")->AddComponent<Atmosphere>();
    EXPECT_EQ(Atmosphere::Find(t.world), shared);
    SceneObject* env = t.world.CreateObject("Environment");
    auto* own = env->AddComponent<Atmosphere>();
    own->SetPriority(1);
    EXPECT_EQ(Atmosphere::Find(t.world), own);
    // No frame runs before the next check, so Find must notice the change at once.
    env->SetActive(false);
    EXPECT_EQ(Atmosphere::Find(t.world), shared);
    EXPECT_NEAR(shared->LightDirection().Length(), 1, 1e-5f);
    EXPECT_LT(shared->LightDirection().y, 0) << "the default sun shines down";
}
