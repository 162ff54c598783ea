/*
 * Checks the desktop screen's top strip against a live world: its bars, mode badge and labels are
 * read back after refreshes, simulated turns and loads. The fixture joins a screen built from the
 * packaged layout to a fixture world; tests then write the world's fields directly and push them
 * to the widgets through ReloadGui or SimulateQ0. The save tests change the widgets between saving
 * and loading, so a value seen afterwards shows whether the load wrote it. Two of them build their
 * own worlds, because their saves pass between screens that differ in the records they write.
 */
#include "game/view/GameHUD3d.h"

#include "game/view/BottomBar.h"
#include "game/view/GameView.h"
#include "game/view/NewsPage.h"
#include "game/view/RegionWindow.h"
#include "game/view/WindowRecord.h"

#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/Context.h"
#include "foundation/view/FlyingText.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using test_support::FileBytes;
using test_support::WriteBytes;

/// The fixture world under a game screen of the game's own layout (the desktop's unless asked), its headquarters
/// placed.
struct HudScreen {
    // The layout is a prefix of the template path: "PC/" loads "PC/prefabs/hud/GameView", and an
    // empty string loads "prefabs/hud/GameView", the phone's.
    explicit HudScreen(FixtureWorld& world, const std::string& layout = "PC/")
    {
        // Lives until the constructor returns, so the packaged data serves the loading of the
        // layout and is not in force while the test itself runs.
        test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(
            *eng::Resources::LoadTemplate(layout + "prefabs/hud/GameView"), &canvas->GetEntity().GetTransform())
                   .Get<GameView>();
        // A template without a GameView leaves the pointer null; the tests assert on it, or on
        // hud(), before they go further.
        if (view != nullptr) view->Join(*world.world);
    }
    // Null has two causes, no screen at all or a screen whose layout holds no strip, so a test
    // that expects null must first check that the view exists.
    GameHUD3d* hud() const { return view != nullptr ? view->gameHUD.Get() : nullptr; }

    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
};

class GameHUD3dTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Members are built before SetUp runs, so the screen has already joined the world when the
        // headquarters is placed.
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // A fatal failure in SetUp keeps the test body from running, which lets the tests use hud
        // without checking it again.
        ASSERT_NE(screen.view, nullptr);
        hud = screen.hud();
        ASSERT_NE(hud, nullptr) << "the desktop screen lists its top strip among its parts";
    }
    static std::string TextOf(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }
    // Reaches the wanted total by moving the starting part by the gap: with authority() at 40,
    // asking for 63 adds 23. This works as long as the starting part counts one to one in the
    // total.
    void SetAuthority(float value)
    {
        WorldSimulation& region = fixture.Region();
        region.starting_authority += value - region.authority();
    }

    // Must stay declared before the screen, whose initializer takes it; members are destroyed in
    // reverse order, so the world also outlives the HudScreen.
    FixtureWorld fixture;
    HudScreen screen { fixture };
    GameHUD3d* hud = nullptr;
};

TEST_F(GameHUD3dTest, TheStripStartsWithItsBarsAndModeBadgeHiddenAndThePhoneHasNone)
{
    EXPECT_FALSE(hud->AuthorityBarShown());
    EXPECT_FALSE(hud->StabilityBarShown());
    EXPECT_FALSE(hud->gameMode.Get()->GetEntity().ActiveSelf());
    EXPECT_TRUE(hud->GetEntity().ActiveSelf()) << "hiding the stability bar leaves the strip itself shown";
    FixtureWorld phone_world;
    // The phone screen gets a world of its own, so the desktop screen's world keeps the one screen
    // it was joined to.
    HudScreen phone { phone_world, "" };
    ASSERT_NE(phone.view, nullptr);
    EXPECT_EQ(phone.hud(), nullptr);
}

TEST_F(GameHUD3dTest, TheLabelsShowMoneyCorruptionInflationFightersAndNegotiationSpeed)
{
    struct Case {
        const char* name;
        float inflation;
        bool hidden;
        int32_t rebels;
        float negotiation;
        const char* inflationText;
        const char* fightersText;
        const char* negotiationText;
    };
    const Case cases[] = {
        { "half of the inflation's range", 8.0f, false, 7, 0.05f, "50%", "7", "+5%" },
        { "hidden insurgents", 4.0f, true, 7, -0.02f, "25%", "??", "-2%" },
        { "inflation beyond the range is not cut", 20.0f, false, 0, 0.0f, "125%", "0", "+0%" },
    };
    WorldSimulation& region = fixture.Region();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        region.civ_temp_inflation = c.inflation;
        // The other inflation parts are zeroed so that the percentage depends on
        // civ_temp_inflation alone; a leftover from the fixture would shift every expected text.
        region.civ_base_inflation = region.gov_temp_inflation = region.gov_base_inflation = 0.0f;
        region.mil_temp_inflation = region.mil_base_inflation = 0.0f;
        region.rebel_hidden = c.hidden;
        region.rebel_rebel = c.rebels;
        // Travelling and hiding fighters are cleared too, so the expected number is exactly
        // rebel_rebel.
        region.rebel_rebel_traveling = region.rebel_rebel_hiding = 0;
        region.new_negotiation_speed = c.negotiation;
        region.corruption_max = 0.12f;
        region.dollar_currency = 1234.75f;
        hud->ReloadGui();
        EXPECT_EQ(TextOf(hud->inflationText), c.inflationText);
        EXPECT_EQ(TextOf(hud->rebelFightersText), c.fightersText);
        EXPECT_EQ(TextOf(hud->rebelNegotiateText), c.negotiationText);
        EXPECT_EQ(TextOf(hud->corruptionText), "12%");
        // Searches for a part of the text, since the label may hold more than the money. 1234.75
        // must not be rounded up: "1,235" would fail.
        EXPECT_NE(TextOf(hud->moneyTeamCapacityText).find("1,234"), std::string::npos)
            << TextOf(hud->moneyTeamCapacityText);
    }
}

