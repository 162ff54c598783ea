#include "game/view/GameView.h"

#include "game/world/WorldSaves.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

std::vector<std::string> ChapterNames(WorldController& world)
{
    std::vector<std::string> names;
    for (const WorldRecordChapter& chapter : WorldRecordChapters(world))
        names.push_back(chapter.name);
    return names;
}

using test_support::FileBytes;
using test_support::WriteBytes;

TEST(GameViewSave, OnlyAGameWithAScreenWritesItsChaptersAndEveryGameReadsTheOthersSaves)
{
    std::vector<uint8_t> plain, with_screen;
    std::vector<std::string> without_screen;
    {
        FixtureWorld fixture;
        StartContestedGame(fixture);
        without_screen = ChapterNames(*fixture.world);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "plain.vesko.save").HasError());
        GameView& view = eng::CreateEntity("Screen").Add<GameView>();
        ASSERT_TRUE(view.Join(*fixture.world));
        EXPECT_EQ(view.look, GameView::Look::Show) << "the headquarters already stands";

        std::vector<std::string> expected = without_screen;
        const auto before = std::ranges::find(expected, "SoundMachine");
        ASSERT_NE(before, expected.end());
        expected.insert(before, { "GameView", "gameview" });
        EXPECT_EQ(ChapterNames(*fixture.world), expected);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "screen.vesko.save").HasError());

        for (const char* file : { "screen.vesko.save", "plain.vesko.save" }) {
            SCOPED_TRACE(file);
            view.look = GameView::Look::PreHq;
            const auto loaded = LoadWorldFromFile(*fixture.world, file);
            ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
            EXPECT_EQ(
                view.look, std::string(file) == "screen.vesko.save" ? GameView::Look::Show : GameView::Look::PreHq)
                << "a save without the screen's chapters leaves the screen as it stands";
        }
        plain = FileBytes(fixture.Persistent().Path() / "plain.vesko.save");
        with_screen = FileBytes(fixture.Persistent().Path() / "screen.vesko.save");
    }
    // A headless game reads past the screen's chapters to the same world the plain save holds.
    FixtureWorld fixture;
    StartContestedGame(fixture);
    WriteBytes(fixture.Persistent().Path() / "plain.vesko.save", plain);
    WriteBytes(fixture.Persistent().Path() / "screen.vesko.save", with_screen);
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "plain.vesko.save").HasError());
    const std::string from_plain = WorldRecordsHash(*fixture.world);
    const auto loaded = LoadWorldFromFile(*fixture.world, "screen.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(WorldRecordsHash(*fixture.world), from_plain);
    EXPECT_EQ(ChapterNames(*fixture.world), without_screen);
}

} // namespace
} // namespace korvun::game::test
