/*
 * Checks that a reference turns empty when its object is destroyed and stays empty when a new
 * object may sit at the same address.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Object.h"

namespace {
struct Thing : fc::Object {};
}  // namespace

TEST(Ref, ReadsAsEmptyOnceItsTargetIsGoneEvenWhenTheSlotIsReused) {
    auto a = std::make_unique<Thing>();
    fc::Ref<Thing> ref(a.get());
    EXPECT_EQ(ref.Get(), a.get());
    a.reset();
    EXPECT_FALSE(ref);
    auto b = std::make_unique<Thing>();  // likely reuses the freed slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(fc::Ref<Thing>(b.get()).Get(), b.get());
}
