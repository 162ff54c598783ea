/*
 * Feeds argument lists to the vesko command line parser and compares the options and error text
 * that come back. Each list passes through one small helper into ParseVeskoOptions, whose result
 * carries the filled options beside an error string that is empty on success. Good input is
 * checked field by field, while refused input is checked by its exact message, so rewording a
 * message in the parser means changing the tables here. The last test reads the usage text instead
 * and needs no arguments.
 */
#include "VeskoOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Taking the vector by value lets a test write the arguments as a braced list. The vector is gone
// once this returns, but the views in it point at string literals, which live as long as the
// program.
VeskoOptionsParse Parse(std::vector<std::string_view> arguments)
{
    return ParseVeskoOptions(arguments);
}

TEST(VeskoOptionsTest, EachOptionSetsWhatItNames)
{
    // Both spellings are mixed on purpose in one list: "--width=800" carries its value after the
    // equals sign, "--height" takes the next argument, "600".
    const VeskoOptionsParse parsed = Parse(
        { "--layout", "desktop", "--width=800", "--height", "600", "--frames", "5", "--fixed-fps", "30", "--screenshot",
            "shot.png", "--data-dir=saves", "--open", "keys", "--demo", "--frame-stats", "--level", "Khost2d.json",
            "--debug-view=ConvoyRoads", "--map", "KHOST", "--version", "--debug", "--minimap-background", "pictures" });
    // An ASSERT, since the field checks below would only add noise if the parse had been refused.
    ASSERT_EQ(parsed.error, "");
    const VeskoOptions& options = parsed.options;
    EXPECT_EQ(options.layout, Layout::Desktop);
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.fixed_fps, 30);
    EXPECT_EQ(options.screenshot, std::filesystem::path("shot.png"));
    EXPECT_EQ(options.data_dir, "saves");
    EXPECT_EQ(options.open, OpenScreen::SettingsKeys);
    EXPECT_TRUE(options.demo);
    EXPECT_TRUE(options.frame_stats);
    EXPECT_EQ(options.level, std::filesystem::path("Khost2d.json"));
    EXPECT_EQ(options.debug_view, "ConvoyRoads");
    EXPECT_EQ(options.map, "KHOST");
    EXPECT_EQ(options.minimap_background, std::filesystem::path("pictures"));
    EXPECT_TRUE(options.show_version);
    // Help was not asked for in the list, so this shows that the other switches leave it off.
    EXPECT_FALSE(options.show_help);
    EXPECT_TRUE(options.debug);
}

TEST(VeskoOptionsTest, NothingGivenIsThePhoneTitleAndTheLastValueGivenCounts)
{
    const VeskoOptionsParse none = Parse({});
    ASSERT_EQ(none.error, "");
    EXPECT_EQ(none.options.layout, Layout::Phone);
    EXPECT_EQ(none.options.open, OpenScreen::None);
    EXPECT_FALSE(none.options.frames || none.options.width || none.options.level || none.options.data_dir);

    // Each option is repeated in the other spelling, so the later value has to win whichever way
    // it is written. The layout goes to desktop and back, which a parser keeping the first value
    // would fail.
    const VeskoOptionsParse twice
        = Parse({ "--open", "settings", "--layout=desktop", "--open=pause", "--layout", "phone" });
    ASSERT_EQ(twice.error, "");
    EXPECT_EQ(twice.options.open, OpenScreen::PauseMenu);
    EXPECT_EQ(twice.options.layout, Layout::Phone);
    EXPECT_EQ(Parse({ "--open", "settings" }).options.open, OpenScreen::Settings);
    EXPECT_TRUE(Parse({ "-h" }).options.show_help);
}

TEST(VeskoOptionsTest, TheDataFolderIsReadLikeEveryOtherOption)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> data_dir;
        std::string error;
    };
    // The last row begins with the letters of a known option, so it shows that names are matched
    // whole and not by prefix. An empty value after the equals sign is refused just like a missing
    // one.
    const Case cases[] = {
        { { "--data-dir", "/tmp/a" }, "/tmp/a", "" },
        { { "--data-dir=/tmp/b", "--layout", "phone" }, "/tmp/b", "" },
        { { "--data-dir", "/tmp/a", "--data-dir=/tmp/c" }, "/tmp/c", "" },
        // The value of the option before it, not a second option: the game's folder is the one it reports.
        { { "--screenshot", "--data-dir=/tmp/d" }, std::nullopt, "" },
        { { "--data-dir" }, std::nullopt, "--data-dir needs a value" },
        { { "--data-dir=" }, std::nullopt, "--data-dir needs a value" },
        { { "--data-directory=/x" }, std::nullopt, "unknown option \"--data-directory=/x\"" },
    };
    for (const Case& c : cases) {
        // The last argument labels a failing row; the check for an empty list is there because
        // back() on an empty vector is undefined.
        SCOPED_TRACE(c.arguments.empty() ? "" : std::string(c.arguments.back()));
        const VeskoOptionsParse parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.options.data_dir, c.data_dir);
    }
}

TEST(VeskoOptionsTest, RefusesBadValuesNamingTheOption)
{
    struct Case {
        std::vector<std::string_view> arguments;
        std::string error;
    };
    // Numbers are tried just outside their range: 0 where the least is 1, and 16385 where the most
    // is 16384.
    const Case cases[] = {
        { { "--fullscreen" }, "unknown option \"--fullscreen\"" },
        { { "--frames", "0" }, "\"0\" is not a number of frames (a whole number from 1 to 1000000000) for --frames" },
        { { "--fixed-fps", "0" }, "\"0\" is not a frame rate (a whole number from 1 to 1000) for --fixed-fps" },
        { { "--width", "16385" }, "\"16385\" is not a window width (a whole number from 1 to 16384) for --width" },
        { { "--height=tall" }, "\"tall\" is not a window height (a whole number from 1 to 16384) for --height" },
        { { "--layout", "tablet" }, "\"tablet\" is not a layout (phone or desktop) for --layout" },
        { { "--open", "map" }, "\"map\" is not a screen to open (settings, keys, pause, records or debug) for --open" },
        { { "--screenshot=" }, "--screenshot needs a value" },
        { { "--level" }, "--level needs a value" },
        { { "--demo=1" }, "--demo takes no value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(Parse(c.arguments).error, c.error);
    }
}

TEST(VeskoOptionsTest, TheUsageListsEveryOption)
{
    const std::string usage = VeskoUsage();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(usage.rfind("usage: vesko [options]\n", 0), 0u);
    // Each entry must start a line after two spaces and be followed by a space. That trailing
    // space keeps "--debug " from being satisfied by the "--debug-view NAME" line.
    for (std::string_view entry : { "--layout phone|desktop ", "--width W ", "--height H ", "--data-dir DIR ",
             "--frames N ", "--screenshot FILE ", "--open settings|keys|pause|records|debug ", "--demo ",
             "--frame-stats ", "--level FILE ", "--map NAME ", "--minimap-background FOLDER ", "--debug-view NAME ",
             "--debug ", "--version ", "--help, -h " })
        EXPECT_NE(usage.find(std::string("\n  ") + std::string(entry)), std::string::npos) << entry;
}

} // namespace
