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
    };
    // Both scripts draw into the initiatives' icon folder, so they run into one data folder before it is compared.
    const std::vector<Generator> generators {
        // The interface's sprites, and the initiatives' hex icons named by the sheet's icon column.
        { "hud_icons.py", "content/hud" },
        // The perks' pictures, the scenario perks' and the governors' unit icons with their overlays.
        { "perk_icons.py", "content/perks" },
    };
    struct Folder {
        const char* kind; ///< Where the sprites land, under the data folder.
        std::vector<std::string> some; ///< Sprites the game names.
    };
    const std::vector<Folder> folders {
        { "sprites/hud",
            { "Money.png", "Reputation.png", "Stability.png", "Corruption.png", "Soldiers.png", "Notice.png",
                "Padlock.png" } },
        { "techicons", { "water.png", "military_tank.png", "military_tankInt.png", "perk_river_small.png" } },
        { "PC/techicons", { "perk_auditors.png", "overlay_minor.png", "overlay_rebel.png", "corner_gold.png" } },
        { "techoverlays", { "corner_plus.png", "full_exclamationMark_small.png" } },
    };
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const fs::path out = folder.Path() / "data";
    for (const Generator& generator : generators) {
        SCOPED_TRACE(generator.script);
        const test_support::ProgramRun run
            = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / generator.script).string(),
                                           out.string(), (root / generator.sources).string() },
                folder.Path() / "output.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
    }
    for (const Folder& kind : folders) {
        SCOPED_TRACE(kind.kind);
        const std::set<std::string> drawn
            = test_support::ExpectFolderIsWhatTheScriptDrew(out / kind.kind, root / "data" / kind.kind);
        for (const std::string& named : kind.some)
            EXPECT_TRUE(drawn.contains(named)) << named;
    }
}

} // namespace
} // namespace korvun::game::test
