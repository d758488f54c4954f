#include <gtest/gtest.h>

#include "engine/base/MeshData.h"

using namespace fc;

// Every built-in shape is convex around the origin (the plane and quad are flat), so a front face
// that winds clockwise seen from outside has its cross product pointing away from the centre.
TEST(MeshData, BuiltinShapesWindClockwiseSeenFromOutsideAndHaveTheirSizes) {
    struct Case {
        const char* name;
        Vec3 size;
        Vec3 flatNormal;  // zero for solids
    };
    const Case cases[] = {
        {"cube", {1, 1, 1}, {}},     {"sphere", {1, 1, 1}, {}},         {"capsule", {1, 2, 1}, {}},
        {"cylinder", {1, 2, 1}, {}}, {"plane", {10, 0, 10}, {0, 1, 0}}, {"quad", {1, 1, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const MeshData* m = MeshData::Builtin(c.name);
        ASSERT_NE(m, nullptr) << c.name;
        Vec3 lo, hi;
        m->Bounds(lo, hi);
        EXPECT_TRUE(NearlyEqual(hi - lo, c.size, 1e-3f)) << c.name;
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        int wrong = 0;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]],
                 d = m->positions[m->indices[i + 2]];
            Vec3 n = Cross(b - a, d - a);
            if (n.SqrLength() < 1e-12f) continue;  // pole slivers
            Vec3 out = c.flatNormal == Vec3{} ? (a + b + d) / 3 : c.flatNormal;
            if (Dot(n, out) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
    EXPECT_EQ(MeshData::Builtin("teapot"), nullptr);
}
