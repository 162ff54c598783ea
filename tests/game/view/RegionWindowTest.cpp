/*
 * Drives the region window through a game screen copied from the phone or desktop layout, and
 * checks its cards, graphs, saved statistics, keys and nested world overview. The fixture joins
 * the screen to a small world, places the headquarters and takes the window from the screen. Tests
 * feed turns through the window's first quarter, open a card, step frames until the fade is over
 * and then read what is on show. Each test runs once for each layout, and those about the region
 * card skip the phone.
 */
#include "game/view/RegionWindow.h"

#include "game/view/GameView.h"
#include "game/view/PriorityButton.h"
#include "game/view/StatsCard.h"
#include "game/view/WorldOverview.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActions.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world under the game screen from the game's own layouts (phone or desktop), its headquarters
/// placed, with the region window the screen holds.
class RegionWindowTest : public testing::TestWithParam<bool> {
protected:
    // A failed assertion here keeps the test body from running, but TearDown still runs, so
    // TearDown must not rely on the view or window pointers, which may still be null.
    void SetUp() override
    {
        // Set before the screen is copied and joined, so that the world and the prefab chosen
        // below agree on the layout.
        fixture.world->desktopLayout = Desktop();
        {
            // The packaged data is in place just for this block, so the template has to be loaded
            // and copied before the closing brace. The copy hangs under the canvas and outlives
            // the block.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            eng::Entity& copy = eng::Copy(
                *eng::Resources::LoadTemplate(Desktop() ? "PC/prefabs/hud/GameView" : "prefabs/hud/GameView"),
                &canvas->GetEntity().GetTransform());
            view = copy.Get<GameView>();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Join(*fixture.world));
        window = view->region();
        ASSERT_NE(window, nullptr) << "the screen's layout lists the region window among its parts";
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        fixture.harness.Step(1);
        window->Setup(fixture.Region(), *fixture.world, LoadPhase::Finished);
    }
    void TearDown() override
    {
        fixture.world->nexus = nullptr;
        // The turn counter is static: without this reset the next test would begin on the last
        // turn reached here, for example 12 after the graph test.
        Simulator::SetGameturn(0);
    }
    bool Desktop() const { return GetParam(); }
    /// Runs the window's first quarter over turns from..to with the region's money rising.
    void Turns(int32_t from, int32_t to)
    {
        // Both ends are included, so Turns(0, 12) runs thirteen first quarters. At turn 12 the
        // region has 10 + 3 x 12 = 46 money and a rebel authority of -0.5 x 12 = -6.
        for (int32_t turn = from; turn <= to; ++turn) {
            Simulator::SetGameturn(turn);
            fixture.Region().dollar_currency = 10.0f + 3.0f * static_cast<float>(turn);
            fixture.Region().rebel_activity_authority = -0.5f * static_cast<float>(turn);
            // The accounts take in the values just set before the quarter runs, so they already
            // hold this turn's figures when the window simulates it.
            fixture.Region().reputationAccounts.Update(fixture.Region());
            window->SimulateQ0(fixture.Region(), *fixture.world);
        }
    }
    void OpenFully()
    {
        // The cap of 120 frames keeps a window that never opens from hanging the run. Running out
        // of frames is not reported, so callers check IsOpen themselves.
        for (int frame = 0; frame < 120 && !window->IsOpen(); ++frame)
            fixture.harness.Step(1);
    }
    void CloseFully()
    {
        // Waits on the fade and not on IsOpen, so it belongs after a call that starts closing;
        // with no fade under way it returns without a step.
        for (int frame = 0; frame < 120 && window->IsFading(); ++frame)
            fixture.harness.Step(1);
    }
    // Collects the key's labels in the order of keyTexts. Labels whose object is inactive are left
    // out, so names left from a longer key do not count: the money graph shows three, the peace
    // graph two.
    std::vector<std::string> Key() const
    {
        std::vector<std::string> shown;
        StatsCard& card = *window->stats.Get();
        for (size_t i = 0; i < card.keyTexts.size(); ++i)
            if (eng::Label* text = card.keyTexts[i].Get(); text != nullptr && text->GetEntity().ActiveSelf())
                shown.push_back(text->Text());
        return shown;
    }
    /// A key press as the listener dispatches it: the close handler first, then the open one.
    bool Press(bool stats)
    {
        // The short circuit matters: a close handler that returns true ends the press, so the open
        // handler cannot bring back the window just closed. False means that neither handler took
        // the key.
        const ButtonEvents::Key key;
        if (stats) return window->OnButtonCloseStats(key) || window->OnButtonOpenStats(key);
        return window->OnButtonClose(key) || window->OnButtonOpen(key);
    }

    FixtureWorld fixture;
    // These three pointers are borrowed from the entities SetUp creates, and are null until it has
    // run.
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    RegionWindow* window = nullptr;
};

