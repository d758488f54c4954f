// The finale's templates come up whole: every reference inside them resolves in the copy, so the
// blender, the cup and the scale start without a warning.
#include <gtest/gtest.h>

#include "FinaleFixture.h"
#include "engine/data/ContentDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Text3D.h"
#include "game/finale/Blender.h"
#include "game/finale/Cup.h"
#include "game/finale/WeighingScale.h"
#include "support/RunGame.h"

namespace {

TEST(FinaleTemplates, TheBlenderCupAndScaleStartWithEveryPartInPlace) {
    fc::test::TestWorld tw;
    // The objects are built in the test's own world from the content folder in the source tree, so
    // a broken reference in a template there shows up here.
    fc::ContentDatabase db(tw.world, fc::test::SourcePath("content"));
    fc::SceneObject* camera = tw.world.CreateObject("Main Camera");
    // A tagged main camera has to exist before the scale starts. Without one the scale logs "Main
    // Camera Not Found", and the warning check below would fail.
    camera->SetTag(fc::Camera::kMainTag);
    camera->AddComponent<fc::Camera>();
    for (const char* path : {"templates/Blender.json", "templates/Cup.json", "templates/Weighing Scale.json"}) {
        SCOPED_TRACE(path);
        fc::SceneObject* prototype = db.LoadTemplate(path);
        // These are fatal checks because the next line dereferences the prototype.
        ASSERT_NE(prototype, nullptr);
        ASSERT_NE(tw.world.Instantiate(*prototype), nullptr);
    }
    // A few frames let the copies start, which is when missing parts would be logged, before the
    // log is read.
    tw.Frames(3);
    for (const auto& e : tw.log->entries) EXPECT_NE(e.level, fc::LogLevel::Warning) << e.text;
    for (const auto& e : tw.log->entries) EXPECT_NE(e.level, fc::LogLevel::Error) << e.text;

    Finale::Blender* blender = Finale::Blender::Instance();
    ASSERT_NE(blender, nullptr);
    EXPECT_TRUE(blender->IsOn());
    EXPECT_NE(blender->GetLiquid(), nullptr);
    EXPECT_NE(blender->Particles(), nullptr);
    EXPECT_FALSE(blender->Stream()->Enabled());
    auto* cup = tw.world.FindObjectOfType<Finale::Cup>();
    ASSERT_NE(cup, nullptr);
    EXPECT_NE(cup->GetLiquid(), nullptr);
    EXPECT_NE(cup->Particles(), nullptr);
    auto* scale = tw.world.FindObjectOfType<Finale::WeighingScale>();
    ASSERT_NE(scale, nullptr);
    ASSERT_NE(scale->Settings(), nullptr);
    scale->DebugInteract();
    // With the default half-second wait and one-second count the weighing ends at 1.5 s, so 1.6 s
    // is just past it. DebugInteract uses the scale's own debug weight, so no crowd is needed.
    tw.Seconds(1.6);
    EXPECT_EQ(scale->GetComponentInChildren<fc::Text3D>()->Text(), "20kg");
}

}  // namespace
