/*
 * Runs the game's executable as a child process and judges it from outside, by its exit code, its
 * printed lines and the files it leaves. Tests that need only a set number of frames use
 * RunProgram, which hands back the finished run. Those that end the game by a signal use
 * BackgroundProgram, and first wait for a printed line that shows how far the game has come. Each
 * test makes its own temporary folders, so no settings or reports pass from one test to another.
 */
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "platform/CrashReport.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "foundation/core/BuildInfo.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using ::testing::HasSubstr;

struct UnusableFolderCase {
    std::string how; ///< How the folder is chosen.
    std::vector<std::string> arguments;
    // Entries of the form NAME=value, set for the child process.
    std::vector<std::string> environment;
};

// The folder asked for lies below a regular file, so it cannot be created whatever rights the user
// has. That makes this test hold for the superuser too, unlike one built on file permissions.
TEST(VeskoStartUp, AnUnusableDataFolderIsNamedWithTheReasonAndStopsTheGame)
{
    test_support::TempFolder root { "vesko-start" };
    const std::filesystem::path blocker = root.Path() / "blocker";
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // game starts.
    std::ofstream(blocker) << "a file, not a folder";
    const std::string folder = (blocker / "vesko").string();
    // All three ways must lead to the same path. For XDG_DATA_HOME the game adds "vesko" itself,
    // so that case passes only the blocker. It also sets VESKO_DATA_DIR to nothing, which must
    // count as not set, or a value from the test's own environment could decide instead.
    const std::vector<UnusableFolderCase> cases {
        { "--data-dir", { "--data-dir", folder, "--frames", "1" }, {} },
        { "VESKO_DATA_DIR", { "--frames", "1" }, { "VESKO_DATA_DIR=" + folder } },
        { "XDG_DATA_HOME", { "--frames", "1" }, { "VESKO_DATA_DIR=", "XDG_DATA_HOME=" + blocker.string() } },
    };
    for (const UnusableFolderCase& c : cases) {
        std::vector<std::string> command { VESKO_EXECUTABLE };
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        const test_support::ProgramRun run
            = test_support::RunProgram(command, root.Path() / "output.txt", c.environment);
        EXPECT_EQ(run.exit_code, 1) << c.how << "\n" << run.output;
        EXPECT_THAT(run.output, HasSubstr("the data folder '" + folder + "' cannot be used")) << c.how;
        EXPECT_THAT(run.output, HasSubstr(blocker.string())) << c.how;
    }
}

TEST(VeskoStartUp, ASettingsFileThatCannotBeReadIsNamedAtStartAndKeptAsItWas)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads a file of mode 000; the settings tests cover the refusal";
    test_support::TempFolder data { "vesko-unreadable-settings" };
    const std::filesystem::path file = data.Path() / "gamesettings.bin";
    const std::string held = "the bytes of a won game's settings";
    std::ofstream(file) << held;
    // Taking the file's rights away leaves its folder readable, so the game can still see that the
    // file exists, as the expected message says.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--data-dir", data.Path().string(), "--frames", "20" }, data.Path() / "output.txt", {});
    // The rights come back before the checks, since the last one reads the file from this process.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_THAT(run.output, HasSubstr("vesko: The settings file '" + file.string() + "' exists but cannot be read"));
    EXPECT_THAT(run.output, HasSubstr("Permission denied"));
    // The same bytes after the run show that the game did not write fresh settings over a file it
    // could not read.
    EXPECT_EQ(eng::ReadFileText(file).Value(), held);
}

