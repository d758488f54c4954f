// The kitchen things beside the track are shapes of the game's own, drawn by name, each coloured
// in its vertices and standing on the counter.
#include "game/shapes/KitchenMeshes.h"

#include <gtest/gtest.h>

#include "engine/base/MeshData.h"

TEST(KitchenMeshes, EveryShapeIsThereByNameColouredAndStandsOnTheCounter) {
    for (const char* name : {"Jar", "Fruit Bowl", "Fruit Crate", "Plant", "Mug", "Rolling Pin", "Cutting Board"}) {
        const fc::MeshData* m = fc::MeshData::Builtin(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_GT(m->TriangleCount(), 20u) << name;
        EXPECT_EQ(m->colors.size(), m->positions.size()) << name;
        EXPECT_EQ(m->normals.size(), m->positions.size()) << name;
        for (uint32_t i : m->indices) ASSERT_LT(i, m->positions.size()) << name;
        fc::Vec3 lo, hi;
        m->Bounds(lo, hi);
        EXPECT_NEAR(lo.y, 0, 0.05f) << name << " floats or sinks";
        EXPECT_GT(hi.y, 0.2f) << name;
        EXPECT_LT(hi.x - lo.x, 3) << name;
    }
}