TEST_P(RegionWindowTest, TheWindowOpensOnItsDefaultCardOrOnTheStatistics)
{
    window->OpenWithDefault();
    OpenFully();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), Desktop() ? "region" : "worldOverview");
    window->Close();
    CloseFully();
    // Closed first, so that the statistics card is reached by opening the window and not by
    // switching cards on an open one.
    window->OpenWithStatsCard();
    OpenFully();
    EXPECT_EQ(window->CurrentCard(), "stats");
    EXPECT_EQ(view->Statistics(), &window->statistics());
}

TEST_P(RegionWindowTest, EachGraphButtonShowsItsGraphAloneWithItsKeyAndValueAxis)
{
    Turns(0, 12);
    window->OpenWithStatsCard();
    OpenFully();
    StatsCard& card = *window->stats.Get();
    card.OnMoney();
    EXPECT_EQ(Key(), (std::vector<std::string> { "Inflation", "Annual Budget", "Money" }));
    EXPECT_TRUE(card.moneyGraph->GetEntity().ActiveSelf());
    EXPECT_FALSE(card.yAxisContainer->ActiveSelf()) << "the money graph has no value axis";
    card.OnPeace();
    EXPECT_FALSE(card.moneyGraph->GetEntity().ActiveSelf());
    EXPECT_TRUE(card.peaceGraph->GetEntity().ActiveSelf());
    EXPECT_EQ(Key(), (std::vector<std::string> { "Peace Progress", "Negotiation Strength" }));
    EXPECT_TRUE(card.yAxisContainer->ActiveSelf());
    EXPECT_EQ(card.bottom->Text(), "10%");
    EXPECT_EQ(card.mid->Text(), "50%");
    EXPECT_EQ(card.top->Text(), "100%");
    EXPECT_EQ(card.graphTitle->Text(), "Peace");
    card.OnAuthority();
    // The reputation line comes first, followed by at least one and at most three lines of causes.
    EXPECT_LE(card.authorityGraph->lines().size(), 4u);
    EXPECT_GE(card.authorityGraph->lines().size(), 2u) << "the insurgents' loss is one of its causes";
    EXPECT_EQ(card.authorityGraph->lines().front(), &window->statistics().reputation);
    // Twelve turns are two months: the time axis names three.
    EXPECT_EQ(card.startDate->Text(), "Apr 2002");
    EXPECT_EQ(card.midDate->Text(), "May 2002");
    EXPECT_EQ(card.currentDate->Text(), "Jun 2002");
    EXPECT_TRUE(card.midDate->GetEntity().ActiveSelf() && card.currentDate->GetEntity().ActiveSelf());
}

TEST_P(RegionWindowTest, TheStatisticsAndTheCausesComeBackWithTheSavedGame)
{
    Turns(0, 20);
    // The points are copied by value: a reference would follow the window through the later turns
    // and the load, and compare the list with itself.
    const std::vector<eng::Vector2> money = window->statistics().money.points;
    const float top = window->statistics().money.max;
    const std::vector<eng::Vector2> insurgents = window->bundles()[0].line.points;
    const float last = window->bundles()[0].Last();
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "region.vesko.save").HasError());
    // Ten more turns and a stray 99 move the lists away from the saved state, so the load has to
    // drop what came after turn 20.
    Turns(21, 30);
    window->bundles()[0].Add(99.0f);
    const auto loaded = LoadWorldFromFile(*fixture.world, "region.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(window->statistics().money.points, money);
    EXPECT_EQ(window->statistics().money.max, top);
    EXPECT_EQ(window->bundles()[0].line.points, insurgents);
    EXPECT_EQ(window->bundles()[0].Last(), last);
    EXPECT_EQ(fixture.Region().reputationAccounts.Accounts()[0].lastValue, last)
        << "the region's own account is the one restored";
}

TEST_P(RegionWindowTest, TheRegionKeyTogglesItsCardAndTheStatisticsKeyItsOwn)
{
    EXPECT_TRUE(Press(false));
    OpenFully();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), Desktop() ? "region" : "worldOverview");
    EXPECT_TRUE(Press(false));
    CloseFully();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(Press(true));
    OpenFully();
    EXPECT_EQ(window->CurrentCard(), "stats");
    // The region key closes the window when its default card is in front. Over the statistics it
    // changes the card and the window stays open.
    EXPECT_TRUE(Press(false)) << "the region key brings the default card back from the statistics";
    OpenFully();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), Desktop() ? "region" : "worldOverview");
    window->Close();
    CloseFully();
    fixture.world->nexusPlaced = false;
    EXPECT_FALSE(Press(false)) << "before the headquarters stands the key does nothing";
    fixture.world->nexusPlaced = true;
}

