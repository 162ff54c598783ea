#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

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
            const std::set<std::string> made
                = test_support::ExpectFolderIsWhatTheScriptDrew(out / kind, root / "data" / kind);
            drawn.insert(made.begin(), made.end());
        }
        for (const std::string& named : generator.some)
            EXPECT_TRUE(drawn.contains(named)) << named;
    }
}

} // namespace
} // namespace korvun::game::test