TEST(VeskoStartUp, TheSettingsFilesVideoChoicesTakeEffectWhenTheWindowStarts)
{
    // The player chose 4x anti-aliasing and a cap of 30 frames a second; a fresh folder holds the defaults (2x, which
    // the software rasteriser draws as one sample, and 60).
    test_support::PersistentTempFolder chosen { "vesko-video-chosen" };
    {
        // Stands in for the game's own start, so that GameSettings writes the file in the chosen
        // folder just as the game will look for it. The block ends before the game runs.
        test_support::ScopedFoundationServices services { std::make_unique<korvun::game::VeskoFoundationServices>() };
        korvun::game::GameSettings settings("gamesettings.bin");
        // This value and the next are choices, not amounts: 2 is shown as 4 samples and 0 as a cap
        // of 30 frames, as the first case below expects.
        settings.video.antialiasing = 2;
        settings.video.fpsTarget = 0;
        ASSERT_FALSE(settings.Save().HasError());
        // Save can return before the file is written, and another process is about to read it.
        settings.fileStrategy->WaitForBackgroundWrite();
    }
    test_support::TempFolder fresh { "vesko-video-default" };
    struct Case {
        std::filesystem::path data;
        const char* shown;
    };
    // The second case names a folder that does not exist yet, so the game has to create it and
    // start from its defaults.
    const Case cases[] = {
        { chosen.Path(), "4 samples per pixel, at most 30 frames a second" },
        { fresh.Path() / "data", "1 samples per pixel, at most 60 frames a second" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const test_support::ProgramRun run = test_support::RunProgram(
            { VESKO_EXECUTABLE, "--demo", "--frames", "3", "--frame-stats", "--data-dir", c.data.string() },
            fresh.Path() / "out");
        EXPECT_EQ(run.exit_code, 0) << run.output;
        // The words before and the line end after pin the figures exactly: "14 samples" would not
        // pass for "4 samples".
        EXPECT_THAT(run.output, HasSubstr(std::string("pixels, ") + c.shown + "\n")) << run.output;
    }
}

// The figures depend on the machine, so only the form of the lines is checked, apart from the
// frame count.
TEST(VeskoStartUp, FrameStatsNameTheSetupAndTimeTheRun)
{
    test_support::TempFolder root { "vesko-start" };
    const test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--demo", "--frames", "3", "--frame-stats", "--data-dir", (root.Path() / "data").string() },
        root.Path() / "out");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_THAT(run.output,
        ::testing::ContainsRegex(
            "frame-stats: [0-9]+x[0-9]+ pixels, [0-9]+ samples per pixel, at most [0-9]+ frames a second\n"));
    // The 3 here is the number given to --frames above; the two must change together.
    EXPECT_THAT(run.output,
        ::testing::ContainsRegex(
            "frame-stats: all 3 frames: mean [0-9.]+ ms, median [0-9.]+ ms, slowest [0-9.]+ ms\n"));
}

TEST(VeskoStartUp, VersionNamesTheProjectVersionAndBuild)
{
    test_support::TempFolder root { "vesko-start" };
    const test_support::ProgramRun run
        = test_support::RunProgram({ VESKO_EXECUTABLE, "--version" }, root.Path() / "out");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // MatchesRegex compares the whole output, so one more printed line would fail the test.
    EXPECT_THAT(run.output, ::testing::MatchesRegex("vesko [0-9]+\\.[0-9]+\\.[0-9]+ \\(build [0-9]+\\)\n"));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("0.0.0-dev")));
}

// The same map name must load a different scene for each layout, which the printed scene name
// shows.
TEST(VeskoStartUp, AMapNamedOnTheCommandLineStartsItsGameInTheLayoutsOwnScene)
{
    struct Case {
        const char* layout;
        const char* scene;
    };
    for (const Case& c : { Case { "phone", "levels/Khost2d" }, Case { "desktop", "levels/Khost3d" } }) {
        SCOPED_TRACE(c.layout);
        test_support::TempFolder data { "vesko-map" };
        const std::filesystem::path picture = data.Path() / "khost.png";
        // 90 frames at a fixed 30 a second are three seconds of game time, however fast the
        // machine draws them.
        const test_support::ProgramRun run = test_support::RunProgram(
            { VESKO_EXECUTABLE, "--map", "khost", "--layout", c.layout, "--frames", "90", "--fixed-fps", "30",
                "--data-dir", data.Path().string(), "--screenshot", picture.string() },
            data.Path() / "output.txt", {});
        EXPECT_EQ(run.exit_code, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr(std::string("Loading scene: ") + c.scene));
        EXPECT_THAT(run.output, HasSubstr("Level and UI scene are at"));
        // Only the picture's existence is checked here, not what it shows.
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
    test_support::TempFolder data { "vesko-no-map" };
    const test_support::ProgramRun refused = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--map", "Atlantis", "--frames", "1", "--data-dir", data.Path().string() },
        data.Path() / "output.txt", {});
    // Arguments the game refuses end it with 2, whereas a data folder it cannot use ends it with
    // 1.
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_THAT(refused.output, HasSubstr("there is no official map \"Atlantis\"; the maps are FLOODPLAINS, KHOST"));
}

