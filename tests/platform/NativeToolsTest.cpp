/*
 * Records what the desktop glue would launch instead of launching it, and compares its build,
 * version, safe area and language answers with fixed or build-supplied values. The launcher is
 * static state shared by the process, so the test that swaps it also resets it.
 */
#include "platform/NativeTools.h"

#include "foundation/core/BuildInfo.h"

#include "tests/platform/NativeToolsTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(NativeToolsTest, WebLinksGoToTheDesktopOpenerAndNothingElseDoes)
{
    std::vector<std::vector<std::string>> started;
    NativeToolsTestAccess::SetLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases {
        { "https://example.org/share?title=Vesko%20win", true },
        { "http://example.org/", true },
        { "file:///etc/passwd", false },
        { "--help", false },
        { "", false },
    };
    for (const Case& c : cases) {
        // Both shares append to the same list, so it is emptied for each case.
        started.clear();
        // The share returns -1 for opened and refused links alike; only the recorded launches tell
        // them apart.
        EXPECT_EQ(NativeTools::GenericShare("I won", c.url), -1);
        EXPECT_EQ(NativeTools::TwitterShare("I won", c.url), -1);
        if (c.opened) {
            EXPECT_EQ(
                started, (std::vector<std::vector<std::string>> { { "xdg-open", c.url }, { "xdg-open", c.url } }));
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
        }
    }
    // The recorder refers to the local list, so it must not outlive this test.
    NativeToolsTestAccess::SetLauncher({});
}

TEST(NativeToolsTest, BuildVersionAndSafeAreaComeFromTheBuildAndTheDesktop)
{
    EXPECT_EQ(NativeTools::GetBuild(), std::to_string(korvun::engine::BuildInfo::BuildNumber()));
    EXPECT_EQ(NativeTools::GetVersion(), korvun::engine::BuildInfo::Version());
    EXPECT_EQ(NativeTools::GetSafeArea(), (std::array<float, 4> { 0, 0, 0, 0 }));
    EXPECT_EQ(NativeTools::GetDesiredLanguages(), "NA");
}

} // namespace
} // namespace platform
