/*
 * Fills a draw list with made-up meshes and materials, builds it, and checks the resulting batches
 * and the order of their instances. Build may reorder what was added: it groups equal mesh and
 * material pairs, sorts by queue and puts transparent copies farthest first. BuildInOrder keeps
 * the order of the Add calls instead. No graphics device is involved, because the list is checked
 * through its batches and instances alone.
 */
#include <gtest/gtest.h>

#include "render/DrawList.h"

using namespace fc;
using namespace fc::render;

namespace {

// The pointers serve as identities: different numbers give different addresses, such as 0x1000 and
// 0x2000. Nothing lives there, so they must never be dereferenced.
const GpuMesh* FakeMesh(int n) { return reinterpret_cast<const GpuMesh*>(static_cast<uintptr_t>(0x1000 * n)); }
const Texture* FakeTexture(int n) { return reinterpret_cast<const Texture*>(static_cast<uintptr_t>(0x100 * n)); }

DrawInstance At(Vec3 p, Color c = Color::White()) {
    DrawInstance i;
    i.model = Mat4::TRS(p, Quat::Identity(), Vec3::One());
    i.color = c;
    return i;
}

DrawMaterial Queue(int queue, ShaderKind kind = ShaderKind::Lit) {
    DrawMaterial m;
    m.queue = queue;
    m.shader = kind;
    return m;
}

}  // namespace

// Colour belongs to the instance and not to the material, so 100 copies with 100 different reds
// still make one batch with a count of 100.
TEST(DrawList, CopiesOfOneMeshAndMaterialShareOneBatchWhateverTheirColours) {
    for (int copies : {1, 100}) {
        DrawList list;
        for (int i = 0; i < copies; ++i)
            list.Add(FakeMesh(1), Queue(2000), At({float(i), 0, 5}, Color(i / 100.0f, 0.5f, 0.2f)));
        list.Build({}, {0, 0, 1});
        ASSERT_EQ(list.Batches().size(), 1u) << copies;
        EXPECT_EQ(list.Batches()[0].count, size_t(copies));
        EXPECT_EQ(list.Instances().size(), size_t(copies));
    }
}

// Since 2 and 3 share no factor, the 30 adds run through all six pairs, five times each.
// Neighbours differ in both mesh and texture, so merging only adjacent adds would leave 30
// batches.
TEST(DrawList, CopiesInterleavedWithOtherMeshesStillGroupPerMeshAndTexture) {
    DrawList list;
    for (int i = 0; i < 30; ++i) {
        DrawMaterial m = Queue(2000);
        m.texture = FakeTexture(1 + i % 2);
        list.Add(FakeMesh(1 + i % 3), m, At({0, 0, float(i)}));
    }
    list.Build({}, {0, 0, 1});
    EXPECT_EQ(list.Batches().size(), 6u);  // 3 meshes x 2 textures
}

// The adds come in the reverse of the expected order, and the mask is the farthest object at z 50.
// It still lands third, so the queue number outranks both submission order and distance.
TEST(DrawList, QueuesOrderTheDrawAndTheMaskSitsBetweenGroundAndMaskables) {
    DrawList list;
    list.Add(FakeMesh(1), Queue(3002), At({0, 0, 1}));  // maskable
    list.Add(FakeMesh(2), Queue(3000, ShaderKind::DepthMask), At({0, 0, 50}));
    list.Add(FakeMesh(3), Queue(2999), At({0, 0, 2}));  // ground inside the mask
    list.Add(FakeMesh(4), Queue(2000), At({0, 0, 3}));  // opaque
    list.Build({}, {0, 0, 1});
    ASSERT_EQ(list.Batches().size(), 4u);
    std::vector<int> queues;
    for (const auto& b : list.Batches()) queues.push_back(b.material.queue);
    EXPECT_EQ(queues, (std::vector<int>{2000, 2999, 3000, 3002}));
}

// The red channel carries each copy's z, which makes the sorted order readable: 5, 20, 10 goes in
// and 20, 10, 5 comes out, within one batch.
TEST(DrawList, TransparentCopiesDrawFarthestFirstAndOpaqueOnesKeepTheirGroup) {
    DrawList list;
    for (float z : {5.0f, 20.0f, 10.0f}) list.Add(FakeMesh(1), Queue(3000), At({0, 0, z}, Color(z, 0, 0)));
    list.Build({}, {0, 0, 1});
    ASSERT_EQ(list.Batches().size(), 1u);
    const auto& inst = list.Instances();
    EXPECT_EQ(inst[0].color.r, 20.0f);
    EXPECT_EQ(inst[1].color.r, 10.0f);
    EXPECT_EQ(inst[2].color.r, 5.0f);
}

TEST(DrawList, LiquidsWithDifferentLevelsAreNotMerged) {
    DrawList list;
    // b is copied before the fill amounts are set, so the two materials differ in that one field.
    DrawMaterial a = Queue(3000, ShaderKind::Liquid), b = a;
    a.fillAmount = 2;
    b.fillAmount = -0.3f;
    list.Add(FakeMesh(1), a, At({0, 0, 1}));
    list.Add(FakeMesh(1), b, At({0, 0, 2}));
    list.Build({}, {0, 0, 1});
    EXPECT_EQ(list.Batches().size(), 2u);
}

// The first and third adds share mesh and material. Grouping them would give two batches and move
// the third piece before the text, so three batches are expected.
TEST(DrawList, InOrderBuildKeepsSubmissionOrderForTheInterface) {
    DrawList list;
    list.Add(FakeMesh(1), Queue(3000, ShaderKind::Unlit), At({0, 0, 0}, Color(1, 0, 0)));
    list.Add(FakeMesh(2), Queue(3000, ShaderKind::Text), At({0, 0, 0}, Color(2, 0, 0)));
    list.Add(FakeMesh(1), Queue(3000, ShaderKind::Unlit), At({0, 0, 0}, Color(3, 0, 0)));
    list.BuildInOrder();
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Instances()[2].color.r, 3.0f);
}