// The multiplayer map's backgrounds in the game's data are what the game draws of its desktop levels today: one
// drawn again lies on the packaged one, and the picture is only taken of a desktop map.
TEST(VeskoStartUp, AMapsMinimapBackgroundIsDrawnFromItsDesktopLevelAsThePackagedOne)
{
    test_support::TempFolder data { "vesko-minimap-background" };
    const std::filesystem::path pictures = data.Path() / "pictures";
    // 900 frames at a fixed 30 a second give the level 30 seconds of game time.
    const test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--map", "khost", "--layout", "desktop", "--fixed-fps", "30", "--frames", "900",
            "--data-dir", data.Path().string(), "--minimap-background", pictures.string() },
        data.Path() / "output.txt", {});
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The picture is not named after the map: khost's background is mountain_pass.png, both as
    // drawn and as packaged.
    const eng::IoValue<eng::PngImage> drawn = eng::ReadPng(pictures / "mountain_pass.png");
    ASSERT_FALSE(drawn.HasError()) << drawn.ErrorText();
    const eng::IoValue<eng::PngImage> packaged = eng::ReadPng(
        std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "PC" / "minimap_backgrounds" / "mountain_pass.png");
    ASSERT_FALSE(packaged.HasError()) << packaged.ErrorText();
    const eng::test::ScreenshotTolerance tolerance;
    // The tolerance is used twice: its channel difference decides which pixels count as different,
    // and Matches then judges the result. Both must come from the same object.
    const eng::test::ScreenshotDifference difference
        = eng::test::CompareScreenshots(drawn.Value(), packaged.Value(), tolerance.channel_difference);
    EXPECT_TRUE(difference.Matches(tolerance)) << difference.Describe() << "; run scripts/minimap-backgrounds";

    // Leaves out --layout, and the refusal shows that khost is then not taken as a desktop map.
    const test_support::ProgramRun phone
        = test_support::RunProgram({ VESKO_EXECUTABLE, "--map", "khost", "--minimap-background", pictures.string(),
                                       "--data-dir", data.Path().string() },
            data.Path() / "phone.txt", {});
    EXPECT_EQ(phone.exit_code, 2);
    EXPECT_THAT(phone.output, HasSubstr("--minimap-background takes the picture of a desktop map"));
}

TEST(VeskoStartUp, ThePhonesFirstStartSignsThePlayerInSilentlyAndOpensNoConnectionError)
{
    // A new player's first start on the shipped configuration, whatever account the test's own environment names.
    test_support::TempFolder data { "vesko-first-phone-start" };
    const test_support::ProgramRun run
        = test_support::RunProgram({ VESKO_EXECUTABLE, "--layout", "phone", "--frames", "60", "--fixed-fps", "30",
                                       "--data-dir", data.Path().string() },
            data.Path() / "output.txt", { "VESKO_GAMESERVICES_ACCOUNT=" });
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // This line has to be there for the two checks below to mean anything: a game that stopped
    // before signing in would not print the unwanted lines either.
    EXPECT_THAT(run.output, HasSubstr("OnAuthenticate(result=True,Social.localUser.authenticated=True"));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("Triggering interactive authentication")))
        << "the silent sign-in let the player in: nothing is asked of them";
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("Unable to authenticate local user")));
}

