// The desk's computer-screen pictures are drawn from the maps' previews by tools/sprites/computer_screens.py.
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& file)
{
    eng::IoValue<std::vector<uint8_t>> read = eng::ReadFileBytes(file);
    return read.HasError() ? std::vector<uint8_t> { 0xde, 0xad } : read.Value();
}

TEST(ComputerScreenPictures, EveryCommittedPictureIsWhatTheScriptDrawsFromThePreviews)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "computer_screens.py").string(),
                                       (root / "data").string(), folder.Path().string() },
            folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::set<std::string> made;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path() / "PC" / "computer")) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        made.insert(name);
        EXPECT_EQ(Bytes(entry.path()), Bytes(root / "data" / "PC" / "computer" / name)) << "run the script and commit";
    }
    std::set<std::string> committed;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "data" / "PC" / "computer"))
        committed.insert(entry.path().filename().string());
    EXPECT_EQ(made, committed) << "a committed picture the script does not draw";
    EXPECT_EQ(made.size(), 21u) << "ten maps, plain and locked, and the standby picture";
}

} // namespace
} // namespace korvun::game::test