TEST_F(GameHUD3dTest, TheModeBadgeShowsOnlyForTheArcadeAndSpeedRunModes)
{
    hud->ReloadGui();
    EXPECT_FALSE(hud->gameMode.Get()->GetEntity().ActiveSelf()) << "a realistic game has no badge";
    // The same world changes mode under a strip that has already been refreshed once, so the
    // second ReloadGui has to notice the change and not rely on its first result.
    fixture.world->launchdata->isArcade = true;
    hud->ReloadGui();
    EXPECT_TRUE(hud->gameMode.Get()->GetEntity().ActiveSelf());
    EXPECT_EQ(TextOf(hud->gameMode), "Arcade Simulation");
    EXPECT_EQ(hud->lastKnownGameMode, LaunchData::GameMode::STANDARD_ARCADE);
}

// Runs two turns over the same region values, so the difference in the authority bar's fill comes
// from the match type alone.
TEST_F(GameHUD3dTest, EachTurnTheBarsFollowTheRegionAndACooperativeReputationFillsAgainstTwoHundred)
{
    SetAuthority(150.0f);
    fixture.Region().average_zone_stability_progress = 0.4f;
    hud->SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_FLOAT_EQ(hud->authorityBar.Get()->GetFill(hud->authorityBar.Get()->FillValue()), 1.0f)
        << "a single game's bar holds up to its own maximum";
    // Stability is kept as a fraction and shown in percent: 0.4 gives 40.
    EXPECT_FLOAT_EQ(hud->stabilityBar.Get()->FillValue(), 40.0f);

    // A nonzero lobby turns the bar's maximum into 200, so the same authority of 150 now fills 150
    // / 200 = 0.75.
    fixture.world->launchdata->lobbyID = 7; // a co-operative match
    hud->SimulateQ0(fixture.Region(), *fixture.world);
    const korvun::ui::ProgressIndicator& bar = *hud->authorityBar.Get();
    EXPECT_FLOAT_EQ(bar.GetFill(bar.FillValue()), 0.75f);
    EXPECT_FLOAT_EQ(hud->flyingTextAuthority.Get()->lastValue, 150.0f);
    // The money counter remembers whole units, hence the floor on the expected side.
    EXPECT_FLOAT_EQ(hud->flyingTextMoney.Get()->lastValue, std::floor(fixture.Region().dollar_currency));
}

// Saves the strip with its bars shown, spoils each widget, loads, and expects the saved state;
// then does the same for hidden bars.
TEST_F(GameHUD3dTest, ASavedGameReadsTheStripBackEqual)
{
    WorldSimulation& region = fixture.Region();
    SetAuthority(63.0f);
    region.average_zone_stability_progress = 0.3f;
    hud->SimulateQ0(region, *fixture.world);
    // The bars start hidden, so they are shown by hand here to give the save something other than
    // the starting state to record.
    hud->authorityBar.Get()->GetEntity().SetActive(true);
    // The stability bar is shown and hidden through its parent object, not its own entity, so the
    // flag has to be set on the parent.
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(true);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "hud.vesko.save").HasError());

    // From here to the load each widget gets a value unlike the saved one (5 against 63, 90
    // against 30, -1 for the counters), so a load that skipped one of them would be caught.
    hud->authorityBar.Get()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(false);
    hud->authorityBar.Get()->SetValue(5.0f);
    hud->stabilityBar.Get()->SetValue(90.0f);
    hud->flyingTextMoney.Get()->SetLastValue(-1.0f);
    hud->flyingTextAuthority.Get()->SetLastValue(-1.0f);
    const auto loaded = LoadWorldFromFile(*fixture.world, "hud.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(hud->AuthorityBarShown());
    EXPECT_TRUE(hud->StabilityBarShown());
    // The negotiation bar was never shown, so it must not come back along with its two neighbours.
    EXPECT_FALSE(hud->NegotiationBarShown());
    EXPECT_FLOAT_EQ(hud->authorityBar.Get()->FillValue(), 63.0f);
    EXPECT_FLOAT_EQ(hud->stabilityBar.Get()->FillValue(), 30.0f);
    EXPECT_FLOAT_EQ(hud->flyingTextAuthority.Get()->lastValue, 63.0f);
    EXPECT_FLOAT_EQ(hud->flyingTextMoney.Get()->lastValue, std::floor(region.dollar_currency));

    // The same save with the bars hidden reads them back hidden.
    hud->authorityBar.Get()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(false);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "hidden.vesko.save").HasError());
    // Shown again after saving, so only the load can hide it.
    hud->authorityBar.Get()->GetEntity().SetActive(true);
    ASSERT_FALSE(LoadWorldFromFile(*fixture.world, "hidden.vesko.save").HasError());
    EXPECT_FALSE(hud->AuthorityBarShown());
    EXPECT_FALSE(hud->StabilityBarShown());
}