// Three places times two signals make six runs. No --frames is given, so the signal is what ends
// each of them.
TEST(VeskoStartUp, TheOperatingSystemsRequestToEndClosesTheGameWhereverThePlayerIs)
{
    struct Case {
        const char* where;
        std::vector<std::string> arguments;
        const char* shown; ///< A line of the output once the screen is built.
    };
    // At the desktop menus a window close asks the player first; the operating system's request may not wait.
    const std::vector<Case> cases {
        { "the desktop menus", { "--layout", "desktop", "--open", "records" }, "Reloading staff icon" },
        { "a desktop game", { "--layout", "desktop", "--map", "khost" }, "Level and UI scene are at" },
        { "a phone game", { "--layout", "phone", "--map", "khost" }, "Level and UI scene are at" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (int signal : { SIGTERM, SIGINT }) {
            // A new folder for each run, so the settings file found at the end was written by that
            // run and not by an earlier one.
            test_support::TempFolder data { "vesko-terminated" };
            // --frame-stats is needed for the test itself: the wait for frames 1-120 and the
            // closing figures both read its lines.
            std::vector<std::string> command { VESKO_EXECUTABLE, "--data-dir", data.Path().string(), "--frame-stats" };
            command.insert(command.end(), c.arguments.begin(), c.arguments.end());
            test_support::BackgroundProgram game(command, data.Path() / "output.txt");
            ASSERT_TRUE(game.started());
            ASSERT_TRUE(game.WaitForLine(c.shown, std::chrono::seconds(60))) << game.Output();
            // A screen built is up once frames have passed over it.
            ASSERT_TRUE(game.WaitForLine("frame-stats: frames 1-120", std::chrono::seconds(60))) << game.Output();
            kill(game.pid(), signal);
            // The default action of either signal would kill the process without an exit code. A 0
            // therefore means that the game caught the signal and left by its normal way out.
            EXPECT_EQ(game.Wait(std::chrono::seconds(30)), 0) << strsignal(signal) << "\n" << game.Output();
            // The frame loop ended as on the program's own request: the run's figures and the settings were written.
            EXPECT_THAT(game.Output(), ::testing::ContainsRegex("frame-stats: all [0-9]+ frames"));
            EXPECT_TRUE(std::filesystem::exists(data.Path() / "gamesettings.bin")) << strsignal(signal);
        }
    }
}

TEST(VeskoStartUp, AGameStoppedByAFatalFaultLeavesItsReportWithTheGamesKeysTheLogsTailAndTheBuild)
{
    test_support::TempFolder data { "vesko-crashed" };
    // The path comes from the same class that reads the report back, so the test does not spell
    // out the file's name.
    const std::filesystem::path report = platform::CrashReport::FileIn(data.Path());
    test_support::BackgroundProgram game(
        { VESKO_EXECUTABLE, "--data-dir", data.Path().string(), "--layout", "desktop", "--map", "khost" },
        data.Path() / "output.txt");
    ASSERT_TRUE(game.started());
    // Waits until the level is loaded, so that the report's keys describe a running game; the same
    // line marks a place in the log at the end.
    ASSERT_TRUE(game.WaitForLine("Loading completed. Removing LevelLoader scene.", std::chrono::seconds(60)))
        << game.Output();
    // Rules out that a report found later was there before the fault.
    EXPECT_FALSE(std::filesystem::exists(report)) << "no report while the game runs";
    // The fault a bad memory access raises, from outside: the game's own handler meets it as it would.
    kill(game.pid(), SIGSEGV);
    game.Wait(std::chrono::seconds(30));
    // Writing the report must not swallow the fault: whoever started the game still sees it end by
    // SIGSEGV.
    EXPECT_EQ(game.EndSignal(), SIGSEGV) << "the program still ends by the fault\n" << game.Output();

    const eng::IoValue<std::string> text = eng::ReadFileText(report);
    ASSERT_FALSE(text.HasError()) << text.ErrorText();
    const eng::IoValue<platform::CrashReport> read = platform::CrashReport::Read(text.Value());
    ASSERT_FALSE(read.HasError()) << read.ErrorText() << "\n" << text.Value();
    EXPECT_EQ(read.Value().fault, "SIGSEGV");
    // Compared with the build this test was compiled with, so the test and the game must be built
    // together.
    EXPECT_EQ(read.Value().build, korvun::engine::BuildInfo::Describe());
    const platform::CrashReport::Keys& keys = read.Value().keys;
    // Tells three cases apart: a key that is missing gives nullopt, a key held without a value
    // gives "(none)", and any other gives its value. A missing key thus fails even the comparison
    // with "(none)".
    const auto key = [&keys](const std::string& name) -> std::optional<std::string> {
        for (const auto& [held, value] : keys)
            if (held == name) return value.value_or("(none)");
        return std::nullopt;
    };
    EXPECT_EQ(key("level_ident"), "KHOST");
    EXPECT_EQ(key("has_load_context"), "False");
    // The key must be in the report even though a game started by --map has no value for it.
    EXPECT_EQ(key("official_scenario"), "(none)");
    // The tail is the last of what the game printed, up to where it stopped.
    const std::string printed = game.Output();
    // Must stop the test on failure, as back() below needs at least one line.
    ASSERT_FALSE(read.Value().log.empty());
    EXPECT_LE(read.Value().log.size(), platform::CrashReport::kLogLinesKept);
    // The line end is part of the search, so a line cut short in the report does not match.
    for (const std::string& line : read.Value().log)
        EXPECT_THAT(printed, HasSubstr(line + "\n"));
    // Compares places in the output: if the loading line starts at character 5000, the last line
    // kept must start after that. A log that stopped growing during loading would fail here.
    EXPECT_GT(printed.rfind(read.Value().log.back()), printed.find("Loading completed. Removing LevelLoader scene."));
}

} // namespace
