// A hole in the track reads as a hole: a lip just above the track round an opening, walls going
// down into the dark, and a draw order that lets the track show them through the opening.
#include "game/shapes/CourseMeshes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/MeshData.h"
#include "support/RunGame.h"

namespace {

int QueueOf(const std::string& material) {
    std::ifstream in(fc::test::SourcePath("content/materials/" + material + ".json"));
    nlohmann::json m = nlohmann::json::parse(in);
    return m.value("renderQueue", 2000);
}

}  // namespace

TEST(HoleMesh, HasALipAboveTheTrackAndDarkWallsGoingDownInsideItsFootprint) {
    const fc::MeshData* m = fc::MeshData::Builtin("Hole");
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->colors.size(), m->positions.size());
    fc::Vec3 lo, hi;
    m->Bounds(lo, hi);
    EXPECT_NEAR(lo.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.5f, 1e-4f);
    EXPECT_NEAR(lo.z, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.z, 0.5f, 1e-4f);
    EXPECT_GT(hi.y, 0.005f) << "the lip stands above the track";
    EXPECT_LT(hi.y, 0.05f) << "the lip is no step to trip over";
    EXPECT_LT(lo.y, -1.0f) << "the hole goes down";
    EXPECT_GT(lo.y, -2.0f) << "and stays inside the track's slab";
    // The deepest vertices are the darkest: the hole fades to black.
    for (size_t i = 0; i < m->positions.size(); ++i) {
        if (m->positions[i].y > lo.y + 1e-4f) continue;
        EXPECT_LT(m->colors[i].r + m->colors[i].g + m->colors[i].b, 0.15f) << "the bottom is dark";
    }
}

// The well is drawn first, then the opening's depth mask, then the track, which the mask keeps
// off the opening; in any other order the hole is a flat patch or shows nothing.
TEST(HoleMesh, TheWellIsDrawnBeforeTheOpeningsMaskAndTheMaskBeforeTheTrack) {
    EXPECT_LT(QueueOf("Hole"), QueueOf("Hole Opening"));
    EXPECT_LT(QueueOf("Hole Opening"), QueueOf("Ground"));
    EXPECT_LT(QueueOf("Hole Opening"), 2500) << "a mask in the transparent queues would come after the track";
}
