/*
 * Follows news lines from posting through the ticker's queue and the news page to a saved game,
 * after two tests of the colours that need no world. The fixture joins a game screen copied from
 * its layout to a fixture world. Two tickers are in play: the fixture's bare one, whose queue the
 * tests fill and advance by hand, and the layout's own, used where scrolling or keys matter. The
 * game turn is static state in Simulator, so tests set it before posting or ageing lines and
 * TearDown puts it back to 0.
 */
#include "game/view/CustomColors.h"
#include "game/view/GameView.h"
#include "game/view/ListNewsItem.h"
#include "game/view/NewsColours.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"

#include "game/tokens/Token.h"
#include "game/world/NewsSystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSaves.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/RecyclingScrollList.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Priority = NewsEntry::Priority;

TEST(CustomColors, NewsLinesReadBlackOnTheirPrioritysBackgroundAndTheMinimapSharesItsGreens)
{
    for (const eng::Color text : { CustomColors::NewsTextLowPriority, CustomColors::NewsTextMediumPriority,
             CustomColors::NewsTextHighPriority, CustomColors::NewsTextRealPriority })
        EXPECT_EQ(text, (eng::Color { 0, 0, 0, 1 }));
    EXPECT_EQ(CustomColors::NewsBackgroundLowPriority, (eng::Color { 1, 1, 1, 1 }));
    EXPECT_EQ(CustomColors::Minimap::noIntel, (eng::Color { 0, 0, 0, 1 }));
    // Together with the next check this ties three greens to each other: changing one of them
    // alone fails the test.
    EXPECT_EQ(CustomColors::Minimap::trail, CustomColors::Minimap::populationLevel);
    EXPECT_EQ(CustomColors::Minimap::trail, korvun::engine::Colors::Green);
    EXPECT_GT(CustomColors::InflationHigh.r, 1.0f) << "the palette keeps channels above 1 for the display to clamp";
}

// The value 7 stands for any priority without colours of its own: it gets the low pair and leaves
// a trace in the log.
TEST(NewsColours, EachPriorityHasItsPairAndAnUnknownOneFallsBackToLowWithOneWarningPerColour)
{
    struct Case {
        int32_t priority;
        eng::Color background;
    };
    const std::vector<Case> cases = {
        { Priority::Low, CustomColors::NewsBackgroundLowPriority },
        { Priority::Medium, CustomColors::NewsBackroundMediumPriority },
        { Priority::High, CustomColors::NewsBackgroundHighPriority },
        { Priority::Real, CustomColors::NewsBackgroundRealPriority },
        { 7, CustomColors::NewsBackgroundLowPriority },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        // A new capture for each row, so warnings from one priority are not counted for the next.
        test_support::LogCapture log;
        const NewsEntry line("Floods in the valley", c.priority, 3);
        EXPECT_EQ(GetBackgroundColourForPriority(line), c.background);
        // One expected colour serves all the rows, because the text colours of the four priorities
        // are the same black, as the test above checks.
        EXPECT_EQ(GetTextColourForPriority(line), CustomColors::NewsTextLowPriority);
        const std::vector<std::string> warned = log.At("Warning");
        if (c.priority == 7) {
            // The order of the two messages is the order of the two calls above, background first;
            // swapping the calls would fail this comparison.
            EXPECT_EQ(warned,
                (std::vector<std::string> { "No background color configured for news '7' priority. Using low instead.",
                    "No text color configured for news '7' priority. Using low instead." }));
        } else {
            EXPECT_TRUE(warned.empty());
        }
    }
}

