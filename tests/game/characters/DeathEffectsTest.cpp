// A dying fruit bursts in its colour half a unit above itself and leaves a paint splash on the
// ground below it, which grows in, stays, and fades; a fruit that merely vanishes leaves nothing.
#include "game/characters/CharacterExploder.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ExploderEffect.h"
#include "game/characters/PaintSplatter.h"
#include "game/core/EffectPool.h"
#include "game/crowd/CrowdFixture.h"

namespace crowdtest {
namespace {

using Characters::ExploderEffect;
using Characters::PaintSplatter;

const fc::Color kJuice{0.9f, 0.2f, 0.1f, 1};  // the fixture's fruits' colour

// Adds a burst and a splash template to the crowd level and points the player's settings at them.
// The templates are files, so a test that wants other values writes them before StartLevel.
class DeathEffects : public CrowdLevel {
protected:
    void SetUp() override {
        CrowdLevel::SetUp();
        WriteSplash(Json::object(), 1.0f);
        // The system does not play on enabling, so a playing burst proves that the effect started
        // it. With half a second of duration and of particle lifetime it is spent within a second.
        content.Write("templates/Burst.json", Json{{"objects",
                                                    {{{"name", "Burst"},
                                                      {"components",
                                                       {{{"type", "ParticleSystem"},
                                                         {"playOnEnable", false},
                                                         {"looping", false},
                                                         {"duration", 0.5},
                                                         {"startLifetime", 0.5},
                                                         {"burstCount", 10}},
                                                        {{"type", "ExploderEffect"}},
                                                        {{"type", "BurstCleanup"}}}}}}}}
                                                  .dump());
    }
    // Extends the base settings instead of replacing them. The ray range of 1.5 decides which
    // deaths reach the ground: a fruit at height 0.3 does, one at 3 does not.
    Json PlayerSettingsJson() const override {
        Json s = CrowdLevel::PlayerSettingsJson();
        s["particleTemplate"] = "templates/Burst.json";
        s["splatterTemplate"] = "templates/Splash.json";
        s["groundRaycastRange"] = 1.5;
        return s;
    }
    // Writing again replaces the earlier file, which is how the parameterised test swaps the
    // default splash for its own.
    void WriteSplash(const Json& fields, float scale) {
        Json splatter = {{"type", "PaintSplatter"}, {"variations", {"textures/a.png", "textures/b.png"}}};
        // Copied over the defaults key by key, so a case can add a setting or replace one.
        for (auto& [k, v] : fields.items()) splatter[k] = v;
        content.Write("templates/Splash.json",
                      Json{{"objects",
                            {{{"name", "Splash"},
                              {"scale", {scale, scale, scale}},
                              {"components", {{{"type", "MeshRenderer"}, {"mesh", "quad"}}, splatter}}}}}}
                          .dump());
    }
    // Finds active objects and leaves out copies resting in a pool; AllBursts and AllSplashes
    // count those as well.
    std::vector<ExploderEffect*> Bursts() const { return tw.world.FindObjectsOfType<ExploderEffect>(); }
    std::vector<PaintSplatter*> Splashes() const { return tw.world.FindObjectsOfType<PaintSplatter>(); }
    // The crowd's fruit, moved to `at` under the player.
    GameCharacter* FruitAt(fc::Vec3 at) {
        // Takes the first fruit of the group, so the group must not be empty. The position is in
        // world space.
        GameCharacter* f = Group()->Fruits()[0].Get();
        f->GetTransform().SetPosition(at);
        return f;
    }
};

TEST_F(DeathEffects, AFruitKilledOnTheGroundBurstsAboveItAndSplashesTheGroundBelowIt) {
    StartLevel();
    FruitAt({1, 0.3f, 7})->Kill();
    // No frame has run since Kill, so the effects are made during the call itself.
    ASSERT_EQ(Bursts().size(), 1u);
    ExploderEffect* burst = Bursts()[0];
    // Half a unit above the fruit: 0.3 + 0.5 = 0.8.
    EXPECT_TRUE(fc::NearlyEqual(burst->GetTransform().Position(), {1, 0.8f, 7}));
    auto* particles = burst->GetComponent<fc::ParticleSystem>();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(particles->GetRenderer()->GetMaterial()->GetColor(), kJuice);

    ASSERT_EQ(Splashes().size(), 1u);
    PaintSplatter* splash = Splashes()[0];
    // The splash takes x and z from the fruit but its height from the ground, raised by 0.01 so
    // that it does not lie in the same plane.
    EXPECT_TRUE(fc::NearlyEqual(splash->GetTransform().Position(), {1, 0.01f, 7}, 1e-3f));  // ray precision
    EXPECT_TRUE(splash->GetComponent<fc::MeshRenderer>()->Enabled());
    const fc::Color c = splash->GetMaterial()->GetColor();
    // Alpha is left out because a splash picks its own opacity; the colour alone comes from the
    // fruit.
    EXPECT_EQ((fc::Vec3{c.r, c.g, c.b}), (fc::Vec3{kJuice.r, kJuice.g, kJuice.b}));
    tw.Frames(1);  // both outlive the fruit
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_EQ(Splashes().size(), 1u);
    tw.Seconds(6);  // the spent burst takes itself away; the faded splash stays
    EXPECT_TRUE(Bursts().empty());
    EXPECT_EQ(Splashes().size(), 1u);
}

TEST_F(DeathEffects, NoGroundWithinReachMeansABurstAndNoSplash) {
    StartLevel();
    // At height 3 the ground is beyond the ray's 1.5. The burst needs no ground and appears all
    // the same.
    FruitAt({1, 3, 7})->Kill();
    EXPECT_EQ(Bursts().size(), 1u);
    EXPECT_TRUE(Splashes().empty());
}

TEST_F(DeathEffects, AFruitThatVanishesOrComesBackToLifeLeavesNothing) {
    StartLevel();
    Start();
    Group()->ModifyGroup(MathOperation::Add, 2, FruitType::Orange);
    // Taking fruits away by a subtraction is not a death, so it must leave no effects. Starting
    // from one fruit, 1 + 2 - 1 leaves two for the steps below.
    Group()->ModifyGroup(MathOperation::Subtract, 1, FruitType::Orange);
    GameCharacter* f = Group()->Fruits()[0].Get();
    // It is already alive, and being set alive must not be mistaken for a change that calls for a
    // burst.
    f->SetAlive(true);
    // Destroys the object directly, without going through Kill or a change to dead.
    tw.world.Destroy(&f->GetSceneObject());
    // Gives the destruction time to finish and the group time to drop the fruit, so that index 0
    // below is the other, living one.
    tw.Frames(2);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(Splashes().empty());
    Group()->Fruits()[0]->SetAlive(false);  // dies without being destroyed: it still bursts
    EXPECT_EQ(Bursts().size(), 1u);
}

// Follows one splash along its life with running totals: grown at 0.3 s, unchanged at 2.9 s,
// invisible at 4.1 s.
TEST_F(DeathEffects, ASplashGrowsInStaysAndFadesOutByFourSeconds) {
    StartLevel();
    FruitAt({0, 0.2f, 7})->Kill();
    PaintSplatter* splash = Splashes()[0];
    // Read before a frame has run: the growth begins from nothing, not from the template's scale.
    EXPECT_EQ(splash->GetTransform().LocalScale(), fc::Vec3::Zero());
    // Kept for later, since the opacity is picked per splash and the test can know just its range.
    const float alpha = splash->GetMaterial()->GetColor().a;
    EXPECT_GE(alpha, 0.35f);
    EXPECT_LE(alpha, 1.0f);
    EXPECT_TRUE(splash->GetMaterial()->MainTexture() == "textures/a.png" ||
                splash->GetMaterial()->MainTexture() == "textures/b.png");
    tw.Seconds(0.3);
    const float s = splash->GetTransform().LocalScale().x;
    // The template's scale of 1 plus an extra of up to 2 gives the range from 1 to 3.
    EXPECT_GE(s, 1.0f);
    EXPECT_LE(s, 3.0f);
    tw.Seconds(2.6);
    // Equal to the first reading, so the fade has not begun after 2.9 s.
    EXPECT_FLOAT_EQ(splash->GetMaterial()->GetColor().a, alpha);
    tw.Seconds(1.2);
    EXPECT_FLOAT_EQ(splash->GetMaterial()->GetColor().a, 0);
    // Without a pool a faded splash stays in the scene, invisible, and is not destroyed.
    EXPECT_FALSE(splash->GetSceneObject().IsDestroyPending());
}

// The settings laid over the default splash, the scale of its template, and the bounds that size
// and opacity must keep.
struct SplashCase {
    const char* name;
    Json fields;
    float templateScale;
    float minScale, maxScale, minAlpha, maxAlpha;
};

void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.name; }

class SplashSettings : public DeathEffects, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SplashSettings, SizeAndOpacityStayWithinTheirRanges) {
    const SplashCase& c = GetParam();
    // SetUp has already written the default splash; this replaces it before the level starts.
    WriteSplash(c.fields, c.templateScale);
    StartLevel();
    Start();
    Group()->ModifyGroup(MathOperation::Add, 5, FruitType::Apple);
    // Loops over a copy of the list, because a death may take the fruit out of the group while the
    // loop is running.
    for (const auto& f : std::vector<fc::Ref<GameCharacter>>(Group()->Fruits())) f->Kill();
    // Late enough for the growth to be over and too early for the fade, so both size and alpha can
    // be read at their full values.
    tw.Seconds(0.4);
    // The group's first fruit and the five added ones leave one splash apiece.
    ASSERT_EQ(Splashes().size(), 6u);
    for (PaintSplatter* s : Splashes()) {
        EXPECT_GE(s->GetTransform().LocalScale().x, c.minScale - 1e-4f);
        EXPECT_LE(s->GetTransform().LocalScale().x, c.maxScale + 1e-4f);
        EXPECT_GE(s->GetMaterial()->GetColor().a, c.minAlpha);
        EXPECT_LE(s->GetMaterial()->GetColor().a, c.maxAlpha);
    }
}

