#include "game/view/MultiplayerOverviewWindow.h"

#include "game/view/GameView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace korvun::game::test {
namespace {

using korvun::engine::Locale;

/// Two fixture games in one process: ours, with the uplink window copied from the game's own layout (phone or
/// desktop), and the other player's, whose region ours holds as the match delivers it.
class MultiplayerOverviewWindowTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            view = &eng::CreateEntity("GameView").Add<GameView>();
            view->worldController = *mine.world;
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            canvas->GetEntity().Add<eng::UiRect>().SetSizeDelta({ 1280, 960 });
            const char* layout
                = GetParam() ? MultiplayerOverviewWindow::kDesktopLayout : MultiplayerOverviewWindow::kLayout;
            eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas->GetEntity().GetTransform());
            window = copy.Get<MultiplayerOverviewWindow>();
        }
        ASSERT_NE(window, nullptr);
        window->gameView = *view;
        view->multiplayerOverview = *window;
    }
    /// A two-player match, co-operative or versus, with the other region connected.
    void StartMatch(bool coop)
    {
        mine.world->launchdata->lobbyID = 7;
        mine.world->launchdata->multiplayerMetadata = MultiplayerMetadata { !coop, 0 };
        mine.Region().opponentWorld = &other.Region();
        if (!mine.world->AreAllHQsPlaced()) mine.world->PlaceNexus(mine.Zone("Echo"));
    }
    /// Frames until the window's fade has come to rest open (`open`) or closed; both games step, as their
    /// frames would in one process.
    void Settle(bool open = false)
    {
        for (int frame = 0; frame < 60 && (window->IsFading() || window->IsOpen() != open); ++frame) {
            mine.harness.Step(1);
            other.harness.Step(1);
        }
    }
    static std::string TextOf(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }

    FixtureWorld mine;
    FixtureWorld other;
    GameView* view = nullptr;
    eng::Canvas* canvas = nullptr;
    MultiplayerOverviewWindow* window = nullptr;
};

TEST_P(MultiplayerOverviewWindowTest, TheLayoutHoldsEveryPartTheWindowFills)
{
    for (const eng::Handle<eng::Label>* label :
        { &window->overviewDescription, &window->uplinkHeader, &window->uplinkDescription, &window->transferHeader,
            &window->transferSubHeader, &window->transferDescription, &window->otherPlayerNameText, &window->money,
            &window->pingText, &window->insurgentVersusText, &window->partnerSummary })
        EXPECT_NE(label->Get(), nullptr);
    EXPECT_NE(window->moneyProgress.Get(), nullptr);
    EXPECT_NE(window->insurgentVersusBox.Get(), nullptr);
    EXPECT_FALSE(window->autopause) << "the match never pauses";
}

struct ModeCase {
    const char* name;
    bool coop;
    const char* otherPlayer;
    const char* header;
    const char* transfer;
    const char* region;
};