/// The fixture world under the phone's game screen from the game's own layouts, its headquarters placed.
class NewsTest : public testing::Test {
protected:
    void SetUp() override
    {
        {
            // The data is needed only while the layout is loaded and copied; game_data ends with
            // this block.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            eng::Entity& copy
                = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas->GetEntity().GetTransform());
            view = copy.Get<GameView>();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->newsPage.Get(), nullptr) << "the screen's layout lists the news page among its parts";
        // Join ties the screen to the world. Without it, news raised through the world's events
        // would not reach the page of this view.
        ASSERT_TRUE(view->Join(*fixture.world));
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        fixture.harness.Step(1);
        // Separate from the layout's view->newsTicker and given nothing but its gameView. The
        // tests of the queue call Add and LoadNextEntry without stepping the harness, so lines
        // move on only when a test says so.
        ticker = &eng::CreateEntity("Ticker").Add<NewsConsole>();
        ticker->gameView = *view;
    }
    void TearDown() override
    {
        // The test of the news key points nexus at a token it made itself; the pointer is cleared
        // before the fixture's world goes away.
        fixture.world->nexus = nullptr;
        Simulator::SetGameturn(0);
    }
    // SetUp has asserted that the handle resolves, so the page is used without a check here.
    NewsPage& Page() const { return *view->newsPage.Get(); }
    // Titles in queue order, the next to be shown first. The line on screen is in current and not
    // in this list.
    std::vector<std::string> Waiting() const
    {
        std::vector<std::string> titles;
        for (const NewsEntry& line : ticker->newsList)
            titles.push_back(line.title);
        return titles;
    }
    // Reads the rows as displayed, top first. An index without a ListNewsItem view is skipped, so
    // the result can be shorter than NumberOfCells.
    std::vector<std::string> RowTitles() const
    {
        std::vector<std::string> titles;
        eng::RecyclingScrollList& list = *Page().scroller.Get();
        for (int32_t i = 0; i < list.NumberOfCells(); ++i)
            if (auto* row = dynamic_cast<ListNewsItem*>(list.GetCellViewAtDataIndex(i)))
                titles.push_back(row->title.Get()->Text());
        return titles;
    }

    FixtureWorld fixture;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    NewsConsole* ticker = nullptr;
};

TEST_F(NewsTest, TheTickerShowsTheHigherPriorityFirstAndInPostingOrderWithinOne)
{
    // A goes on screen and B waits. C goes ahead of B, D between C and B, and E behind C because
    // equal priorities keep their posting order: C, E, D, B.
    ticker->Add(NewsEntry("A", Priority::High, 0));
    ticker->Add(NewsEntry("B", Priority::Low, 0));
    ticker->Add(NewsEntry("C", Priority::High, 0));
    ticker->Add(NewsEntry("D", Priority::Medium, 0));
    ticker->Add(NewsEntry("E", Priority::High, 0));
    ASSERT_TRUE(ticker->current);
    EXPECT_EQ(ticker->current->title, "A") << "the first line goes on screen at once";
    EXPECT_EQ(Waiting(), (std::vector<std::string> { "C", "E", "D", "B" }));
    // Takes the front of the queue, so C follows A although B was posted earlier.
    ticker->LoadNextEntry();
    EXPECT_EQ(ticker->current->title, "C");
}

TEST_F(NewsTest, BehindMoreThanFourWaitingLinesTheOldestLowLineGivesWay)
{
    // With a line on screen, the lines added later have to wait.
    ticker->Add(NewsEntry("on screen", Priority::Real, 0));
    // Filling the queue directly skips the rules of Add, so exactly these six lines wait when the
    // seventh arrives.
    ticker->newsList.assign({ NewsEntry("h1", Priority::High, 0), NewsEntry("m1", Priority::Medium, 0),
        NewsEntry("low1", Priority::Low, 0), NewsEntry("low2", Priority::Low, 0), NewsEntry("low3", Priority::Low, 0),
        NewsEntry("low4", Priority::Low, 0) });
    // Six waiting lines are more than four, so low1, the low line nearest the front, is removed.
    // m2 goes in behind m1, and the queue stays at six.
    ticker->Add(NewsEntry("m2", Priority::Medium, 0));
    EXPECT_EQ(Waiting(), (std::vector<std::string> { "h1", "m1", "m2", "low2", "low3", "low4" }));
}

TEST_F(NewsTest, AnOverflowingQueueIsTrimmedToHalfFromTheFrontBeforeTheNewLineGoesIn)
{
    ticker->Add(NewsEntry("on screen", Priority::Real, 0));
    // Pushed straight into the queue to get past the limit of 100, with one priority throughout so
    // that position equals age.
    for (int i = 0; i < 101; ++i)
        ticker->newsList.push_back(NewsEntry("line " + std::to_string(i), Priority::High, 0));
    test_support::LogCapture log;
    ticker->Add(NewsEntry("newest", Priority::Real, 0));
    EXPECT_EQ(
        log.At("Warning"), (std::vector<std::string> { "More than 100 news message in list. Deleted the 50 oldest." }));
    const std::vector<std::string> waiting = Waiting();
    ASSERT_EQ(waiting.size(), 51u);
    EXPECT_EQ(waiting.front(), "newest");
    EXPECT_EQ(waiting[1], "line 51") << "the 51 oldest waiting lines went";
}

