/*
 * Keeps copied and generated art honest by comparing files byte for byte. Two tests hold the
 * fixture world's token and handle files against the packaged ones under data. The others rerun
 * the Python drawing scripts into a temporary folder and hold each drawn file against the
 * committed one, so an edited script fails here until its output is committed too. Files are read
 * through Bytes, and paths start from SourceRoot, so the tests need the source tree and
 * /usr/bin/python3 at run time.
 */
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

fs::path SourceRoot()
{
    return fs::path(VESKO_SOURCE_DIR);
}

/// The file's bytes; a file that cannot be read differs from every other.
std::vector<uint8_t> Bytes(const fs::path& file)
{
    eng::IoValue<std::vector<uint8_t>> read = eng::ReadFileBytes(file);
    return read.HasError() ? std::vector<uint8_t> { 0xde, 0xad } : read.Value();
}

TEST(MapTokenContent, TheFixtureWorldsTokenTemplatesAreThePackagedOnes)
{
    const fs::path fixtures = SourceRoot() / "tests" / "fixtures" / "world" / "prefabs" / "tokens";
    const fs::path packaged = SourceRoot() / "data" / "prefabs" / "tokens";
    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtures)) {
        const fs::path twin = packaged / entry.path().filename();
        if (!fs::exists(twin)) continue; // fixture-only templates such as the bare marker
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(Bytes(entry.path()), Bytes(twin));
        ++compared;
    }
    // Twins are skipped when absent, so a renamed folder of templates could leave nothing to
    // compare; this floor makes that fail.
    EXPECT_GE(compared, 7);
}

TEST(MapTokenContent, TheFixtureWorldsHandleTemplatesAndPicturesAreThePackagedOnes)
{
    for (const char* folder : { "PC/prefabs/handles", "sprites/handles" }) {
        SCOPED_TRACE(folder);
        const fs::path fixtures = SourceRoot() / "tests" / "fixtures" / "world" / folder;
        const fs::path packaged = SourceRoot() / "data" / folder;
        for (const fs::directory_entry& entry : fs::directory_iterator(packaged)) {
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(Bytes(entry.path()), Bytes(fixtures / entry.path().filename()));
        }
    }
}

/// Every file the script draws into a fresh folder, against the committed one; answers how many it drew.
int CompareWithWhatTheScriptDraws(const char* script)
{
    test_support::TempFolder folder;
    // The script draws into a subfolder so that output.txt, written beside it, is not counted as a
    // drawn file.
    const fs::path out = folder.Path() / "data";
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (SourceRoot() / "tools" / "sprites" / script).string(), out.string() },
        folder.Path() / "output.txt");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    int compared = 0;
    // Iterating a missing folder would throw. Answering 0 instead lets the callers' counts fail,
    // next to the script's own output printed above.
    if (!fs::exists(out)) return compared;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(Bytes(entry.path()), Bytes(SourceRoot() / "data" / relative)) << "run the script and commit";
        ++compared;
    }
    return compared;
}

TEST(MapTokenContent, TheStandingPiecesSpritesAreWhatTheirScriptDraws)
{
    // The exact count catches a script that stops drawing a file, which the comparison alone would
    // miss because it visits only what was drawn.
    EXPECT_EQ(CompareWithWhatTheScriptDraws("map_token_sprites.py"), 41);
}

TEST(MapTokenContent, ThePlaceholderTokensAndEveryHandlesPictureAreWhatTheirScriptDraws)
{
    const int drawn = CompareWithWhatTheScriptDraws("token_placeholders.py");
    EXPECT_GT(drawn, 0);
    // Every handle template's picture is among them.
    for (const fs::directory_entry& entry :
        fs::directory_iterator(SourceRoot() / "data" / "PC" / "prefabs" / "handles")) {
        SCOPED_TRACE(entry.path().filename().string());
        // A template and its picture share a stem: the one for ScreenArrowToken needs
        // ScreenArrowToken.png.
        EXPECT_TRUE(fs::exists(
            SourceRoot() / "data" / "sprites" / "handles" / entry.path().filename().replace_extension(".png")));
    }
}

TEST(MapTokenContent, TheMovingPiecesSpritesAreWhatTheirScriptDrawsInTheGameAndTheFixture)
{
    test_support::TempFolder folder;
    const fs::path game = folder.Path() / "data";
    const fs::path fixture = folder.Path() / "fixture";
    // With a second folder given, the script also draws the fixture's share, which the
    // one-argument run above leaves out.
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (SourceRoot() / "tools" / "sprites" / "token_placeholders.py").string(), game.string(),
            fixture.string() },
        folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // These two checks also prove that both output folders exist before the loops below iterate
    // over them.
    ASSERT_TRUE(fs::exists(game / "sprites" / "tokens" / "TokenArrow.png"));
    ASSERT_TRUE(fs::exists(fixture / "sprites" / "handles" / "ScreenArrowToken.png"));
    const fs::path fixtureData = SourceRoot() / "tests" / "fixtures" / "world";
    for (const auto& [drawn, committed] :
        { std::pair { game, SourceRoot() / "data" }, std::pair { fixture, fixtureData } })
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(drawn)) {
            if (!entry.is_regular_file()) continue;
            const fs::path relative = fs::relative(entry.path(), drawn);
            SCOPED_TRACE(relative.string());
            EXPECT_EQ(Bytes(entry.path()), Bytes(committed / relative)) << "run the script and commit";
        }
}

} // namespace
} // namespace korvun::game::test
