#include "game/view/GameView.h"
#include "eng/core/Time.h"
#include "foundation/view/SimpleBars.h"
#include "game/view/NewsPage.h"

#include "foundation/data/Context.h"
#include "game/world/WorldSaves.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Keeps the order in which the world lists its chapters, because the test below checks position as
// well as presence.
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
        // Taken before a screen joins, as the baseline for both the expected list and the headless
        // world at the end.
        without_screen = ChapterNames(*fixture.world);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "plain.vesko.save").HasError());
        GameView& view = eng::CreateEntity("Screen").Add<GameView>();
        ASSERT_TRUE(view.Join(*fixture.world));
        EXPECT_EQ(view.look, GameView::Look::Show) << "the headquarters already stands";

        // The screen's chapters stand where a game without it keeps the command centre's count, which the
        // screen's command window writes inside them.
        std::vector<std::string> expected = without_screen;
        const auto before = std::ranges::find(expected, "CommandWorld");
        // The insertion below needs a real position; without this check a missing chapter would
        // put the names at the end.
        ASSERT_NE(before, expected.end());
        expected.insert(before, { "GameView", "gameview" });
        EXPECT_EQ(ChapterNames(*fixture.world), expected);
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "screen.vesko.save").HasError());

        for (const char* file : { "screen.vesko.save", "plain.vesko.save" }) {
            SCOPED_TRACE(file);
            // Reset before each load to a value that differs from the saved one: the screen's save
            // must bring back Show, while the plain save must leave PreHq alone.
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
    // This world has no screen. Both files are loaded into it, one after the other, so the
    // comparison is between records alone.
    StartContestedGame(fixture);
    WriteBytes(fixture.Persistent().Path() / "plain.vesko.save", plain);
    WriteBytes(fixture.Persistent().Path() / "screen.vesko.save", with_screen);
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "plain.vesko.save").HasError());
    // The plain save sets the reference hash; the other file must lead to the same one, or its
    // extra chapters have disturbed the records read after them.
    const std::string from_plain = WorldRecordsHash(*fixture.world);
    const auto loaded = LoadWorldFromFile(*fixture.world, "screen.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(WorldRecordsHash(*fixture.world), from_plain);
    // Reading the screen's chapters must not make a headless game write them in its next save.
    EXPECT_EQ(ChapterNames(*fixture.world), without_screen);
}

/// The screen as an earlier build saved it: both chapters, with no record in them.
class EarlierScreen final : public ISimulateQ0, public korvun::engine::Serializable {
public:
    void SimulateQ0(WorldSimulation&, WorldController&) override { }
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase) override
    {
        // The two marks are written with nothing between or after them; adding a record here would
        // turn this into a different format.
        context.Chapter("GameView");
        context.Chapter("gameview");
    }
};

/// The game's own screen over the fixture world, joined to it; none when the data holds no game view.
GameView* OpenGameScreen(FixtureWorld& fixture)
{
    GameView* view = nullptr;
    {
        // Limited to the inner block, so the packaged data serves the template alone and Join runs
        // without it.
        test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView")).Get<GameView>();
    }
    // Both failures come back as null, so callers need a single check before they use the screen.
    if (view == nullptr || !view->Join(*fixture.world)) return nullptr;
    return view;
}

TEST(GameViewSave, AGameSavedBeforeTheScreenKeptItsPartsRecordsLoadsWithTheScreenAsItStands)
{
    std::vector<uint8_t> earlier;
    {
        FixtureWorld fixture;
        StartContestedGame(fixture);
        EarlierScreen screen;
        ASSERT_TRUE(fixture.world->TakeOverPending("GameView", screen));
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "earlier.vesko.save").HasError());
        earlier = FileBytes(fixture.Persistent().Path() / "earlier.vesko.save");
    }
    FixtureWorld fixture;
    StartContestedGame(fixture);
    GameView* view = OpenGameScreen(fixture);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->newsPage.Get(), nullptr);
    // Gives the page something to lose: a load that treated the missing record as an empty page
    // would clear it.
    view->AddNews(NewsEntry("Read before the load", NewsEntry::Medium, 3));
    WriteBytes(fixture.Persistent().Path() / "earlier.vesko.save", earlier);
    const auto loaded = LoadWorldFromFile(*fixture.world, "earlier.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    ASSERT_EQ(view->newsPage.Get()->news.size(), 1u) << "the page keeps what it holds";
    EXPECT_EQ(view->newsPage.Get()->news[0].title, "Read before the load");
}

TEST(GameViewTest, TheFrameRateBarsShowTheRatesOfTheLastThirtyFrames)
{
    FixtureWorld fixture;
    StartContestedGame(fixture);
    GameView* view = OpenGameScreen(fixture);
    ASSERT_NE(view, nullptr);
    korvun::engine::SimpleBars* bars = view->fpsbars.Get();
    ASSERT_NE(bars, nullptr) << "the game screen holds its frame-rate bars";
    // Starts from a new screen, so 10 frames give 10 bars; 40 more go beyond the limit, and the
    // count must stop at kFrameRatesShown.
    fixture.harness.Step(10);
    EXPECT_EQ(bars->numbers().size(), 10u) << "one bar a frame so far";
    fixture.harness.Step(40);
    ASSERT_EQ(bars->numbers().size(), GameView::kFrameRatesShown) << "the oldest rates drop out";
    // The last frame's length stands for all of them, which holds because headless frames are
    // equally long.
    const float rate = 1.0f / eng::Time::unscaledDeltaTime();
    for (const float shown : bars->numbers())
        EXPECT_NEAR(shown, rate, 0.01f) << "the headless frames keep their fixed length";
}

TEST(GameViewTest, TheInformationStripWordsEachNoticeOfAMatch)
{
    struct Case {
        MatchNotice notice;
        const char* line;
    };
    // The number counts only for the headquarters notice: the 12 given with None is dropped, while
    // a countdown of 0 is still printed.
    for (const Case& c : { Case { { MatchNotice::Kind::None, 12 }, "" },
             Case { { MatchNotice::Kind::LosingConnection }, "Losing connection to match..." },
             Case { { MatchNotice::Kind::PlaceHeadquarters, 42 }, "Select a location for your HQ - 42" },
             Case { { MatchNotice::Kind::PlaceHeadquarters, 0 }, "Select a location for your HQ - 0" },
             Case { { MatchNotice::Kind::WaitingForOtherPlayer }, "Waiting for the other player..." } }) {
        SCOPED_TRACE(c.line);
        // Called on the class, so the wording is checked without a world or a screen.
        EXPECT_EQ(GameView::MatchNoticeLine(c.notice), c.line);
    }
}

} // namespace
} // namespace korvun::game::test