TEST_F(NewsTest, ALineOlderThanEighteenTurnsWhenItsTurnComesIsDropped)
{
    // The two turns lie on either side of the limit for a line of turn 10: at 28 it is 18 turns
    // old and still shown, at 29 it is 19 and dropped.
    for (const int32_t now : { 28, 29 }) {
        SCOPED_TRACE(now);
        // The ticker is shared by both rounds. Emptying the queue and the line on screen lets
        // "first" go on screen again, so that only the line posted second is waiting.
        ticker->newsList.clear();
        ticker->current.reset();
        Simulator::SetGameturn(10);
        ticker->Add(NewsEntry("first", Priority::High, 10));
        ticker->Add(NewsEntry("posted at ten", Priority::High, 10));
        Simulator::SetGameturn(now);
        ticker->LoadNextEntry();
        if (now == 28) {
            ASSERT_TRUE(ticker->current);
            EXPECT_EQ(ticker->current->title, "posted at ten");
        } else {
            // The dropped line was the only one waiting, so nothing takes its place on screen.
            EXPECT_FALSE(ticker->current);
            EXPECT_TRUE(ticker->newsList.empty());
        }
    }
}

TEST_F(NewsTest, TheLayoutsTickerScrollsTwiceAsFastAtTheFastSpeedsAndStandsWhilePaused)
{
    // The layout's ticker is used here because the test measures its text and its mask, which the
    // fixture's bare one was not given.
    NewsConsole& strip = *view->newsTicker.Get();
    strip.Add(NewsEntry("A long line about the convoy that reached the valley at last", Priority::High, -1));
    const auto x = [&] { return strip.texttransform.Get()->AnchoredPosition().x; };
    fixture.harness.Step(1);
    const float started = x();
    const eng::Rect shown = strip.mask.Get()->GetRect();
    // The text's x is its middle, so half the width is taken off to get the left edge. That edge
    // starts at the right end of the mask and has already moved by one frame of 0.1 seconds.
    EXPECT_FLOAT_EQ(
        started - strip.texttransform.Get()->GetRect().width / 2, shown.x + shown.width - strip.speed * 0.1f)
        << "the line starts with its left edge at the strip's right edge and moves on in the same frame";
    struct Case {
        Simulator::GameSpeed speed;
        float per_frame; ///< at ten frames a second
    };
    // 13.75 in a frame of 0.1 seconds is 137.5 a second. Both fast speeds double it to 27.5 a
    // frame, so Faster scrolls no quicker than Fast.
    for (const Case& c : { Case { Simulator::GameSpeed::Play, 13.75f }, Case { Simulator::GameSpeed::Fast, 27.5f },
             Case { Simulator::GameSpeed::Faster, 27.5f }, Case { Simulator::GameSpeed::Pause, 0.0f } }) {
        SCOPED_TRACE(GameSpeedName(c.speed));
        fixture.Clock().SetSpeedInterval(c.speed);
        // One frame passes after the change of speed, so the frame measured next runs at the new
        // speed from start to end. The text moves left, which makes before - x() positive.
        fixture.harness.Step(1);
        const float before = x();
        fixture.harness.Step(1);
        EXPECT_NEAR(before - x(), c.per_frame, 1e-3f);
    }
}

TEST_F(NewsTest, TheNewsKeyOpensAClosedPageAndClosesAnOpenOne)
{
    NewsConsole& strip = *view->newsTicker.Get();
    // An empty key will do: the answers checked here change with the token and with whether the
    // page is open.
    const ButtonEvents::Key key {};
    EXPECT_FALSE(strip.OnNewsButtonOpen(key)) << "not before the headquarters token stands";
    // Set by hand to stand for the placed token; TearDown clears it again.
    fixture.world->nexus = &eng::CreateEntity("Headquarter").Add<Token>();
    EXPECT_FALSE(strip.OnNewsButtonClose(key)) << "a closed page is not closed again";
    EXPECT_TRUE(strip.OnNewsButtonOpen(key));
    // The page gets a few frames to finish opening before its state is read, and the same again
    // after closing.
    fixture.harness.Step(5);
    EXPECT_TRUE(Page().IsOpen());
    EXPECT_FALSE(strip.OnNewsButtonOpen(key));
    EXPECT_TRUE(strip.OnNewsButtonClose(key));
    fixture.harness.Step(5);
    EXPECT_FALSE(Page().IsOpen());
}

