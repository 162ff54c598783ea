/*
 * Checks how a decal atlas is loaded from JSON files written at run time. The fixture points the
 * packaged data at a temporary folder, Write puts files there, and Resources::Load reads them by a
 * path without extension. One test follows a sound atlas to its shared material; the other feeds
 * broken text and compares the last console line with the expected cause.
 */
#include "eng/render/Decal.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

class DecalAtlasFileTest : public ::testing::Test {
protected:
    void Write(const std::string& path, const std::string& text)
    {
        const auto file = temp.Path() / (path + ".json");
        ASSERT_FALSE(CreateFolders(file.parent_path()).HasError());
        ASSERT_FALSE(WriteFileText(file, text).HasError());
    }

    // The folder has to be declared before the scope, whose initializer reads temp.Path();
    // destruction then runs the other way round.
    test_support::TempFolder temp;
    test_support::ScopedPackagedData packaged { temp.Path() };
};

TEST_F(DecalAtlasFileTest, AnAtlasFileReadsBackItsMaterialAndIsNamedByItsPath)
{
    Write("materials/decals/Ground", R"({ "shader": "Sprites/Default" })");
    Write("decals/Ground", R"({ "material": "materials/decals/Ground" })");
    auto atlas = Resources::Load<DecalAtlas>("decals/Ground");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name, "Ground");
    EXPECT_EQ(atlas->material, Resources::LoadMaterial("materials/decals/Ground"));
    EXPECT_EQ(Resources::Load<DecalAtlas>("decals/Ground"), atlas) << "one atlas, shared by its decals";
}

TEST_F(DecalAtlasFileTest, ABrokenAtlasIsRefusedWithItsCauseAndDrawsThePlaceholder)
{
    struct Case {
        const char* name;
        const char* text;
        const char* cause;
    };
    const Case cases[] = {
        { "Cut", R"({ "material": )", "a decal atlas is a JSON object" },
        { "Number", R"({ "material": 3 })", "\"material\" is not a material's resource path" },
        { "Extra", R"({ "material": "materials/X", "texture": "t" })", "a decal atlas has no member \"texture\"" },
        { "Empty", "{}", "it names no \"material\"" },
    };
    for (const Case& c : cases) {
        Write(std::string("decals/") + c.name, c.text);
        // A new capture per case keeps lines of earlier cases out of the check on the last line,
        // which for "Cut" must be "Broken resource 'decals/Cut': a decal atlas is a JSON object".
        ConsoleCapture console;
        auto atlas = Resources::Load<DecalAtlas>(std::string("decals/") + c.name);
        ASSERT_NE(atlas, nullptr) << c.name;
        EXPECT_EQ(atlas->name, "Missing") << c.name;
        ASSERT_NE(atlas->material, nullptr) << c.name << ": decals of a broken atlas show the placeholder";
        ASSERT_GE(console.Texts().size(), 1u) << c.name;
        EXPECT_EQ(console.Texts().back(), std::string("Broken resource 'decals/") + c.name + "': " + c.cause);
    }
}

} // namespace
} // namespace eng
