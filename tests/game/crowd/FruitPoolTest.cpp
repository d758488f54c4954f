// A fruit the crowd lost comes back from its template's pool as a new copy: the same saved and
// run-time state as a copy made afresh, in step with it frame by frame, with new handles and no
// physics object built; one lost together with its scene is freed, not kept.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "engine/data/ContentDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/CharacterBodyMotion.h"
#include "game/characters/GameCharacter.h"
#include "support/TestWorld.h"

namespace {

using Characters::GameCharacter;

// Every field a probe could read, of every object and component of a tree, as text. References
// are named by what they lead to (handles are slots, not state).
class FieldText final : public fc::FieldVisitor {
public:
    std::ostringstream out;
    bool IsReading() const override { return false; }
    void Value(const char* n, bool& v) override { Put(n) << v; }
    void Value(const char* n, int& v) override { Put(n) << v; }
    void Value(const char* n, float& v) override { Put(n) << v; }
    void Value(const char* n, std::string& v) override { Put(n) << v; }
    void Value(const char* n, fc::Vec2& v) override { Put(n) << v.x << ',' << v.y; }
    void Value(const char* n, fc::Vec3& v) override { Put(n) << v.x << ',' << v.y << ',' << v.z; }
    void Value(const char* n, fc::Vec4& v) override { Put(n) << v.x << ',' << v.y << ',' << v.z << ',' << v.w; }
    void Value(const char* n, fc::Quat& v) override { Put(n) << v.x << ',' << v.y << ',' << v.z << ',' << v.w; }
    void Value(const char* n, fc::Color& v) override { Put(n) << v.r << ',' << v.g << ',' << v.b << ',' << v.a; }
    void EnumValue(const char* n, int& v, std::span<const fc::EnumEntry>) override { Put(n) << v; }
    void RefValue(const char* n, fc::Handle& h, fc::RefAdapter) override {
        fc::Object* o = fc::Object::Resolve(h);
        if (auto* so = dynamic_cast<fc::SceneObject*>(o))
            Put(n) << so->Name();
        else if (auto* c = dynamic_cast<fc::Component*>(o))
            Put(n) << c->GetSceneObject().Name() << '.' << c->TypeName();
        else
            Put(n) << (o ? "asset" : "none");
    }
    void ListValue(const char* n, fc::ListAccess& list) override {
        Put(n) << '[' << list.Size();
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
        out << ']';
    }
    void StructValue(const char* n, fc::StructAccess& s) override {
        Put(n) << '{';
        s.VisitFields(*this);
        out << '}';
    }
    std::ostream& Put(const char* n) {
        out << ' ' << (n ? n : "-") << '=';
        return out;
    }
};

void Describe(fc::SceneObject& o, FieldText& t, bool root) {
    t.out << "\n" << o.Name() << " active=" << o.ActiveInHierarchy();
    // The two copies stand side by side: the root's place is the one thing meant to differ.
    fc::Vec3 keep = o.GetTransform().LocalPosition();
    if (root) o.GetTransform().SetLocalPosition({0, keep.y, keep.z});
    // The body bobs and breathes from a phase taken from its handle's slot: a look, not state.
    const bool bob = o.GetComponent<Characters::CharacterBodyMotion>() != nullptr;
    if (!bob) o.Fields(t);
    for (auto& c : o.Components()) {
        if (bob && c.get() == &o.GetTransform()) continue;
        t.out << "\n  " << c->TypeName() << " enabled=" << c->Enabled() << " live=" << c->IsActiveAndEnabled()
              << " started=" << c->HasStarted();
        c->Fields(t);
        FieldText r;
        c->RuntimeFields(r);
        std::string text = r.out.str();
        if (std::strcmp(c->TypeName(), "CharacterBodyMotion") == 0) text = text.substr(0, text.find(" _phase="));
        t.out << " |" << text;
    }
    if (root) o.GetTransform().SetLocalPosition(keep);
    for (fc::Transform* child : o.GetTransform().Children()) Describe(child->GetSceneObject(), t, false);
}

std::string Describe(fc::SceneObject& o) {
    FieldText t;
    Describe(o, t, true);
    return t.out.str();
}

class FruitPool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fc::LayerMask::LoadProjectSettings(std::string(FC_SOURCE_DIR) + "/content"));
        db = std::make_unique<fc::ContentDatabase>(tw.world, std::string(FC_SOURCE_DIR) + "/content");
        tw.world.CreateScene("Level");
        fc::SceneObject* ground = tw.world.CreateObject("Ground");
        ground->SetLayer(fc::LayerMask::NameToLayer("Ground"));
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<fc::BoxCollider>()->SetSize({60, 1, 60});
        apple = db->LoadTemplate("templates/Apple.json");
        ASSERT_NE(apple, nullptr);
    }
    fc::ObjectPool& Pool() { return tw.world.PoolOf(*apple); }
    int64_t BulletObjectsBuilt() { return fc::PhysicsSystem::Of(tw.world).Simulation().CreationCount(); }

    fc::test::TestWorld tw;
    std::unique_ptr<fc::ContentDatabase> db;
    fc::SceneObject* apple = nullptr;
};