TEST_F(NewsTest, TheWorldsNewsIsStampedWithTheTurnAndThePageShowsTheNewestFirst)
{
    Simulator::SetGameturn(4);
    // The event carries a text and a priority but no turn, so the line has to pick up turn 4 on
    // its way to the page.
    fixture.world->events.news.Invoke("Water flows in Echo", Priority::Low);
    view->AddNews(NewsEntry("An old report", Priority::Medium, 1));
    ASSERT_EQ(Page().news.size(), 2u);
    EXPECT_EQ(Page().news[0].gameturn, 4) << "a line of turn -1 takes the current turn";
    EXPECT_EQ(Page().news[1].gameturn, 1) << "a line with its own turn keeps it";
    Page().Open();
    fixture.harness.Step(5);
    // Posted while the page is open: the row has to appear after one more frame, without closing
    // and opening again.
    view->AddNews(NewsEntry("Insurgents seen in Charlie", Priority::High, -1));
    fixture.harness.Step(1);
    // Newest means posted last, not the highest turn: the report of turn 1 stands above the line
    // of turn 4 because it was added after it. The news list itself stays in posting order and
    // only the display is reversed.
    EXPECT_EQ(RowTitles(),
        (std::vector<std::string> { "Insurgents seen in Charlie", "An old report", "Water flows in Echo" }));
    auto* first = dynamic_cast<ListNewsItem*>(Page().scroller.Get()->GetCellViewAtDataIndex(0));
    ASSERT_NE(first, nullptr);
    // The name carries the line's index in news, not its row: with three lines, row 0 shows index
    // 2.
    EXPECT_EQ(first->GetEntity().name, "news - 2");
    EXPECT_EQ(first->background.Get()->color, CustomColors::NewsBackgroundHighPriority);
    // This line was posted with turn -1, so its date is that of the current turn, 4.
    EXPECT_EQ(first->date.Get()->Text(), korvun::engine::Locale::Date(fixture.Clock().GetDate(4)));
    EXPECT_FALSE(Page().nothingToShowText.Get()->ActiveSelf());
}

TEST_F(NewsTest, AnEmptyPageSaysSo)
{
    // Nothing has been posted, so the list has no cells and the notice is on; the test above
    // checks that it is off once there are lines.
    Page().Open();
    fixture.harness.Step(5);
    EXPECT_TRUE(Page().nothingToShowText.Get()->ActiveSelf());
    EXPECT_EQ(Page().scroller.Get()->NumberOfCells(), 0);
}

TEST_F(NewsTest, ThePagesLinesAreSavedWithTheGameAndLoadedAfterTheLinesItHolds)
{
    view->AddNews(NewsEntry("Bridge rebuilt in Bravo", Priority::Medium, 2));
    view->AddNews(NewsEntry("Elections announced", Priority::Real, 3));
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "news.vesko.save").HasError());
    // Goes to the ticker after the file is written, so it must not turn up on the page after
    // loading.
    ticker->Add(NewsEntry("not saved", Priority::Low, 3));
    // The page now holds one line that is not in the file. Loading into the same world must keep
    // it and append the two saved ones, which makes three.
    Page().news.assign({ NewsEntry("already here", Priority::Low, 9) });
    const auto loaded = LoadWorldFromFile(*fixture.world, "news.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    ASSERT_EQ(Page().news.size(), 3u);
    EXPECT_EQ(Page().news[0].title, "already here");
    EXPECT_EQ(Page().news[1].title, "Bridge rebuilt in Bravo");
    // Priority and turn are compared as well as the title, since the page needs them for a row's
    // colour and date.
    EXPECT_EQ(Page().news[1].priority, Priority::Medium);
    EXPECT_EQ(Page().news[1].gameturn, 2);
    EXPECT_EQ(Page().news[2].title, "Elections announced");
    EXPECT_EQ(Page().news[2].priority, Priority::Real);
}

} // namespace
} // namespace korvun::game::test