/// The screen's chapter as builds before the desktop's top strip wrote it: it ends after the bottom bar.
class ScreenWithoutStrip final : public ISimulateQ0, public korvun::engine::Serializable {
public:
    void SimulateQ0(WorldSimulation&, WorldController&) override { }
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override
    {
        // The order of these calls is the layout of the older save: both chapter marks, the region
        // window, a window record, the news page, then the bottom bar. Swapping or adding a call
        // would make the test cover a different format.
        context.Chapter("GameView");
        context.Chapter("gameview");
        RegionWindow::SerializeEmpty(context, phase);
        // A default record stands for a window that is not open.
        WindowRecord closed;
        closed.Serialize(context, phase);
        NewsPage::SerializeEmpty(context, phase);
        BottomBar::SerializeEmpty(context, phase);
    }
};

TEST(GameHUD3dSave, AGameSavedBeforeTheStripWasKeptLoadsWithTheStripAsItStands)
{
    std::vector<uint8_t> earlier;
    {
        FixtureWorld fixture;
        StartContestedGame(fixture);
        ScreenWithoutStrip screen;
        ASSERT_TRUE(fixture.world->TakeOverPending("GameView", screen));
        ASSERT_FALSE(SaveWorldToFile(*fixture.world, "earlier.vesko.save").HasError());
        // The bytes are copied out because this world and its fixture end with the block.
        earlier = FileBytes(fixture.Persistent().Path() / "earlier.vesko.save");
    }
    FixtureWorld fixture;
    StartContestedGame(fixture);
    HudScreen screen { fixture };
    ASSERT_NE(screen.hud(), nullptr);
    GameHUD3d& hud = *screen.hud();
    // The strip is given a state that is neither its starting one nor in the save, so both checks
    // on it fail if the load resets it.
    hud.authorityBar.Get()->GetEntity().SetActive(true);
    hud.authorityBar.Get()->SetValue(44.0f);
    BottomBar& bar = *screen.view->bottomBar.Get();
    // Set opposite to the empty record in the save: the load must switch it off, which proves that
    // the records ahead of the strip's are still applied.
    bar.ShowStabilityBar(true);
    WriteBytes(fixture.Persistent().Path() / "earlier.vesko.save", earlier);
    const auto loaded = LoadWorldFromFile(*fixture.world, "earlier.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(hud.AuthorityBarShown()) << "the strip keeps what it shows";
    EXPECT_FLOAT_EQ(hud.authorityBar.Get()->FillValue(), 44.0f);
    EXPECT_FALSE(bar.StabilityBarShown()) << "the bottom bar's record before it is still read";
}

// Covers the four pairings of saving and loading screen, the two same-layout ones included.
TEST(GameHUD3dSave, PhoneAndDesktopScreensReadEachOthersSaves)
{
    for (const char* from : { "", "PC/" }) {
        SCOPED_TRACE(std::string("saved on ") + (std::string(from).empty() ? "the phone" : "the desktop"));
        std::vector<uint8_t> saved;
        {
            FixtureWorld fixture;
            StartContestedGame(fixture);
            HudScreen screen { fixture, from };
            ASSERT_NE(screen.view, nullptr);
            // Shown before saving and hidden before loading, so finding it shown at the end can
            // only come from the save.
            screen.view->bottomBar.Get()->ShowAuthorityBar(true);
            ASSERT_FALSE(SaveWorldToFile(*fixture.world, "other.vesko.save").HasError());
            saved = FileBytes(fixture.Persistent().Path() / "other.vesko.save");
        }
        for (const char* to : { "", "PC/" }) {
            FixtureWorld fixture;
            StartContestedGame(fixture);
            HudScreen screen { fixture, to };
            ASSERT_NE(screen.view, nullptr);
            screen.view->bottomBar.Get()->ShowAuthorityBar(false);
            WriteBytes(fixture.Persistent().Path() / "other.vesko.save", saved);
            const auto loaded = LoadWorldFromFile(*fixture.world, "other.vesko.save");
            ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
            EXPECT_TRUE(screen.view->bottomBar.Get()->AuthorityBarShown());
            // Only the desktop layout has a strip. Its own authority bar was not shown on either
            // side, so the bottom bar's flag must not leak into it.
            if (GameHUD3d* hud = screen.hud()) {
                EXPECT_FALSE(hud->AuthorityBarShown());
            }
        }
    }
}

} // namespace
} // namespace korvun::game::test
