/*
 * Builds a ribbon mesh along a line of points and checks its size, its taper and that it faces the
 * eye.
 */
#include <gtest/gtest.h>

#include "render/LineRibbon.h"

using namespace fc;
using namespace fc::render;

TEST(LineRibbon, AStripThroughThePointsTaperingFromStartToEndWidthFacingTheEye) {
    MeshData m;
    BuildLineRibbon({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, 2, 0.5f, {0, 10, 5}, m);
    // Each of the three points gives two vertices, and each of the two stretches between them two
    // triangles.
    ASSERT_EQ(m.VertexCount(), 6u);
    EXPECT_EQ(m.TriangleCount(), 4u);
    EXPECT_NEAR(Distance(m.positions[0], m.positions[1]), 2, 1e-4);
    EXPECT_NEAR(Distance(m.positions[4], m.positions[5]), 0.5f, 1e-4);
    for (Vec3 p : m.positions) EXPECT_NEAR(p.y, 0, 1e-4);  // seen from above, the strip lies flat
    // A single point has no stretch to draw, and the strip left in m from before must be gone.
    BuildLineRibbon({{1, 1, 1}}, 1, 1, {}, m);
    EXPECT_TRUE(m.Empty());
}
