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

TEST(HudSprites, EveryInterfaceSpriteIsWhatItsSourceDrawsAndEverySourceHasItsSprite)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const fs::path out = folder.Path() / "data";
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "hud_icons.py").string(),
                                       out.string(), (root / "content" / "hud").string() },
            folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::set<std::string> drawn;
    // The interface's sprites, and the initiatives' hex icons named by the sheet's icon column.
    for (const fs::path& kind : { fs::path("sprites") / "hud", fs::path("techicons") }) {
        SCOPED_TRACE(kind.string());
        std::set<std::string> made;
        for (const fs::directory_entry& entry : fs::directory_iterator(out / kind)) {
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            made.insert(name);
            EXPECT_EQ(Bytes(entry.path()), Bytes(root / "data" / kind / name)) << "run the script and commit";
        }
        std::set<std::string> committed;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "data" / kind))
            committed.insert(entry.path().filename().string());
        EXPECT_EQ(made, committed) << "a committed sprite without its source";
        drawn.insert(made.begin(), made.end());
    }
    EXPECT_TRUE(drawn.contains("Money.png") && drawn.contains("Reputation.png") && drawn.contains("Stability.png")
        && drawn.contains("Corruption.png") && drawn.contains("Soldiers.png") && drawn.contains("Padlock.png"));
}

} // namespace
} // namespace korvun::game::test