/// The rectangle an interface element covers on the screen.
eng::Rect OnScreen(const eng::Entity& element)
{
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    return { corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y };
}

TEST_P(RegionWindowTest, TheWorldOverviewIsShownOnItsCardInsideTheWindowAndGoesWithIt)
{
    WorldOverview* overview = view->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(window->worldOverview.Get(), overview) << "the screen's world overview is the window's";
    EXPECT_NE(overview->GetEntity().GetInParents<RegionWindow>(true), nullptr) << "and lies inside the window";
    const std::string card = Desktop() ? "region" : "worldOverview";

    view->OpenWorldOverview();
    for (int frame = 0; frame < 120 && !overview->IsOpen(); ++frame)
        fixture.harness.Step(1);
    ASSERT_TRUE(window->IsOpen()) << "the world overview opens the region window";
    EXPECT_EQ(window->CurrentCard(), card);
    ASSERT_TRUE(overview->IsOpen());
    const eng::Rect box = OnScreen(window->panelGroup.Get()->GetTransform().Children().front()->GetEntity());
    const eng::Rect shown = OnScreen(overview->panelGroup.Get()->GetTransform().Children().front()->GetEntity());
    EXPECT_GE(shown.x, box.x);
    EXPECT_GE(shown.y, box.y);
    EXPECT_LE(shown.x + shown.width, box.x + box.width);
    EXPECT_LE(shown.y + shown.height, box.y + box.height) << "the overview stands within the window's box";
    // Lying inside the box is not enough, since an empty rectangle would pass as well. In a box of
    // 1000 by 500 the overview must cover more than 150000.
    EXPECT_GT(shown.width * shown.height, 0.3f * box.width * box.height);
    // OnModeKey takes a position in modes, so the index is looked up by stored name. A missing
    // name gives modes.size(), which the assertion below rejects before the index is used.
    const size_t terrain
        = static_cast<size_t>(std::ranges::find(overview->modes, std::string("terrain"), &WorldOverview::Bundle::stored)
            - overview->modes.begin());
    ASSERT_LT(terrain, overview->modes.size());

    // Another card hides the overview, and its map-mode keys wait for it to come back.
    window->SwitchStats();
    fixture.harness.Step(1);
    EXPECT_FALSE(overview->IsOpen());
    EXPECT_FALSE(overview->OnModeKey(terrain));
    // The overview sits on a different card in each layout, so the way back to it differs too.
    if (Desktop())
        window->SwitchRegion();
    else
        window->SwitchWorldOverview();
    for (int frame = 0; frame < 120 && !overview->IsOpen(); ++frame)
        fixture.harness.Step(1);
    ASSERT_TRUE(overview->IsOpen()) << "its card shows it again";
    EXPECT_TRUE(overview->OnModeKey(terrain));
    EXPECT_EQ(overview->Current().stored, "terrain");

    // The region key is the window's: it closes the window with the overview, and nothing stays held.
    const ButtonEvents::Key key;
    EXPECT_FALSE(overview->OnToggleKey(key)) << "the overview leaves the key to its window";
    EXPECT_TRUE(Press(false));
    for (int frame = 0; frame < 120 && (window->IsFading() || overview->IsFading()); ++frame)
        fixture.harness.Step(1);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(overview->IsOpen());
    // The qualified call skips any override in WorldOverview and asks the Window base, so the
    // overview has to be closed itself and not just hidden with its card.
    EXPECT_FALSE(overview->Window::IsOpen()) << "the overview closed with its window";
    EXPECT_FALSE(view->HasOpenWindows());
    EXPECT_TRUE(view->hideUI.Available()) << "the map's interface shows again";
}

