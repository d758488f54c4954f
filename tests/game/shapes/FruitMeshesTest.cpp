// The fruit shapes: each kind is known by its name, stands on its origin at a fruit's size, faces
// outward everywhere (so nothing is culled away), and carries its own colours with a green part.
#include "game/shapes/FruitMeshes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fc::Color;
using fc::MeshData;
using fc::Vec3;

struct FruitCase {
    const char* name;
    bool (*bodyColour)(Color);  // the colour of most of the fruit
};

void PrintTo(const FruitCase& c, std::ostream* os) { *os << c.name; }

bool Red(Color c) { return c.r > 0.5f && c.g < 0.5f * c.r && c.b < 0.5f * c.r; }
bool OrangeColour(Color c) { return c.r > 0.7f && c.g > 0.25f && c.g < 0.8f * c.r && c.b < 0.3f; }
bool Golden(Color c) { return c.r > 0.4f && c.g > 0.25f && c.b < 0.6f * c.g; }
bool Green(Color c) { return c.g > c.r && c.g > c.b; }

class FruitShape : public ::testing::TestWithParam<FruitCase> {};

TEST_P(FruitShape, StandsOnItsOriginFacesOutwardAndWearsItsColours) {
    const MeshData* m = MeshData::Builtin(GetParam().name);
    ASSERT_NE(m, nullptr);
    ASSERT_FALSE(m->Empty());
    ASSERT_EQ(m->colors.size(), m->positions.size());
    ASSERT_EQ(m->normals.size(), m->positions.size());
    Vec3 lo, hi;
    m->Bounds(lo, hi);
    EXPECT_NEAR(lo.y, 0, 0.05);
    EXPECT_GT(hi.y, 0.55f);
    EXPECT_LT(hi.y, 1.3f);
    EXPECT_LT(hi.x - lo.x, 1.0f);
    EXPECT_LT(hi.z - lo.z, 1.0f);

    int inward = 0;
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        Vec3 a = m->positions[m->indices[i]], b = m->positions[m->indices[i + 1]], c = m->positions[m->indices[i + 2]];
        Vec3 n = m->normals[m->indices[i]] + m->normals[m->indices[i + 1]] + m->normals[m->indices[i + 2]];
        if (fc::Dot(fc::Cross(b - a, c - a), n) < 0) ++inward;
    }
    EXPECT_EQ(inward, 0);

    size_t body = 0, green = 0;
    for (Color c : m->colors) {
        body += GetParam().bodyColour(c);
        green += Green(c);
    }
    EXPECT_GT(body, m->colors.size() / 3) << "most of it in its own colour";
    EXPECT_GT(green, 0u) << "a leaf, a crown, sepals or a rind";
}

INSTANTIATE_TEST_SUITE_P(FruitMeshes, FruitShape,
                         ::testing::Values(FruitCase{"Apple", Red}, FruitCase{"Orange", OrangeColour},
                                           FruitCase{"Pineapple", Golden}, FruitCase{"Strawberry", Red},
                                           FruitCase{"Watermelon", Green}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FruitMeshes, EachKindIsOneSharedMesh) {
    EXPECT_EQ(MeshData::Builtin("Apple"), MeshData::Builtin("Apple"));
    EXPECT_NE(MeshData::Builtin("Apple"), MeshData::Builtin("Orange"));
    EXPECT_EQ(MeshData::Builtin("Banana"), nullptr);
    EXPECT_FALSE(MeshData::RegisterNamed("Apple", [] { return MeshData::Cube(); }));  // the first builder stays
    EXPECT_FALSE(MeshData::RegisterNamed("cube", [] { return MeshData::Sphere(); }) &&
                 MeshData::Builtin("cube")->VertexCount() == MeshData::Sphere().VertexCount());
}

}  // namespace