TEST_F(FruitPool, AFruitTakenAgainIsANewCopyFrameByFrame) {
    // A first life: it runs, jumps, is hit and dies.
    fc::SceneObject* first = Pool().Instantiate({10, 0, 0}, fc::Quat::Identity(), nullptr);
    ASSERT_NE(first, nullptr);
    fc::Ref<fc::SceneObject> firstLife(first);
    fc::Ref<GameCharacter> firstFruit(first->GetComponent<GameCharacter>());
    tw.Frames(20);
    firstFruit->StartRunning();
    firstFruit->JumpRigidbody();
    first->GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
    tw.Frames(10);
    firstFruit->Kill();
    tw.Frames(1);
    EXPECT_FALSE(firstLife) << "what referred to its last life reads it as gone";
    EXPECT_EQ(Pool().Waiting(), 1);

    // Taken again beside a copy made afresh, at the same moment.
    const int64_t built = BulletObjectsBuilt();
    fc::SceneObject* again = Pool().Instantiate({10, 0, 0}, fc::Quat::Identity(), nullptr);
    EXPECT_EQ(BulletObjectsBuilt(), built) << "its bodies were kept";
    fc::SceneObject* fresh = tw.world.Instantiate(*apple, {-10, 0, 0}, fc::Quat::Identity());
    ASSERT_EQ(again, first) << "the same object, made over";
    EXPECT_EQ(Pool().Waiting(), 0);
    EXPECT_EQ(Describe(*again), Describe(*fresh));
    for (int frame = 1; frame <= 40; ++frame) {
        tw.Frames(1);
        ASSERT_EQ(Describe(*again), Describe(*fresh)) << "frame " << frame;
        if (frame == 20) {
            again->GetComponent<GameCharacter>()->ActivateRigidbody();
            fresh->GetComponent<GameCharacter>()->ActivateRigidbody();
        }
    }
}

TEST_F(FruitPool, WarmCopiesAreMadeAheadAndOnlyALoneDeathComesBack) {
    fc::SceneObject* parent = tw.world.CreateObject("Fruits");
    ASSERT_NE(Pool().Warm(), nullptr);
    ASSERT_NE(Pool().Warm(), nullptr);
    EXPECT_EQ(Pool().Waiting(), 2);
    EXPECT_EQ(tw.world.FindObjectsOfType<GameCharacter>(true).size(), 0u) << "waiting copies are out of every scene";

    const int64_t built = BulletObjectsBuilt();
    fc::SceneObject* a = Pool().Instantiate({0, 0, 0}, fc::Quat::Identity(), &parent->GetTransform());
    fc::SceneObject* b = Pool().Instantiate({1, 0, 0}, fc::Quat::Identity(), &parent->GetTransform());
    EXPECT_EQ(BulletObjectsBuilt(), built);
    EXPECT_EQ(a->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_NE(a, b);
    EXPECT_EQ(tw.world.FindObjectsOfType<GameCharacter>().size(), 2u);
    tw.Frames(2);
    EXPECT_TRUE(a->GetComponent<GameCharacter>()->IsAlive());

    tw.world.Destroy(a);  // alone: back to the pool
    tw.Frames(1);
    EXPECT_EQ(Pool().Waiting(), 1);
    tw.world.Destroy(parent);  // with its parent: freed
    tw.Frames(1);
    EXPECT_EQ(Pool().Waiting(), 1);
    EXPECT_EQ(tw.world.FindObjectsOfType<GameCharacter>().size(), 0u);
}

}  // namespace
