// Ramps: where they stand with their fall trigger and mask, and the endless texture scroll.
#include "game/course/Ramp.h"

#include <gtest/gtest.h>

#include "engine/data/FieldPicking.h"
#include "engine/render/MeshRenderer.h"
#include "game/course/CourseFixture.h"

namespace coursetest {
namespace {

using Level::Collectibles::Ramp;
using Utilities::Enums::Placement;

// The children's ids 2 and 3 are what fallTrigger and mask refer to. Leaving one out drops both
// the child and the reference.
Json RampObject(const char* placement, bool withFall = true, bool withMask = true) {
    Json ramp = {{"type", "Ramp"}, {"placement", placement}, {"textureDuration", 1}};
    Json children = Json::array();
    if (withFall) {
        ramp["fallTrigger"] = 2;
        children.push_back({{"id", 2}, {"name", "Fall"}, {"position", {1, 2, 3}}});
    }
    if (withMask) {
        ramp["mask"] = 3;
        children.push_back({{"id", 3}, {"name", "Mask"}, {"position", {1, 4, 5}}});
    }
    Json o = Obj("Ramp", {1, 0.5f, 10}, {{{"type", "MeshRenderer"}, {"mesh", "cube"}}, ramp}, children);
    o["id"] = 1;
    return o;
}

TEST_F(Course, RampsStandOnTheirSideWithTheFallTriggerAndMaskInsideIt) {
    struct Case {
        Placement placement;
        float ramp, fall, mask;
    };
    // Fall and mask are local to the ramp and lean back toward the middle of the course: with the
    // ramp at -8, a fall X of 4 lies at -4. Unset and Random are placed like Center.
    const Case cases[] = {{Placement::Left, -8, 4, 2},
                          {Placement::Right, 8, -4, -2},
                          {Placement::Center, 0, 0, 0},
                          {Placement::Unset, 0, 0, 0},
                          {Placement::Random, 0, 0, 0}};
    Load({RampObject("Left")});
    Ramp* ramp = Get<Ramp>("Ramp");
    // One ramp goes through the cases in turn, so a placement must replace the one before it:
    // Center after Right has to return to 0, not add to 8.
    for (const Case& c : cases) {
        ramp->SetPlacement(c.placement);
        EXPECT_TRUE(fc::NearlyEqual(Find("Ramp")->GetTransform().LocalPosition(), {c.ramp, 0.5f, 10}));
        EXPECT_TRUE(fc::NearlyEqual(Find("Ramp/Fall")->GetTransform().LocalPosition(), {c.fall, 2, 3}));
        EXPECT_TRUE(fc::NearlyEqual(Find("Ramp/Mask")->GetTransform().LocalPosition(), {c.mask, 4, 5}));
    }
}

TEST_F(Course, ARampWithoutAFallTriggerLeavesItsMaskWhereItIs) {
    Load({RampObject("Right", false, true)});
    Get<Ramp>("Ramp")->OnEditorValidate();
    EXPECT_NEAR(Find("Ramp")->GetTransform().LocalPosition().x, 8, 1e-5);
    // The mask keeps X 1, where a ramp on the right with both children would give it -2.
    EXPECT_TRUE(fc::NearlyEqual(Find("Ramp/Mask")->GetTransform().LocalPosition(), {1, 4, 5}));
}

TEST_F(Course, TheTextureScrollsPointThreePerDurationFreezesWhenDisabledAndGoesOnFromThere) {
    Load({RampObject("Left")});
    // Read as a probe reads it: the renderer's material fields.
    auto offset = [&] {
        auto material = fc::PickField(*Get<fc::MeshRenderer>("Ramp"), "material");
        EXPECT_TRUE(material.has_value());
        const auto& o = material ? (*material)["mainTextureOffset"] : fc::Json::array({0, 0});
        return fc::Vec2{o[0].get<float>(), o[1].get<float>()};
    };
    Seconds(2.5);
    EXPECT_NEAR(offset().y, 0.75, 1e-2);
    EXPECT_FLOAT_EQ(offset().x, 0);

    Get<Ramp>("Ramp")->SetEnabled(false);
    float frozen = offset().y;
    Seconds(1);
    EXPECT_FLOAT_EQ(offset().y, frozen);
    Get<Ramp>("Ramp")->SetEnabled(true);
    Seconds(1);
    EXPECT_NEAR(offset().y, frozen + 0.3, 1e-2);
}

}  // namespace
}  // namespace coursetest