// The half scale row shows that the extra size is added, not multiplied: 0.5 + 2 gives an upper
// bound of 2.5, where scaling the whole range would give 1.5.
INSTANTIATE_TEST_SUITE_P(PaintSplatter, SplashSettings,
                         ::testing::Values(SplashCase{"FullyOpaque", {{"minMaxAlpha", {1, 1}}}, 1, 1, 3, 1, 1},
                                           SplashCase{"NoExtraScale", {{"maxScale", 0}}, 1, 1, 1, 0.35f, 1},
                                           SplashCase{"HalfScaleTemplate", Json::object(), 0.5f, 0.5f, 2.5f, 0.35f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The level's pools lend the bursts and splashes: deaths make no new objects, and each effect
// goes back once spent (the burst when its particles are gone, the splash once faded).
class PooledDeathEffects : public DeathEffects {
protected:
    // The pools in the core scene, as the game has them.
    void StartPooled(int size) {
        auto pool = [&](const char* name, const char* path) {
            return Json{{"name", name}, {"components", {{{"type", "EffectPool"}, {"template", path}, {"size", size}}}}};
        };
        Json pools = {{"name", "Effect Pools"},
                      {"children", Json::array({pool("Bursts", "templates/Burst.json"),
                                                pool("Splashes", "templates/Splash.json")})}};
        // Reads the core scene the fixture prepared, appends the pools and writes it back, so the
        // scene's other objects stay. This has to come before StartLevel, which loads it.
        Json core = Json::parse(content.Read("scenes/Core.json"));
        core["objects"].push_back(pools);
        content.Write("scenes/Core.json", core.dump());
        StartLevel();
        // The pools live in the core scene, so these pointers stay good when the level scene is
        // unloaded.
        bursts = tw.world.FindObject("Core:Effect Pools/Bursts")
                     ->GetComponent<Quarn::Core::Helper::ObjectPooling::EffectPool>();
        splashes = tw.world.FindObject("Core:Effect Pools/Splashes")
                       ->GetComponent<Quarn::Core::Helper::ObjectPooling::EffectPool>();
    }
    // Dies where it stands and is made alive again, so the same fruit can die once more.
    void Die(fc::Vec3 at) {
        GameCharacter* f = FruitAt(at);
        // Going from alive to dead sets off the effects. Kill would also mark the fruit for
        // destruction, and it could not die again.
        f->SetAlive(false);
        f->SetAlive(true);
    }
    size_t AllBursts() const { return tw.world.FindObjectsOfType<ExploderEffect>(true).size(); }
    size_t AllSplashes() const { return tw.world.FindObjectsOfType<PaintSplatter>(true).size(); }

    // Null until StartPooled has run; the world owns the pools.
    Quarn::Core::Helper::ObjectPooling::EffectPool* bursts = nullptr;
    Quarn::Core::Helper::ObjectPooling::EffectPool* splashes = nullptr;
};

TEST_F(PooledDeathEffects, DeathsBorrowTheirBurstAndSplashAndGiveThemBackOnceSpent) {
    StartPooled(2);
    // Both copies are there before the first death, inactive and ready to lend.
    ASSERT_EQ(AllBursts(), 2u);
    ASSERT_EQ(AllSplashes(), 2u);
    Die({1, 0.3f, 7});
    EXPECT_EQ(bursts->Available(), 1);
    EXPECT_EQ(splashes->Available(), 1);
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_TRUE(fc::NearlyEqual(Bursts()[0]->GetTransform().Position(), {1, 0.8f, 7}));
    ASSERT_EQ(Splashes().size(), 1u);
    EXPECT_NEAR(Splashes()[0]->GetTransform().Position().y, 0.01f, 1e-3);
    EXPECT_TRUE(Splashes()[0]->GetComponent<fc::MeshRenderer>()->Enabled());

    tw.Seconds(1.0);  // the burst's particles are gone; the splash still shows
    // The burst goes home on its own, independent of the splash that was lent at the same moment.
    EXPECT_EQ(bursts->Available(), 2);
    EXPECT_EQ(splashes->Available(), 1);
    tw.Seconds(3.5);  // faded
    // After 4.5 s the splash is past its fade. Unlike an unpooled one, which stays in the scene,
    // it is returned.
    EXPECT_EQ(splashes->Available(), 2);

    // The next deaths reuse the same copies, the splash fully shown again.
    Die({-1, 0.3f, 9});
    // Still two in total, so the second death took a returned copy instead of making a new one.
    EXPECT_EQ(AllBursts(), 2u);
    EXPECT_EQ(AllSplashes(), 2u);
    ASSERT_EQ(Splashes().size(), 1u);
    // The last use ended at alpha 0. A reused splash must pick its opacity afresh, which is at
    // least 0.35 by default.
    EXPECT_GT(Splashes()[0]->GetMaterial()->GetColor().a, 0.3f);
    EXPECT_TRUE(fc::NearlyEqual(Bursts()[0]->GetTransform().Position(), {-1, 0.8f, 9}));
}

TEST_F(PooledDeathEffects, MoreDeathsAtOnceThanCopiesShowOnlyWhatThePoolHolds) {
    StartPooled(2);
    Die({1, 0.3f, 7});
    Die({2, 0.3f, 7});
    Die({3, 0.3f, 7});  // nothing left to lend: no third burst, and the first two stay put
    EXPECT_EQ(AllBursts(), 2u);
    ASSERT_EQ(Bursts().size(), 2u);
    std::vector<float> xs{Bursts()[0]->GetTransform().Position().x, Bursts()[1]->GetTransform().Position().x};
    // The order in which objects are found is not part of the test, so the positions are sorted
    // first.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 2}));
    // An empty pool is a normal state in a busy moment and must not fill the log with warnings.
    for (const auto& e : tw.log->entries) EXPECT_NE(e.level, fc::LogLevel::Warning) << e.text;
}

TEST_F(PooledDeathEffects, WhatALevelStillShowsGoesBackWhenTheLevelIsUnloaded) {
    StartPooled(2);
    Die({1, 0.3f, 7});
    // Confirms that a splash is out on loan; otherwise the counts after unloading would prove
    // nothing.
    ASSERT_EQ(splashes->Available(), 1);
    tw.world.UnloadScene("Level");
    // Two frames are far too short for either effect to be spent, so the unloading itself must
    // have sent them back.
    tw.Frames(2);
    EXPECT_EQ(bursts->Available(), 2);
    EXPECT_EQ(splashes->Available(), 2);
    EXPECT_TRUE(Splashes().empty());
}

}  // namespace
}  // namespace crowdtest
