/*
 * Checks the static Screen calls against the virtual display of a headless backend. The first
 * three tests each create a Harness before touching Screen, which then reads from and writes to
 * that harness's backend, so a change made on one side shows on the other. The last test creates
 * none and gets fixed answers instead.
 */
#include "eng/core/Screen.h"
#include "eng/core/Console.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(ScreenTest, FollowsTheHeadlessScreenAndResizesIt)
{
    test::Harness harness;
    harness.GetBackend().SetScreenSize(540, 960);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SafeArea(), (Rect { 0, 0, 540, 960 })) << "no insets on the desktop";
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);

    // The width now exceeds the height, which turns the orientation to landscape; the 60 in the
    // resolution is not passed in here but still comes back.
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(harness.GetBackend().GetRender().ScreenWidth(), 1280) << "the cameras draw for the new size";
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution { 1280, 720, 60 }));
    EXPECT_TRUE(Screen::FullScreen());
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Landscape);
    Screen::SetFullScreen(false);
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_EQ(Screen::Width(), 1280);

    // A zero width refuses the whole request: the width stays 1280 and one message is written, so
    // the capture has to exist before the call.
    ConsoleCapture console;
    Screen::SetResolution(0, 720, false);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(console.Texts().size(), 1u);

    harness.GetBackend().GetVirtualScreen().SetModes({ { 800, 600, 60 }, { 1280, 720, 60 } });
    EXPECT_EQ(Screen::Resolutions().size(), 2u);
}

TEST(ScreenTest, SleepTimeoutKeepsTheDisplayAwakeOnlyWhenAskedNeverToSleep)
{
    test::Harness harness;
    VirtualScreen& display = harness.GetBackend().GetVirtualScreen();
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kSystemSetting);
    Screen::SetSleepTimeout(Screen::kNeverSleep);
    EXPECT_FALSE(display.SleepAllowed());
    EXPECT_EQ(Screen::SleepTimeout(), Screen::kNeverSleep);
    Screen::SetSleepTimeout(Screen::kSystemSetting);
    EXPECT_TRUE(display.SleepAllowed());
}

TEST(ScreenTest, OnlyWebAndMailLinksAreHandedToTheOpener)
{
    test::Harness harness;
    ConsoleCapture console;
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        { "https://vesko.example/news", true },
        { "http://vesko.example", true },
        { "mailto:support@vesko.example?subject=Scenario", true },
        { "HTTPS://vesko.example", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "/usr/bin/xterm", false },
        { "https://", false },
        { "https://vesko.example/a b", false },
        { "", false },
    };
    // Accepted links are collected in call order and spelled as given, so the comparison also
    // shows that a refused link did not reach the opener and that the upper-case scheme was passed
    // on unchanged.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(Screen::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(harness.GetBackend().GetVirtualScreen().OpenedUrls(), expected);
}

TEST(ScreenTest, WithoutAnEngineItAnswersAPortraitScreenAndChangesNothing)
{
    EXPECT_EQ(Screen::CurrentResolution(), (Resolution { 540, 960, 60 }));
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_FALSE(Screen::OpenURL("https://vesko.example"));
}

} // namespace
} // namespace eng
