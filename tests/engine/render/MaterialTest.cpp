/*
 * Checks how renderers share materials or get copies of their own, and how materials and meshes
 * are loaded and replaced. A renderer draws its shared material until GetMaterial or GetMaterials
 * is called, and from then on its own instance, until a new shared material is set. The tests tell
 * the two apart by comparing pointers, and by writing to one and reading the other. The content
 * test goes the long way, from JSON files through a scene load to the finished component.
 */
#include <gtest/gtest.h>

#include "engine/data/ContentDatabase.h"
#include "engine/render/MeshRenderer.h"
#include "support/TempContent.h"
#include "support/TestWorld.h"

using namespace fc;

namespace {

// Two renderers on one material. The green tint and the 0.2 fill differ from what unset properties
// read as, white and 0, so a true copy can be told from a blank material.
struct TwoRenderers : ::testing::Test {
    test::TestWorld t;
    Material shared{"Liquid"};
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    void SetUp() override {
        shared.SetColor("_Tint", Color::Green());
        shared.SetFloat("_FillAmount", 0.2f);
        a = t.world.CreateObject("A")->AddComponent<MeshRenderer>();
        b = t.world.CreateObject("B")->AddComponent<MeshRenderer>();
        a->SetSharedMaterial(&shared);
        b->SetSharedMaterial(&shared);
    }
};

TEST_F(TwoRenderers, WritingAnOwnInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    // Each setter below has a matching read of the shared material, so a property that was still
    // shared between the two would show up.
    Material* own = a->GetMaterial();
    own->SetColor(Color::Red());
    own->SetColor("_Tint", Color::Magenta());
    own->SetFloat("_FillAmount", 0.9f);
    own->SetMainTextureOffset({0, 0.3f});
    own->SetRenderQueue(3002);

    EXPECT_EQ(shared.GetColor(), Color::White());
    EXPECT_EQ(shared.GetColor("_Tint"), Color::Green());
    EXPECT_FLOAT_EQ(shared.GetFloat("_FillAmount"), 0.2f);
    EXPECT_EQ(shared.MainTextureOffset(), (Vec2{0, 0}));
    EXPECT_EQ(shared.RenderQueue(), Material::kDefaultQueue);
    EXPECT_EQ(b->DrawnMaterial(), &shared);
    EXPECT_EQ(a->DrawnMaterial(), own);

    // This instance is copied from the shared material and not from the other renderer's, so its
    // tint is green and not magenta.
    Material* otherOwn = b->GetMaterial();
    EXPECT_NE(otherOwn, own);
    EXPECT_EQ(otherOwn->GetColor("_Tint"), Color::Green());
    otherOwn->SetFloat("_FillAmount", 0.5f);
    EXPECT_FLOAT_EQ(own->GetFloat("_FillAmount"), 0.9f);
}

TEST_F(TwoRenderers, TheOwnInstanceIsMadeOnceFromTheSharedMaterialAsItWasThen) {
    Material* own = a->GetMaterial();
    EXPECT_EQ(own->Shader(), "Liquid");
    EXPECT_EQ(own->Origin(), &shared);
    // A change made after the copy must not reach it, and asking again must return the same
    // instance instead of a fresh copy, which would be cyan.
    shared.SetColor("_Tint", Color::Cyan());
    EXPECT_EQ(a->GetMaterial(), own);
    EXPECT_EQ(own->GetColor("_Tint"), Color::Green());
}

TEST_F(TwoRenderers, ANewSharedMaterialReplacesTheOwnInstance) {
    a->GetMaterial()->SetColor(Color::Red());
    Material other{"Unlit"};
    other.SetColor(Color::Blue());
    a->SetSharedMaterial(&other);
    // Check this before calling GetMaterial, which makes a new instance and so changes what is
    // drawn. That instance comes from the new material: blue and Unlit, with nothing left of the
    // red.
    EXPECT_EQ(a->DrawnMaterial(), &other);
    EXPECT_EQ(a->GetMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(a->GetMaterial()->Shader(), "Unlit");
}

TEST_F(TwoRenderers, EverySlotGetsItsOwnInstance) {
    Material second{"Lit"};
    a->SetSharedMaterials({&shared, &second});
    // The pointers lead to the instances themselves, so a write through them shows in what each
    // slot draws.
    for (Material* m : a->GetMaterials()) m->SetRenderQueue(2999);
    EXPECT_EQ(a->DrawnMaterial(0)->RenderQueue(), 2999);
    EXPECT_EQ(a->DrawnMaterial(1)->RenderQueue(), 2999);
    EXPECT_EQ(shared.RenderQueue(), Material::kDefaultQueue);
    EXPECT_EQ(second.RenderQueue(), Material::kDefaultQueue);
}

TEST(Renderer, WithoutAMaterialTheOwnInstanceIsPlainWhite) {
    test::TestWorld t;
    auto* r = t.world.CreateObject("R")->AddComponent<MeshRenderer>();
    // Ask this first: the GetMaterial call below creates the material that is drawn from then on.
    EXPECT_EQ(r->DrawnMaterial(), nullptr);
    Material* own = r->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetColor(), Color::White());
    EXPECT_EQ(r->DrawnMaterial(), own);
}

TEST(Renderer, AnOwnInstanceGoesWithItsRenderer) {
    test::TestWorld t;
    SceneObject* o = t.world.CreateObject("R");
    // A Ref can be tested after its target is gone, which a plain pointer cannot.
    Ref<Material> own = o->AddComponent<MeshRenderer>()->GetMaterial();
    t.world.Destroy(o);
    t.Frames(1);
    EXPECT_FALSE(own);
}

TEST(Material, UnsetPropertiesReadAsDefaults) {
    Material m;
    EXPECT_FALSE(m.HasFloat(MaterialPropertyId("_WobbleX")));
    EXPECT_FLOAT_EQ(m.GetFloat("_WobbleX"), 0);
    EXPECT_EQ(m.GetColor("_Tint"), Color::White());
    EXPECT_EQ(m.MainTexture(), "");
    // The default scale is 1 on both axes, unlike the other numbers, which default to 0.
    EXPECT_EQ(m.GetTextureScale(Material::MainTextureId()), (Vec2{1, 1}));
    // The id depends on the text of the name and not on where the string is stored.
    EXPECT_EQ(MaterialPropertyId("_Tint"), MaterialPropertyId(std::string("_Tint")));
    EXPECT_EQ(MaterialPropertyName(MaterialPropertyId("_Tint")), "_Tint");
}

TEST(Material, LoadsFromAContentFileReferencedByAMeshRenderer) {
    test::TempContent content;
    content.Write("materials/Juice.json", R"({"type": "Material", "shader": "Liquid", "renderQueue": 3002,
        "color": [1, 0, 0, 1], "mainTexture": "textures/juice.png", "mainTextureOffset": [0, 0.5],
        "colors": [{"name": "_Tint", "value": [0, 1, 0, 1]}],
        "floats": [{"name": "_FillAmount", "value": 0.75}],
        "textures": [{"name": "_Noise", "path": "textures/noise.png", "offset": [0.25, 0]}]})");
    content.Write("scenes/Bar.json", R"({"objects": [{"name": "Cup", "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "materials": ["materials/Juice.json"]}]}]})");
    test::TestWorld t;
    // The database is built on the world before the scene is loaded by its bare name, Bar, while
    // the material is given by its path inside the content folder.
    ContentDatabase db(t.world, content.path);
    t.world.LoadScene("Bar");
    t.Frames(1);

    SceneObject* cup = t.world.FindObject("Cup");
    ASSERT_NE(cup, nullptr);
    auto* r = cup->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mesh(), MeshData::Builtin("cylinder"));
    Material* m = r->SharedMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Path(), "materials/Juice.json");
    EXPECT_EQ(m->Shader(), "Liquid");
    EXPECT_EQ(m->RenderQueue(), 3002);
    EXPECT_EQ(m->GetColor(), Color::Red());
    EXPECT_EQ(m->GetColor("_Tint"), Color::Green());
    EXPECT_FLOAT_EQ(m->GetFloat("_FillAmount"), 0.75f);
    EXPECT_EQ(m->MainTexture(), "textures/juice.png");
    EXPECT_EQ(m->MainTextureOffset(), (Vec2{0, 0.5f}));
    EXPECT_EQ(m->GetTexture("_Noise"), "textures/noise.png");
    EXPECT_EQ(m->GetTextureOffset("_Noise"), (Vec2{0.25f, 0}));
    // The texture files were never written to the content folder, so loading a material keeps
    // their paths without complaining that they are missing.
    EXPECT_TRUE(t.log->entries.empty()) << t.log->entries.front().text;
}

TEST(MeshRenderer, AGeneratedMeshTakesThePlaceOfTheBuiltInOne) {
    test::TestWorld t;
    auto* r = t.world.CreateObject("Ground")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->Mesh(), nullptr);
    r->SetMeshName("plane");
    EXPECT_EQ(r->Mesh(), MeshData::Builtin("plane"));
    // Remembered because setting a mesh must raise the version, by which a user of the mesh can
    // tell that it changed.
    uint64_t before = r->MeshVersion();
    r->SetMesh(MeshData::Quad());
    EXPECT_GT(r->MeshVersion(), before);
    ASSERT_NE(r->Mesh(), nullptr);
    EXPECT_NE(r->Mesh(), MeshData::Builtin("plane"));
    // The quad passed in was a temporary, so the renderer's mesh is compared by content and not by
    // address.
    EXPECT_EQ(r->Mesh()->TriangleCount(), MeshData::Quad().TriangleCount());
    // The name "plane" was kept underneath the generated mesh, so clearing brings the built-in one
    // back without naming it again.
    r->ClearGeneratedMesh();
    EXPECT_EQ(r->Mesh(), MeshData::Builtin("plane"));
}

}  // namespace
