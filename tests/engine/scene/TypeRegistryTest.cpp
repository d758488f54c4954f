#include <gtest/gtest.h>

#include "engine/scene/TypeRegistry.h"

namespace fc {
namespace {

namespace course {
struct Gate : Component {
    FC_COMPONENT(Gate)
};
}  // namespace course
namespace finale {
struct Gate : Component {
    FC_COMPONENT(Gate)
};
}  // namespace finale

template <class T>
std::unique_ptr<Component> Make() {
    return std::make_unique<T>();
}

TEST(TypeRegistryDeathTest, ASecondTypeOfTheSameNameStopsStartUpNamingBoth) {
    ASSERT_TRUE(TypeRegistry::RegisterComponent("Gate", &Make<course::Gate>, typeid(course::Gate)));
    // The same type again (one registration per source file) is no conflict.
    EXPECT_TRUE(TypeRegistry::RegisterComponent("Gate", &Make<course::Gate>, typeid(course::Gate)));
    EXPECT_EXIT(TypeRegistry::RegisterComponent("Gate", &Make<finale::Gate>, typeid(finale::Gate)),
                ::testing::ExitedWithCode(1), "named 'Gate'.*course::Gate and .*finale::Gate");
    EXPECT_NE(dynamic_cast<course::Gate*>(TypeRegistry::CreateComponent("Gate").get()), nullptr);
}

}  // namespace
}  // namespace fc
