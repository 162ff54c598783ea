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

TEST(HudSprites, EveryInterfaceAndPerkSpriteIsWhatItsSourceDrawsAndEverySourceHasItsSprite)
{
    struct Generator {
        const char* script;
        const char* sources;
        std::vector<const char*> folders; ///< Where the sprites land, under the data folder.
        std::vector<std::string> some; ///< Sprites the game names.
    };
    const std::vector<Generator> generators {
        // The interface's sprites, and the initiatives' hex icons named by the sheet's icon column.
        { "hud_icons.py", "content/hud", { "sprites/hud", "techicons" },
            { "Money.png", "Reputation.png", "Stability.png", "Corruption.png", "Soldiers.png", "Notice.png",
                "Padlock.png" } },
        { "perk_icons.py", "content/perks", { "PC/techicons" },
            { "perk_auditors.png", "overlay_minor.png", "overlay_rebel.png", "corner_gold.png" } },
    };
    const fs::path root(VESKO_SOURCE_DIR);
    for (const Generator& generator : generators) {
        SCOPED_TRACE(generator.script);
        test_support::TempFolder folder;
        const fs::path out = folder.Path() / "data";
        const test_support::ProgramRun run
            = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / generator.script).string(),
                                           out.string(), (root / generator.sources).string() },
                folder.Path() / "output.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        std::set<std::string> drawn;
        for (const char* kind : generator.folders) {
            SCOPED_TRACE(kind);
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
        for (const std::string& named : generator.some)
            EXPECT_TRUE(drawn.contains(named)) << named;
    }
}

} // namespace
} // namespace korvun::game::test
