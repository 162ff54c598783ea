/*
 * Checks loading of post-processing profiles from JSON, both sound and broken, through
 * Resources::Load. Write places the text under "postprocessing" in a temporary folder that serves
 * as the packaged data for the fixture. A sound profile is queried for its ambient occlusion
 * effect; a broken one must come back as an object without settings and leave a single console
 * line naming path and cause.
 */
#include "eng/render/PostProcessing.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

class PostProcessProfileFileTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text)
    {
        ASSERT_FALSE(CreateFolders(temp.Path() / "postprocessing").HasError());
        ASSERT_FALSE(WriteFileText(temp.Path() / "postprocessing" / (name + ".json"), text).HasError());
    }

    test_support::TempFolder temp;
    test_support::ScopedPackagedData packaged { temp.Path() };
};

TEST_F(PostProcessProfileFileTest, AProfileFileReadsBackItsEffectsAndAnEffectLeftOutIsAbsent)
{
    // The two flags are given opposite values, so a reader that mixed up "active" and "enabled"
    // would fail below.
    Write(
        "Desktop", R"({ "ambientOcclusion": { "active": true, "enabled": false, "intensity": 0.3, "radius": 0.1 } })");
    Write("Plain", "{}");
    auto profile = Resources::Load<PostProcessProfile>("postprocessing/Desktop");
    ASSERT_NE(profile, nullptr);
    const AmbientOcclusion* occlusion = profile->TryGetSettings<AmbientOcclusion>();
    ASSERT_NE(occlusion, nullptr);
    EXPECT_TRUE(occlusion->active);
    EXPECT_FALSE(occlusion->enabled.value);
    EXPECT_FLOAT_EQ(occlusion->intensity, 0.3f);
    EXPECT_FLOAT_EQ(occlusion->radius, 0.1f);
    EXPECT_EQ(Resources::Load<PostProcessProfile>("postprocessing/Desktop"), profile) << "one profile, shared";
    EXPECT_EQ(Resources::Load<PostProcessProfile>("postprocessing/Plain")->TryGetSettings<AmbientOcclusion>(), nullptr);
}

TEST_F(PostProcessProfileFileTest, ABrokenProfileIsRefusedWithItsCauseAndLeavesAnEmptyProfile)
{
    struct Case {
        const char* name;
        const char* text;
        const char* cause;
    };
    // Wrong syntax, effect, type, range and setting are covered in turn; "Dark" has 4 where 0 to 1
    // is allowed, and "Flag" shows that 1 does not pass for true.
    const Case cases[] = {
        { "Cut", R"({ "ambientOcclusion": { )", "a post-processing profile is a JSON object" },
        { "Bloom", R"({ "bloom": {} })", "no post-processing effect 'bloom'" },
        { "Flag", R"({ "ambientOcclusion": { "active": 1 } })",
            "\"active\" of \"ambientOcclusion\" is not true or false" },
        { "Dark", R"({ "ambientOcclusion": { "intensity": 4 } })",
            "\"intensity\" of \"ambientOcclusion\" is not a number from 0 to 1" },
        { "Extra", R"({ "ambientOcclusion": { "colour": 1 } })", "\"ambientOcclusion\" has no setting \"colour\"" },
    };
    for (const Case& c : cases) {
        Write(c.name, c.text);
        ConsoleCapture console;
        auto profile = Resources::Load<PostProcessProfile>(std::string("postprocessing/") + c.name);
        ASSERT_NE(profile, nullptr) << c.name;
        // Also holds for "Dark" and "Flag", which name a known effect: it must not stay behind
        // half read.
        EXPECT_TRUE(profile->settings.empty()) << c.name;
        // Has to be fatal, since the next line indexes the first text.
        ASSERT_EQ(console.Texts().size(), 1u) << c.name;
        EXPECT_EQ(console.Texts()[0], std::string("Broken resource 'postprocessing/") + c.name + "': " + c.cause);
    }
}

} // namespace
} // namespace eng
