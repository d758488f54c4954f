/*
 * Follows pooled copies through their life: made inactive from a template, handed out active, and
 * taken back when their object is deactivated. The fixture builds a pool of three under a holder
 * object, and the tests then take copies, switch them off, move them or destroy them, and look at
 * what the pool offers next. Going back needs no call to the pool, since deactivating the object
 * is enough. The world needs its object copier before a pool is created, because the copies are
 * made at creation. The last test covers the interface pool, whose position arrives a frame later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/data/ObjectTreeCopier.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/EntityPool.h"
#include "support/TestWorld.h"

namespace {

using Quarn::Core::Helper::ObjectPooling::EntityPool;
using Quarn::Core::Helper::ObjectPooling::PoolableComponent;

class Spark : public PoolableComponent {
    FC_COMPONENT(Spark)
public:
    int disables = 0;
    // Passes the call on to the base class, so that overriding it here does not cut the pooling
    // base off from the disable.
    void OnDisable() override {
        ++disables;
        PoolableComponent::OnDisable();
    }
};
FC_REGISTER_COMPONENT(Spark);

// Lets the world copy objects through the engine's tree copier. The world is handed a plain
// pointer to it, so it must stay alive while copies are being made.
struct TreeCopier : fc::ObjectCopier {
    fc::SceneObject* Copy(const fc::SceneObject& o, fc::Scene& s, fc::Transform* p) override {
        return copier.Copy(o, s, p);
    }
    fc::ObjectTreeCopier copier;
};

class EntityPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw.world.SetObjectCopier(&copier);
        holder = tw.world.CreateObject("Effects");
        templ = tw.world.CreateObject("Spark")->AddComponent<Spark>();
        // Placed off the origin on purpose: a copy found at zero then shows that the template's
        // position was not carried over.
        templ->GetTransform().SetPosition({4, 5, 6});
        pool = EntityPool<Spark>::CreateInstance(*templ, 3, &holder->GetTransform());
    }
    fc::Transform& PoolTransform() { return pool->PoolObject()->GetTransform(); }

    fc::test::TestWorld tw;
    TreeCopier copier;
    fc::SceneObject* holder = nullptr;
    Spark* templ = nullptr;
    // Declared last, so it is destroyed first, while the world that holds its objects still
    // exists.
    std::unique_ptr<EntityPool<Spark>> pool;
};

TEST_F(EntityPoolTest, CopiesWaitInactiveUnderTheNamedPoolObjectAtTheOrigin) {
    EXPECT_EQ(pool->PoolObject()->Name(), "PoolOfSpark (Spark)");
    EXPECT_EQ(PoolTransform().Parent(), &holder->GetTransform());
    ASSERT_EQ(PoolTransform().ChildCount(), 3);
    for (fc::Transform* child : PoolTransform().Children()) {
        EXPECT_FALSE(child->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(fc::NearlyEqual(child->Position(), fc::Vec3::Zero()));
    }
    EXPECT_TRUE(templ->GetSceneObject().ActiveSelf());  // the template itself is left alone
}

TEST_F(EntityPoolTest, CopiesAreDistinctAndComeBackInTheOrderTheyWereDeactivated) {
    Spark* a = pool->GetObject();
    Spark* b = pool->GetObject();
    Spark* c = pool->GetObject();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ((std::set<Spark*>{a, b, c}).size(), 3u);
    EXPECT_TRUE(a->GetSceneObject().ActiveSelf() && b->GetSceneObject().ActiveSelf());
    EXPECT_NE(a, templ);
    // Taken as a, b, c but switched off as c, a, b. The pool must follow the second order, first
    // in and first out.
    c->GetSceneObject().SetActive(false);
    a->GetSceneObject().SetActive(false);
    b->GetSceneObject().SetActive(false);
    EXPECT_EQ(pool->GetObject(), c);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_EQ(pool->GetObject(), b);
}

TEST_F(EntityPoolTest, AnEmptyPoolGivesNothingAndWarnsRatherThanACopyInUse) {
    // Takes all three copies, so the next request finds none waiting. Clearing the log afterwards
    // leaves just the warning of that request to be counted.
    std::vector<Spark*> taken{pool->GetObject(), pool->GetObject(), pool->GetObject()};
    tw.log->entries.clear();
    EXPECT_EQ(pool->GetObject(), nullptr);
    ASSERT_EQ(tw.log->entries.size(), 1u);
    EXPECT_EQ(tw.log->entries[0].level, fc::LogLevel::Warning);
    EXPECT_NE(tw.log->entries[0].text.find("[EntityPool] PoolOfSpark (Spark)"), std::string::npos);
    // Switching off only the component leaves its object in use: it is not offered again.
    taken[0]->SetEnabled(false);
    EXPECT_EQ(pool->GetObject(), nullptr);
    for (Spark* s : taken) EXPECT_TRUE(s->GetSceneObject().ActiveSelf());
}

TEST_F(EntityPoolTest, ACopyMovedElsewhereIsBackUnderThePoolOnceDeactivatedEvenThroughItsParent) {
    auto* crowd = tw.world.CreateObject("Crowd");
    Spark* s = pool->GetObject();
    s->GetTransform().SetParent(&crowd->GetTransform(), false);
    // One unit from a parent that moves to x = 10 puts the copy at x = 11, and it must still be
    // there after it goes back under the pool.
    s->GetTransform().SetLocalPosition({1, 0, 0});
    crowd->GetTransform().SetPosition({10, 0, 0});
    crowd->SetActive(false);  // the copy goes dark with its new parent
    EXPECT_EQ(s->GetTransform().Parent(), &PoolTransform());
    EXPECT_TRUE(fc::NearlyEqual(s->GetTransform().Position(), {11, 0, 0}));  // world placement kept
    // The two copies not yet used were waiting before s came back, so they go out first.
    Spark* a = pool->GetObject();
    Spark* b = pool->GetObject();
    EXPECT_EQ(pool->GetObject(), s);  // at the back of the line
    EXPECT_TRUE(a && b);
}

TEST_F(EntityPoolTest, ADestroyedCopyIsNeverHandedOutAgain) {
    Spark* s = pool->GetObject();
    tw.world.Destroy(&s->GetSceneObject());
    // The frame lets the destruction take effect. One of three copies is gone, so two requests
    // succeed and the third gives null.
    tw.Frames(1);
    EXPECT_NE(pool->GetObject(), nullptr);
    EXPECT_NE(pool->GetObject(), nullptr);
    EXPECT_EQ(pool->GetObject(), nullptr);
    // The pool going with its scene leaves nothing that calls back into it.
    tw.world.Destroy(pool->PoolObject());
    tw.Frames(1);
    EXPECT_EQ(pool->GetObject(), nullptr);
    // Destroys the pool after its scene object has already gone, which its destructor has to cope
    // with.
    pool.reset();
}

// Makes its interface pool during a frame, as a panel would.
class CoinPanel : public fc::Component {
    FC_COMPONENT(CoinPanel)
public:
    Spark* item = nullptr;
    std::unique_ptr<EntityPool<Spark>> pool;
    // Runs inside the world's frame, so the pool's delayed positioning is tested from there. The
    // item is dereferenced here and must be set before the first frame.
    void OnFirstFrame() override {
        pool = EntityPool<Spark>::CreateUIInstance(*item, 2, {100, 50, 0}, &GetTransform());
    }
};
FC_REGISTER_COMPONENT(CoinPanel);

TEST(EntityPoolUi, AnInterfacePoolReachesItsPositionOneFrameLate) {
    fc::test::TestWorld tw;
    TreeCopier copier;
    tw.world.SetObjectCopier(&copier);
    auto* panel = tw.world.CreateObject("Canvas")->AddComponent<CoinPanel>();
    panel->item = tw.world.CreateObject("Coin")->AddComponent<Spark>();
    tw.Frames(1);
    ASSERT_TRUE(panel->pool);
    // The first frame has created the pool but not yet moved it, so it is still at zero; the
    // second frame brings it to its position.
    fc::SceneObject* po = panel->pool->PoolObject();
    EXPECT_NE(po->GetComponent<fc::UiRect>(), nullptr);
    EXPECT_TRUE(fc::NearlyEqual(po->GetTransform().Position(), fc::Vec3::Zero()));  // not at once
    tw.Frames(1);
    EXPECT_TRUE(fc::NearlyEqual(po->GetTransform().Position(), {100, 50, 0}));
    EXPECT_EQ(panel->pool->AvailableCount(), 2);
}

}  // namespace
