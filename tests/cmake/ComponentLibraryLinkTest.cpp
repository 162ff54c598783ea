#include "eng/core/ComponentType.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// This program links the physics library and calls none of its code: its collider types come only with the
// library's table, which the build keeps in every program that links the library, as a scene file naming one of
// them needs, however the library is linked.
TEST(ComponentLibraryLinkTest, ALibraryThatTheProgramCallsNothingFromStillNamesItsTypesToSceneFiles)
{
    for (const std::string_view name : { "eng.MeshCollider", "eng.BoxCollider2D" }) {
        SCOPED_TRACE(name);
        const eng::ComponentType* type = eng::ComponentTypes::Find(name);
        ASSERT_NE(type, nullptr) << name << " is not known to the program";
        EXPECT_EQ(type->name, name);
        EXPECT_NE(type->create, nullptr) << "a scene file can make one";
    }
}

} // namespace