TEST_P(MultiplayerOverviewWindowTest, OpeningShowsTheModesTextsTheOtherRegionAndItsInsurgents)
{
    const ModeCase cases[] = {
        { "co-operative", true, "Mira", "Co-op Uplink Live", "Operational Transfer", "Mira's Region" },
        { "versus", false, "Tomas", "Versus Uplink Live", "Insurgent Reserve", "Tomas's Region" },
        { "no other player yet", true, "", "Co-op Uplink Live", "Operational Transfer", "-" },
    };
    WorldSimulation& theirs = other.Region();
    theirs.rebel_rebel = 6;
    theirs.rebel_rebel_traveling = 3;
    theirs.rebel_rebel_hiding = 0;
    theirs.rebels_needed = 4;
    theirs.rebel_graveyard = 2.5f;
    theirs.gov_supporter_perc = 0.35f;
    theirs.num_zone_rebel_control = 1;
    theirs.num_zones = 6;
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(c.coop);
        window->otherPlayerName = c.otherPlayer;
        window->Open();
        const MultiplayerOverviewWindow::ModeTexts texts = MultiplayerOverviewWindow::TextsFor(c.coop);
        EXPECT_EQ(TextOf(window->uplinkHeader), c.header);
        EXPECT_EQ(TextOf(window->transferHeader), c.transfer);
        EXPECT_EQ(TextOf(window->transferSubHeader), c.transfer);
        EXPECT_EQ(TextOf(window->overviewDescription), texts.overviewDescription);
        EXPECT_EQ(TextOf(window->uplinkDescription), texts.uplinkDescription);
        EXPECT_EQ(TextOf(window->transferDescription), texts.transferDescription);
        EXPECT_EQ(TextOf(window->otherPlayerNameText), c.region);
        EXPECT_FALSE(window->insurgentVersusBox->ActiveSelf());
        EXPECT_NE(TextOf(window->partnerSummary).find("Supporters: 35%"), std::string::npos)
            << TextOf(window->partnerSummary);
        EXPECT_NE(TextOf(window->partnerSummary).find("Zones held by Insurgents: 1 of 6"), std::string::npos);
        if (!c.coop) {
            EXPECT_EQ(TextOf(window->insurgentVersusText),
                "Insurgent Status\n\nActive: 9\nReady to Deploy: 4\nTraining: 2.5");
        }
        window->Close();
        Settle();
    }
}

TEST_P(MultiplayerOverviewWindowTest, MoneyIsShownInWholeUnitsAndRewrittenOnlyWhenItChanges)
{
    StartMatch(true);
    mine.Region().dollar_currency = 37.8f;
    window->Open();
    EXPECT_EQ(TextOf(window->money), Locale::Money(37));
    EXPECT_FLOAT_EQ(window->prevMoney, 37.0f);
    EXPECT_FLOAT_EQ(window->moneyProgress->FillValue(), 37.0f);
    EXPECT_FLOAT_EQ(window->moneyProgress->GetFill(37.0f), 0.37f) << "the bar's range is 0 to 100";
    window->money->SetText("stale");
    mine.Region().dollar_currency = 37.2f;
    window->Refresh();
    EXPECT_EQ(TextOf(window->money), "stale") << "the same whole amount is not written again";
    mine.Region().dollar_currency = 140.0f;
    window->Refresh();
    EXPECT_EQ(TextOf(window->money), Locale::Money(140));
    EXPECT_FLOAT_EQ(window->moneyProgress->GetFill(window->moneyProgress->FillValue()), 1.0f) << "a full bar";
}

TEST_P(MultiplayerOverviewWindowTest, TheKeyOpensTheWindowOnlyInAMatchWithThePartnersRegion)
{
    const ButtonEvents::Key key { 0, &ButtonEvent::Get(ButtonEvent::Ident::multiplayer_window), 0.0f };
    mine.world->PlaceNexus(mine.Zone("Echo"));
    EXPECT_FALSE(window->HasPartner());
    EXPECT_FALSE(window->OnHotkeyPressed(key)) << "a single-player game never offers the uplink";
    mine.world->launchdata->lobbyID = 7;
    EXPECT_FALSE(window->OnHotkeyPressed(key)) << "nor a match before the other region has arrived";
    StartMatch(false);
    ASSERT_TRUE(window->OnHotkeyPressed(key));
    Settle(true);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(TextOf(window->uplinkHeader), "Versus Uplink Live");
    ASSERT_TRUE(window->OnHotkeyPressed(key)) << "the same key closes it";
    Settle();
    EXPECT_FALSE(window->IsOpen());
}

TEST(MultiplayerOverviewWindowTexts, TheDelayLineNeverShowsANegativeDelayAndFlagsARegularlyHighOne)
{
    const struct {
        int32_t ms;
        bool high;
        const char* shown;
    } cases[] = { { 85, false, "85ms Delay" }, { -20, false, "0ms Delay" }, { 420, true, "420ms Delay!" } };
    for (const auto& c : cases)
        EXPECT_EQ(MultiplayerOverviewWindow::PingLine(c.ms, c.high), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MultiplayerOverviewWindowTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& shown) { return shown.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