TEST_P(RegionWindowTest, TheRegionCardListsEveryZoneUnderItsControl)
{
    if (!Desktop()) GTEST_SKIP() << "the phone window has no region card";
    // One zone goes to each side, so those two lists hold exactly one row each and the remaining
    // zones must land in the contested list.
    fixture.Zone("Alpha").local().zone_rebel_control = true;
    fixture.Zone("Bravo").local().zone_gov_control = true;
    window->OpenWithDefault();
    OpenFully();
    window->ReloadGUI();
    // Rows sit beside their template under one parent, with the template as child 0, so the loop
    // starts at 1. Inactive rows are skipped.
    const auto rows = [](eng::Entity* rowTemplate) {
        std::vector<std::string> names;
        const auto& children = rowTemplate->GetTransform().Parent()->Children();
        for (size_t i = 1; i < children.size(); ++i)
            if (children[i]->GetEntity().ActiveSelf())
                names.push_back(children[i]->GetEntity().GetInChildren<eng::Label>(true)->Text());
        return names;
    };
    const std::vector<std::string> rebels = rows(window->templateRebels.Get());
    const std::vector<std::string> stable = rows(window->templateStable.Get());
    const std::vector<std::string> contested = rows(window->templateUnstable.Get());
    EXPECT_EQ(rebels, (std::vector<std::string> { fixture.Zone("Alpha").local().real_zone_name }));
    EXPECT_EQ(stable, (std::vector<std::string> { fixture.Zone("Bravo").local().real_zone_name }));
    EXPECT_EQ(rebels.size() + stable.size() + contested.size(), fixture.world->zones.size());
    window->ReloadGUI();
    EXPECT_EQ(rows(window->templateUnstable.Get()).size(), contested.size()) << "a reload replaces the rows";
}

TEST_P(RegionWindowTest, EachConcernRowFillsItsGradientWithTheShareOfZonesVoicingIt)
{
    if (!Desktop()) GTEST_SKIP() << "the phone window has no region card";
    projects::ZoneActions* projects = projects::ZoneActions::AddTo(*fixture.world);
    ASSERT_NE(projects, nullptr);
    // Gives a zone one active concern. The member pointer picks a priority inside the zone's own
    // LocalActions, so active_priority points into the object that holds it. The other values are
    // set alike for all three zones, leaving the concern as the difference made here.
    const auto concern = [&](const char* zone, projects::ZoneActionPriority projects::LocalActions::*wanted) {
        projects::LocalActions& local = projects->Of(fixture.Zone(zone));
        local.active_priority = &(local.*wanted);
        ZoneSimulate& z = fixture.Zone(zone).local();
        z.full_intel = true;
        z.priority_modifer = 0.5f;
        z.zone_gov_control = false;
        z.rebel_rebel = 0;
    };
    concern("Alpha", &projects::LocalActions::priority_water);
    concern("Bravo", &projects::LocalActions::priority_water);
    concern("Charlie", &projects::LocalActions::priority_health);
    window->OpenWithDefault();
    OpenFully();
    window->ReloadGUI();

    struct Row {
        std::string icon;
        std::string text;
        float fill;
    };
    std::vector<Row> shown;
    const auto& children = window->templatePriority.Get()->GetTransform().Parent()->Children();
    for (size_t i = 1; i < children.size(); ++i) {
        eng::Entity& row = children[i]->GetEntity();
        if (!row.ActiveSelf()) continue;
        ui::PriorityButton* entry = row.Get<ui::PriorityButton>();
        ASSERT_NE(entry, nullptr) << "the layout's concern row is a priority entry";
        ASSERT_NE(entry->gradientFill.Get(), nullptr);
        const eng::Material* material = entry->gradientFill.Get()->material();
        ASSERT_NE(material, nullptr) << "the gradient draws with a material of its own";
        shown.push_back({ entry->icon.Get()->GetState(), entry->title.Get()->Text(), material->GetFloat("_Fill") });
    }
    // The share is taken of all zones, not just of those with a concern: in a world of eight the
    // fills would be 2 / 8 = 0.25 and 1 / 8 = 0.125. The row order is checked too, with the
    // concern of two zones first.
    const float zones = static_cast<float>(fixture.world->zones.size());
    const Row expected[] = { { "water", "2 zones", 2.0f / zones }, { "health", "1 zone", 1.0f / zones } };
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].icon, expected[i].icon) << i;
        EXPECT_EQ(shown[i].text, expected[i].text) << i;
        EXPECT_FLOAT_EQ(shown[i].fill, expected[i].fill) << i;
    }
    // With one shared material the last fill written would appear in both rows, so the two
    // pointers must differ. Child 0 is the template.
    const auto* first = children[1]->GetEntity().Get<ui::PriorityButton>();
    const auto* second = children[2]->GetEntity().Get<ui::PriorityButton>();
    EXPECT_NE(first->gradientFill.Get()->material(), second->gradientFill.Get()->material())
        << "each row fills its own copy of the material";
}

// Bool() yields false and true, which Desktop() returns through GetParam, so false runs the phone
// layout. The lambda ends the test names in a word instead of an index.
INSTANTIATE_TEST_SUITE_P(Layouts, RegionWindowTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& layout) { return layout.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
