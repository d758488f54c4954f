#include <gtest/gtest.h>

#include "engine/scene/TypeRegistry.h"

namespace fc {
namespace {

// A name no real component uses: every module is linked into every test program.
namespace course {
struct Signpost : Component {
    FC_COMPONENT(Signpost)
};
}  // namespace course
namespace finale {
struct Signpost : Component {
    FC_COMPONENT(Signpost)
};
}  // namespace finale

template <class T>
std::unique_ptr<Component> Make() {
    return std::make_unique<T>();
}

TEST(TypeRegistryDeathTest, ASecondTypeOfTheSameNameStopsStartUpNamingBoth) {
    ASSERT_TRUE(TypeRegistry::RegisterComponent("Signpost", &Make<course::Signpost>, typeid(course::Signpost)));
    // The same type again (one registration per source file) is no conflict.
    EXPECT_TRUE(TypeRegistry::RegisterComponent("Signpost", &Make<course::Signpost>, typeid(course::Signpost)));
    EXPECT_EXIT(TypeRegistry::RegisterComponent("Signpost", &Make<finale::Signpost>, typeid(finale::Signpost)),
                ::testing::ExitedWithCode(1), "named 'Signpost'.*course::Signpost and .*finale::Signpost");
    EXPECT_NE(dynamic_cast<course::Signpost*>(TypeRegistry::CreateComponent("Signpost").get()), nullptr);
}

}  // namespace
}  // namespace fc
