// The desk's computer-screen pictures are drawn from the maps' previews by tools/sprites/computer_screens.py.
#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <set>
#include <string>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

TEST(ComputerScreenPictures, EveryCommittedPictureIsWhatTheScriptDrawsFromThePreviews)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    // The script reads the data folder and draws into a temporary one, which leaves the committed
    // pictures untouched. output.txt lies above PC/computer and so stays out of the comparison.
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "computer_screens.py").string(),
                                       (root / "data").string(), folder.Path().string() },
            folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::set<std::string> made = test_support::ExpectFolderIsWhatTheScriptDrew(
        folder.Path() / "PC" / "computer", root / "data" / "PC" / "computer");
    // Ten maps times two plus two single pictures make 22. The count catches pictures missing from
    // both folders alike, which comparing the two folders could not show.
    EXPECT_EQ(made.size(), 22u) << "ten maps, plain and locked, the standby picture and the campaign's grid";
}

} // namespace
} // namespace korvun::game::test
