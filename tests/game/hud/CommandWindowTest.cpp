/*
 * Runs the command window inside a full game screen, once for each layout prefix, against a real
 * world with a small initiatives card. The fixture builds the card, copies the screen template,
 * joins it to the world and steps frames until the window stands in its place. Tests then act
 * through key listeners, hex clicks or direct calls, and read the results back from labels, bars,
 * the card and saved games. The money, the turn number and the ability switch are shared state
 * that several tests set by hand. Bars and rows show new values after a reload or refresh, so
 * tests that write to the region or a tech directly call one before reading. The last test checks
 * the corruption sentence alone, with no screen.
 */
#include "game/hud/CommandWindow.h"
#include "game/hud/CommandOverview.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/ListInitiativeHistoryItem.h"
#include "game/hud/TechCardView.h"
#include "game/initiatives/Tech.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/initiatives/TechCard.h"
#include "game/view/GameView.h"
#include "game/view/KorvunButton.h"
#include "game/view/NewsPage.h"
#include "game/view/RegionWindow.h"
#include "game/view/TabGroup.h"
#include "game/world/GlobalState.h"
#include "game/world/ReplaySystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSaves.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/CSVContainer.h"
#include "foundation/data/Locale.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A few initiatives of each tab: two civilian ones side by side, one needing the other, one padlocked, one
/// dearer than the money, and a government and a military one.
const char* const kInitiatives
    = "\"ident\",\"tab_classification\",\"name\",\"flavour\",\"grid_location\",\"dollar_cost_to_do\","
      "\"inflation_modifier\",\"padlock\",\"required_initiatives_and\",\"tech_icon\",\"visual_pro_gov\","
      "\"base_corruption_change\"\n"
      "\"wells\",\"Civilian\",\"Village Wells\",\"Clean water close to home.\",\"0\",\"4\",\"1\",\"\",\"\","
      "\"techicons/water\",\"2\",\"0.01\"\n"
      "\"pumps\",\"Civilian\",\"Water Pumps\",\"More water.\",\"1\",\"6\",\"1\",\"\",\"wells\",\"techicons/water\","
      "\"0\",\"0\"\n"
      "\"clinic\",\"Civilian\",\"Clinic\",\"A doctor for the district.\",\"11\",\"5\",\"1\",\"true\",\"\","
      "\"techicons/health\",\"0\",\"0\"\n"
      "\"dam\",\"Civilian\",\"Great Dam\",\"Power for all.\",\"22\",\"90\",\"1\",\"\",\"\",\"techicons/electric\","
      "\"0\",\"0\"\n"
      "\"police\",\"Government\",\"Police\",\"Order.\",\"0\",\"3\",\"1\",\"\",\"\",\"techicons/security\",\"0\","
      "\"0\"\n"
      "\"militia\",\"Military\",\"Militia\",\"Local guards.\",\"0\",\"3\",\"1\",\"\",\"\",\"techicons/military\","
      "\"0\",\"0\"\n";

using Key = ButtonEvents::Key;
using korvun::engine::Locale;

/// The decisions rig's game (headquarters placed) with an initiatives card, under the game's own screen of a layout.
class CommandWindowTest : public testing::TestWithParam<const char*> {
protected:
    // The card goes into the world before the screen is copied and joined, so the window finds it
    // from its first frame. The window and its card view can be fetched only after frames have
    // run, since the window takes its place during the first one.
    void SetUp() override
    {
        card = ui::TechCard::AddTo(rig.World());
        ASSERT_NE(card, nullptr);
        korvun::engine::CSVContainer sheet(kInitiatives, "command window test initiatives", true, 0);
        card->InitFromSheet(sheet, rig.World().launch());
        // At 20 the money covers every initiative of the sheet except the dam at 90, which the
        // refusal tests depend on.
        rig.Region().dollar_currency = 20.0f;
        {
            // Packaged data is in force for this block only. A test that needs packaged files
            // later has to open a scope of its own, as the history row test does.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            // The layout prefix goes in front of the template path, so the desktop run loads
            // "PC/prefabs/hud/GameView".
            eng::Entity& copy
                = eng::Copy(*eng::Resources::LoadTemplate(std::string(GetParam()) + "prefabs/hud/GameView"),
                    &canvas->GetEntity().GetTransform());
            view = copy.Get<GameView>();
            keys = &eng::CreateEntity("Keys").Add<ButtonEvents>();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Join(rig.World()));
        view->ListenTo(*keys);
        Frames(2);
        window = dynamic_cast<CommandWindow*>(view->commandWindow.Get());
        ASSERT_NE(window, nullptr) << "the screen's command window takes its place on its first frame";
        techs = window->techs.Get();
        ASSERT_NE(techs, nullptr);
    }
    // The ability switch is static and outlives the fixture. A test that stops at a failed ASSERT
    // between Retain and Release would leave it held and make the window refuse to open in later
    // tests, so it is released until it is free.
    void TearDown() override
    {
        while (!GlobalState::IsActiveAbility().Available())
            GlobalState::IsActiveAbility().Release();
    }
    void Frames(int count) { rig.tokens.fixture.harness.Step(count); }
    static Key KeyOf(ButtonEvent::Ident binding) { return Key { 0, &ButtonEvent::Get(binding), 0.0f }; }
    /// Presses the binding through the screen's key listener; answers whether a handler used it.
    bool Press(ButtonEvent::Ident binding)
    {
        // Listeners are asked in list order and the first one that answers true ends the search. A
        // false result therefore means that each listener for this binding declined the key.
        const Key key = KeyOf(binding);
        for (const ButtonEvents::Listener& listener : keys->listeners[key.buttonEvent])
            if (listener.OnKey(key, true)) return true;
        return false;
    }
    /// Opens the window with its key and lets it fade in; the money is then 20 whatever the frames paid.
    void OpenWindow()
    {
        // This calls the window's own handler rather than going through Press, so listener order
        // plays no part in tests that merely need the window open.
        ASSERT_TRUE(window->OnButtonOpen(KeyOf(ButtonEvent::Ident::command_window)));
        Frames(20);
        ASSERT_TRUE(window->IsOpen());
        rig.Region().dollar_currency = 20.0f;
    }
    // Finds a hex on the tab shown now, so the right tab has to be open first. ASSERT cannot be
    // used in a function that returns a reference, because it returns without a value; the throw
    // fails the test and names the ident.
    ui::HexTile& Hex(const char* ident) const
    {
        ui::HexTile* tile = card->GetHexTileByTech(ident);
        if (tile == nullptr) throw std::runtime_error(std::string("no hex shows ") + ident);
        return *tile;
    }
    // The preview is a signed change and not the new total: selecting an initiative that costs 4
    // gives -4, while the fill stays at 20.
    float Preview(const eng::Handle<ui::ProgressIndicator>& bar) const { return bar.Get()->previewValue; }
    float Value(const eng::Handle<ui::ProgressIndicator>& bar) const { return bar.Get()->fillValue; }

    DecisionsRig rig;
    // These pointers refer to objects in the world and in the copied screen. The fixture deletes
    // none of them.
    ui::TechCard* card = nullptr;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    ButtonEvents* keys = nullptr;
    CommandWindow* window = nullptr;
    TechCardView* techs = nullptr;
};

TEST_P(CommandWindowTest, OpeningIsRefusedWithItsReasonAndTheKeyLeftToOthers)
{
    // Holding the switch stands in for an ability being aimed, which is the first of the two
    // refusals tested.
    GlobalState::IsActiveAbility().Retain();
    EXPECT_EQ(window->OpenRefusal(), std::optional<std::string>("an ability is being aimed"));
    EXPECT_FALSE(Press(ButtonEvent::Ident::command_window)) << "the key is not consumed";
    // Twenty frames are as many as OpenWindow allows for the fade, so a window that had wrongly
    // begun to open would be seen here.
    Frames(20);
    EXPECT_FALSE(window->IsOpen());
    GlobalState::IsActiveAbility().Release();

    rig.World().nexusPlaced = false;
    EXPECT_EQ(window->OpenRefusal(), std::optional<std::string>("the headquarters is not placed yet"));
    // The second refusal goes through TryOpen instead of the key, so both ways in are shown to
    // respect OpenRefusal.
    window->TryOpen();
    Frames(20);
    EXPECT_FALSE(window->IsOpen()) << "the command button says why and leaves the window shut";
    rig.World().nexusPlaced = true;

    EXPECT_EQ(window->OpenRefusal(), std::nullopt);
    // With the ability switch free and the headquarters placed again, nothing else stands in the
    // way, and the same key press that failed above now counts as used.
    EXPECT_TRUE(Press(ButtonEvent::Ident::command_window));
    Frames(20);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(view->HasOpenWindows());
    EXPECT_FALSE(GlobalState::IsMenuShown().Available()) << "an open command window holds game time";
    EXPECT_TRUE(Press(ButtonEvent::Ident::command_window)) << "the same key closes it";
    Frames(20);
    EXPECT_FALSE(window->IsOpen());
}

TEST_P(CommandWindowTest, TheTabsSwitchBetweenTheOverviewAndEachInitiativeTabOnItsGrid)
{
    EXPECT_FALSE(Press(ButtonEvent::Ident::tab_civ)) << "a tab key does nothing while the window is shut";
    OpenWindow();
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview) << "the window opens on its overview";
    EXPECT_TRUE(window->overview.Get()->GetEntity().ActiveSelf());
    EXPECT_FALSE(techs->GetEntity().ActiveSelf());

    struct Case {
        ButtonEvent::Ident key;
        CommandWindow::Shown shown;
        const char* onGrid;
        const char* offGrid;
        ui::Tab* tab;
    };
    // The off-grid ident of each case belongs to a different tab. This proves that the grid was
    // rebuilt for the new tab and does not merely contain the expected hex.
    const Case cases[] = {
        { ButtonEvent::Ident::tab_civ, CommandWindow::Shown::Civilian, "wells", "police", window->tabCivilian.Get() },
        { ButtonEvent::Ident::tab_gov, CommandWindow::Shown::Government, "police", "wells",
            window->tabGovernment.Get() },
        { ButtonEvent::Ident::tab_milit, CommandWindow::Shown::Military, "militia", "police",
            window->tabMilitary.Get() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onGrid);
        ASSERT_TRUE(Press(c.key));
        EXPECT_EQ(window->CurrentCard(), c.shown);
        EXPECT_TRUE(techs->GetEntity().ActiveSelf());
        EXPECT_FALSE(window->overview.Get()->GetEntity().ActiveSelf());
        EXPECT_TRUE(c.tab->IsSelected());
        EXPECT_NE(card->GetHexTileByTech(c.onGrid), nullptr);
        // The lookup answers null for an initiative of another tab, even though the card itself
        // still holds it.
        EXPECT_EQ(card->GetHexTileByTech(c.offGrid), nullptr);
        // The cast relies on Shown and TechCard::Tab giving the three initiative tabs the same
        // numbers. Reordering one enum without the other breaks this line.
        EXPECT_EQ(techs->title.Get()->Text(), TechCardView::TabTitle(static_cast<ui::TechCard::Tab>(c.shown)))
            << "with no hex selected the card describes its tab";
    }
    ASSERT_TRUE(Press(ButtonEvent::Ident::tab_overview));
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview);
    EXPECT_TRUE(window->tabOverview.Get()->IsSelected());
    EXPECT_FALSE(Press(ButtonEvent::Ident::tab_multi)) << "there is no multiplayer tab in a single game";
}

TEST_P(CommandWindowTest, SelectingAnInitiativePreviewsItsChangesAndASecondClickFundsIt)
{
    OpenWindow();
    window->Show(CommandWindow::Shown::Civilian);
    window->ReloadGui();
    EXPECT_FLOAT_EQ(Value(window->fundsFill), 20.0f);
    // GetParam returns a character pointer, so one side is made a std::string to compare the text
    // and not the addresses. The phone layout prints the bare number, the desktop one adds the
    // dollar sign.
    EXPECT_EQ(window->teamCapacity.Get()->Text(), GetParam() == std::string() ? "20" : "$20");
    // Kept from before the purchase, so that the later check can ask for a rise without fixing the
    // exact amount.
    const float inflation_before = Value(window->inflationIndicator);

    ui::HexGridGraphic& grid = *techs->grid.Get();
    ui::HexTile& wells = Hex("wells");
    // ScreenCentre and HexAt have to be inverses of each other: a position computed from a hex
    // must lead back to the same hex, or clicks would land on a neighbour.
    EXPECT_EQ(grid.HexAt(grid.ScreenCentre(wells)), &wells) << "a click at a hex's centre is on that hex";
    // The first click only selects. It fills in the title, the cost and the previews, and spends
    // nothing yet.
    grid.OnHexClicked.Invoke(grid.HexAt(grid.ScreenCentre(wells)));
    EXPECT_EQ(card->selectedHex, &wells);
    EXPECT_EQ(techs->title.Get()->Text(), "Village Wells");
    EXPECT_EQ(techs->cost.Get()->Text(), "Cost: $4");
    EXPECT_FLOAT_EQ(Preview(window->fundsFill), -4.0f);
    EXPECT_GT(Preview(window->inflationIndicator), 0.0f) << "funding raises inflation";
    // The wells row has 2 under visual_pro_gov and 0.01 under base_corruption_change. Only the
    // sign of each preview is checked, which leaves the scaling free to change.
    EXPECT_GT(Preview(window->proGovernment), 0.0f) << "the wells raise the support shown";
    EXPECT_GT(Preview(window->corruption), 0.0f) << "and the corruption risk";

    grid.OnHexClicked.Invoke(&wells);
    EXPECT_TRUE(card->Find("wells")->is_applied) << "a second click on the selected hex funds it";
    // The sheet price of 4 is taken from 20, which leaves 16.
    EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 16.0f);
    EXPECT_FLOAT_EQ(Value(window->fundsFill), 16.0f) << "the bars follow the purchase";
    EXPECT_GT(Value(window->inflationIndicator), inflation_before);
    EXPECT_FLOAT_EQ(Preview(window->fundsFill), 0.0f) << "a funded initiative previews nothing";
    ASSERT_EQ(card->history.size(), 1u);
    EXPECT_EQ(wells.look, ui::HexTile::Look::Applied);
    // The pumps name the wells as their required initiative, so this hex has to be drawn anew when
    // the wells are funded, although it was not clicked itself.
    EXPECT_EQ(Hex("pumps").look, ui::HexTile::Look::Available) << "what needed the wells can be funded now";

    // Switching tabs also drops the selection. A selection kept from the old tab would point to a
    // hex that the new grid does not show.
    window->Show(CommandWindow::Shown::Government);
    EXPECT_FLOAT_EQ(Preview(window->inflationIndicator), 0.0f) << "a tab switch resets the previews";
    EXPECT_EQ(card->selectedHex, nullptr);
}

TEST_P(CommandWindowTest, EveryFundedOrTakenBackInitiativeHandsTheReplayItsTurnIdentAndDirection)
{
    ReplaySystem& replay = *rig.World().replaySystem;
    // A plain copy of the fields under test. The defaulted comparison lets the whole list be
    // checked at once, order and length included.
    struct Handed {
        ReplaySystem::RecordType type;
        int32_t gameturn;
        std::string tech;
        bool applied;
        bool operator==(const Handed&) const = default;
    };
    std::vector<Handed> handed;
    // The record arrives by reference, so its fields are copied out during the call and nothing
    // refers to it afterwards. The cast is needed because the event hands over the base record,
    // which does not carry the ident or the direction.
    const eng::Connection watch = replay.RecordHanded.Connect([&](const ReplaySystem::Record& record) {
        const auto* initiative = dynamic_cast<const ReplaySystem::Initiative*>(&record);
        ASSERT_NE(initiative, nullptr) << "the card hands initiative records only";
        handed.push_back({ record.type, record.gameturn, initiative->tech, initiative->dir });
    });
    OpenWindow();
    window->Show(CommandWindow::Shown::Civilian);
    ui::HexGridGraphic& grid = *techs->grid.Get();

    // Each change gets its own turn number, 7, 9 and 12, so a record stamped with the wrong turn
    // cannot pass by chance.
    Simulator::SetGameturn(7);
    grid.OnHexClicked.Invoke(&Hex("wells"));
    grid.OnHexClicked.Invoke(&Hex("wells")); // the second click funds it
    Simulator::SetGameturn(9);
    // Buy goes by ident and does not depend on the tab on show, so the police can be funded while
    // the civilian grid is open.
    ASSERT_EQ(card->Buy("police"), ui::TechCard::Refusal::None);
    // The dam costs 90 and less than 20 is left. This refused attempt lies between two successful
    // changes, so the expected list has three entries and not four.
    EXPECT_EQ(card->Buy("dam"), ui::TechCard::Refusal::Unaffordable);
    Simulator::SetGameturn(12);
    // The direction -1 undoes the initiative and reaches the replay as false, where a purchase
    // gives true.
    card->Apply(*card->Find("wells"), -1, true, false, false); // an event takes it back
    // The turn number is static, so it is put back to 0 before saving and for the tests that
    // follow.
    Simulator::SetGameturn(0);

    const std::vector<Handed> expected = {
        { ReplaySystem::RecordType::Initiative, 7, "wells", true },
        { ReplaySystem::RecordType::Initiative, 9, "police", true },
        { ReplaySystem::RecordType::Initiative, 12, "wells", false },
    };
    EXPECT_EQ(handed, expected) << "a refused purchase hands nothing";
    // Handing a record over and keeping it are separate: three records went through the event, yet
    // the history holds none.
    EXPECT_TRUE(replay.history.empty()) << "a running game keeps no new replay records";

    const auto saved = SaveWorldToFile(rig.World(), "replay.vesko.save");
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    const auto loaded = LoadWorldFromFile(rig.World(), "replay.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // The replay system is fetched from the world again here, so the check does not depend on the
    // earlier reference outliving the load.
    EXPECT_TRUE(rig.World().replaySystem->history.empty()) << "the saved game carries the history as it stood";
}

TEST_P(CommandWindowTest, ARefusedPurchaseSaysWhyAndChangesNothing)
{
    OpenWindow();
    // The clinic, the dam and the wells are all on the civilian grid, and Hex throws for one that
    // is not shown.
    window->Show(CommandWindow::Shown::Civilian);
    struct Case {
        const char* ident;
        const char* reason;
    };
    // One case per kind of refusal: the clinic costs only 5, so just its padlock stops it, while
    // the dam has no padlock and fails on price alone.
    const Case cases[] = {
        { "clinic", "The initiative is padlocked." },
        { "dam", "The initiative costs 90 and the money is 20." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        techs->OnSelect(&Hex(c.ident), false);
        // The check here is only that the purchase is refused; the text on the next line tells
        // which reason was found.
        EXPECT_NE(techs->BuySelected(), ui::TechCard::Refusal::None);
        EXPECT_EQ(techs->refusal.Get()->Text(), c.reason);
        EXPECT_FALSE(card->Find(c.ident)->is_applied);
        EXPECT_FLOAT_EQ(rig.Region().dollar_currency, 20.0f);
    }
    techs->OnSelect(&Hex("wells"), false);
    EXPECT_EQ(techs->refusal.Get()->Text(), "") << "another selection clears the reason";
}

TEST_P(CommandWindowTest, TheBarsReadTheRegionAndShowNoCorruptionOrInflationWhereTheGameSwitchesThemOff)
{
    OpenWindow();
    WorldSimulation& region = rig.Region();
    // The fields are written straight into the region, so the bars show them only after ReloadGui.
    region.dollar_currency = 99.9f;
    region.corruption_max = 0.25f;
    region.civ_temp_inflation = 3.0f;
    window->ReloadGui();
    EXPECT_EQ(window->teamCapacity.Get()->Text(), GetParam() == std::string() ? "99" : "$99")
        << "the money truncates toward zero";
    // The region keeps the risk as a share and the bar shows percent, so 0.25 becomes 25.
    EXPECT_FLOAT_EQ(Value(window->corruption), 25.0f) << "the risk in percent";
    EXPECT_FLOAT_EQ(Value(window->inflationIndicator), 3.0f);
    // The switches win over the stored numbers: the region still holds 0.25 and 3.0 here, but both
    // bars read 0.
    region.disable_corruption = true;
    region.disable_inflation = true;
    window->ReloadGui();
    EXPECT_FLOAT_EQ(Value(window->corruption), 0.0f);
    EXPECT_FLOAT_EQ(Value(window->inflationIndicator), 0.0f);
}

TEST_P(CommandWindowTest, ASavedGameWithTheWindowOpenLoadsBackWithItOpenOnItsTab)
{
    OpenWindow();
    window->Show(CommandWindow::Shown::Military);
    // The first save holds the window open on the military tab. The tab is changed and the window
    // closed before the second save, so the two files differ in both respects.
    const auto saved_open = SaveWorldToFile(rig.World(), "open.vesko.save");
    ASSERT_FALSE(saved_open.HasError()) << saved_open.ErrorText();
    window->Show(CommandWindow::Shown::Overview);
    // Saved as it starts to fade out, before game time runs on: closing counts.
    window->Close();
    const auto saved = SaveWorldToFile(rig.World(), "closed.vesko.save");
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();

    // Each load starts from the opposite state: the open save is loaded after the window was
    // closed, the closed one while it is open. A load that left the window alone would fail both
    // times.
    const auto loaded = LoadWorldFromFile(rig.World(), "open.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    Frames(20);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Military);
    EXPECT_TRUE(window->tabMilitary.Get()->IsSelected());

    const auto closed = LoadWorldFromFile(rig.World(), "closed.vesko.save");
    ASSERT_FALSE(closed.HasError()) << closed.ErrorText();
    Frames(20);
    EXPECT_FALSE(window->IsOpen()) << "a game saved with the window shut loads with it shut";
}

TEST_P(CommandWindowTest, ASavedGameWithTheCommandWindowAndTheNewsPageOpenLoadsBackTheWindowAndTheNews)
{
    NewsPage* page = view->newsPage.Get();
    ASSERT_NE(page, nullptr);
    // The news comes in through the world's event, as it would in play, so the page has a line to
    // save.
    rig.World().events.news.Invoke(std::string("Wells dug in Echo"), 3);
    OpenWindow();
    window->Show(CommandWindow::Shown::Civilian);
    page->Open();
    Frames(20);
    ASSERT_TRUE(page->IsOpen());
    ASSERT_TRUE(window->IsOpen()) << "the news page opens over the command window";
    const auto saved = SaveWorldToFile(rig.World(), "both.vesko.save");
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    // Both are shut and faded out before loading, so a window that is open afterwards can only
    // have been opened by the load.
    page->Close();
    window->Close();
    Frames(20);
    ASSERT_FALSE(page->IsOpen());
    ASSERT_FALSE(window->IsOpen());

    const auto loaded = LoadWorldFromFile(rig.World(), "both.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    Frames(20);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Civilian);
    // The page's lines come back; whether it stood open is not kept in the saved game yet.
    ASSERT_FALSE(page->news.empty());
    EXPECT_EQ(page->news.back().title, "Wells dug in Echo");
}

TEST_P(CommandWindowTest, TheOverviewReadsTheOperationAndListsTheFundedInitiativesTheLatestFirst)
{
    OpenWindow();
    WorldSimulation& region = rig.Region();
    // These three numbers feed the texts below: 0.5 a turn times 72 turns times the multiplier 1
    // gives the budget of 36, and the impact of 0.25 gives the 25% in the corruption sentence.
    region.pot_turn_increase = 0.5f;
    region.budget_multiplier = 1.0f;
    region.corruption_impact_gov_perception = 0.25f;
    window->ReloadGui();
    CommandOverview& overview = *window->overview.Get();
    EXPECT_EQ(overview.CalculateAnnualBudget(region), "$36") << "half a dollar a turn for 72 turns";
    const std::string phone = GetParam();
    const auto row = [&](size_t i) { return overview.infoValues[i].Get()->Text(); };
    // The phone layout puts the caption and the value into one label, while on the desktop the
    // label holds the value alone. The same row index serves both.
    EXPECT_EQ(row(1), phone.empty() ? "Length: 0 month(s)" : "0 month(s)") << "turn 0 is no month in";
    EXPECT_EQ(row(3), phone.empty() ? "Annual Budget: $36" : "$36");
    EXPECT_EQ(overview.corruptionDescription.Get()->Text(), "Corruption is reducing your Support Level by 25%");
    if (!phone.empty()) {
        // The funds graph's time axis names each month once: on turn 0 the first month alone.
        const auto axis = [&] {
            // Only labels that are switched on are collected, from the start of the axis to its
            // end, so a hidden label shortens the list instead of leaving an old date in it.
            std::vector<std::string> shown;
            for (const eng::Handle<eng::Label>* label :
                { &overview.startDate, &overview.midDate, &overview.currentDate })
                if (label->Get()->GetEntity().ActiveSelf()) shown.push_back(label->Get()->Text());
            return shown;
        };
        // The cases are written as multiples of this constant, so they still hold if the length of
        // a month changes.
        const int32_t turnsPerMonth = Simulator::weeksPerMonth;
        struct Case {
            int32_t turn;
            std::vector<std::string> shown;
        };
        // At turn 0 the start and the current month are the same, so one label is left. After one
        // month there are two ends with no month between them. After four, April to August has its
        // middle two months in, at June.
        const Case cases[] = {
            { 0, { "Apr 2002" } },
            { turnsPerMonth, { "Apr 2002", "May 2002" } },
            { 4 * turnsPerMonth, { "Apr 2002", "Jun 2002", "Aug 2002" } },
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.turn);
            Simulator::SetGameturn(c.turn);
            window->ReloadGui();
            EXPECT_EQ(axis(), c.shown);
        }
        Simulator::SetGameturn(0);
        window->ReloadGui();
        RegionWindow* region_window = view->region();
        ASSERT_NE(region_window, nullptr);
        const std::vector<ui::Line*>& funds = overview.fundsGraph.Get()->lines();
        ASSERT_EQ(funds.size(), 3u) << "inflation, annual budget and money";
        // Addresses are compared and not values, because the graph has to follow later changes to
        // the statistics without being filled again.
        EXPECT_EQ(funds[2], &region_window->statistics().money) << "the statistics' own series, not copies";
        EXPECT_EQ(overview.keyTexts[2].Get()->Text(), "Money");
    }
    eng::RecyclingScrollList& list = *overview.scroller.Get();
    EXPECT_EQ(overview.GetNumberOfCells(list), 0);
    EXPECT_TRUE(overview.nothingFunded.Get()->ActiveSelf()) << "an empty history says so";

    ASSERT_EQ(card->Buy("wells"), ui::TechCard::Refusal::None);
    ASSERT_EQ(card->Buy("police"), ui::TechCard::Refusal::None);
    // The two purchases went straight to the card, so the list is refreshed here before its rows
    // are read.
    overview.UpdateInitiativesList();
    ASSERT_EQ(overview.GetNumberOfCells(list), 2);
    EXPECT_FALSE(overview.nothingFunded.Get()->ActiveSelf());
    // Row 0 stands for the newest history entry, so the rows run against the order of purchase:
    // the police were bought second and come first.
    auto* top = dynamic_cast<ListInitiativeHistoryItem*>(overview.GetCellView(list, 0, 0));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ident.Get()->Text(), "Police") << "the latest purchase on top";
    // With two entries the valid rows are 0 and 1, which makes 2 the first one out of range.
    EXPECT_EQ(overview.GetCellView(list, 2, 0), nullptr) << "no row past the history";
}

TEST_P(CommandWindowTest, AHistoryRowShowsItsBoughtHexAndDatesThePurchaseOnceEveryZoneProjectStands)
{
    using Style = com::korvunworks::foundation::HexBackground::Type;
    OpenWindow();
    // The scope opened in SetUp has ended, and the rows look up their packaged icons as they are
    // filled. Without this one the icon checks below would have no files to find.
    const test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    ASSERT_EQ(card->Buy("wells"), ui::TechCard::Refusal::None);
    Tech& wells = *card->Find("wells");
    CommandOverview& overview = *window->overview.Get();
    eng::RecyclingScrollList& list = *overview.scroller.Get();
    // The expected date is built from the turn in the history entry with the game's own
    // formatting, so the test does not fix a date format.
    const std::string funded_on = Locale::Date(rig.World().simulator->GetDate(card->history.front().gameturn));
    struct Case {
        uint8_t completed;
        uint8_t available;
        Style style;
        const char* date; ///< Empty: the date of the purchase.
        const char* hammer;
        bool swinging;
        const char* hex;
    };
    // A purchase counts as finished when both numbers are equal, which includes 0 of 0 for an
    // initiative without projects. Then the row shows the date and a still hammer. Otherwise, as
    // with 1 of 3, it shows the progress and the hammer swings.
    const Case cases[] = {
        { 0, 0, Style::StandardHex, "", "complete", false, "bought" },
        { 1, 3, Style::StandardHex, "DONE 1/3", "animate", true, "bought" },
        { 0, 2, Style::BlueHex, "DONE 0/2", "animate", true, "boughtBlue" },
        { 4, 4, Style::governor_hex, "", "complete", false, "boughtGov" },
        { 2, 5, Style::Red, "DONE 2/5", "animate", true, "boughtRebel" },
    };
    for (const Case& c : cases) {
        wells.num_actions_completed = c.completed;
        wells.num_actions_available = c.available;
        wells.hex_style = c.style;
        overview.UpdateInitiativesList();
        // The row is asked for anew in each round, since a refresh may hand out a different or
        // reused row object.
        auto* row = dynamic_cast<ListInitiativeHistoryItem*>(overview.GetCellView(list, 0, 0));
        ASSERT_NE(row, nullptr);
        const std::string label = std::to_string(c.completed) + "/" + std::to_string(c.available);
        EXPECT_EQ(row->ident.Get()->Text(), "Village Wells") << label;
        EXPECT_EQ(row->date.Get()->Text(), *c.date != '\0' ? std::string(c.date) : funded_on) << label;
        EXPECT_EQ(row->hammer.Get()->GetState(), c.hammer) << label;
        EXPECT_EQ(row->hammerAnimation.Get()->Enabled(), c.swinging) << label;
        EXPECT_EQ(row->hex.Get()->GetState(), c.hex) << label;
        EXPECT_TRUE(row->tech.Get()->GetEntity().ActiveSelf()) << "the packaged icon is found: " << label;
        ASSERT_NE(row->tech.Get()->sprite, nullptr);
        EXPECT_EQ(row->tech.Get()->material, nullptr) << "a packaged icon keeps the row's own look";
    }

    // A scenario's own picture (here one that cannot be found) is drawn at its fixed size; a recycled row that
    // shows a packaged icon again has the template's size back.
    const eng::Vector2 template_size = overview.listItem.Get()->tech.Get()->Rect()->SizeDelta();
    const std::string packaged = wells.tech_icon;
    wells.tech_icon = "flags/our_own.png";
    overview.UpdateInitiativesList();
    auto* custom = dynamic_cast<ListInitiativeHistoryItem*>(overview.GetCellView(list, 0, 0));
    ASSERT_NE(custom, nullptr);
    EXPECT_FALSE(custom->tech.Get()->GetEntity().ActiveSelf()) << "a picture not found is left out";
    // The size and the material are set even though the picture is missing and its entity is
    // switched off, so this row carries three changes that its next use has to undo.
    EXPECT_EQ(custom->tech.Get()->Rect()->SizeDelta(),
        (eng::Vector2 { ListInitiativeHistoryItem::kCustomIconSide, ListInitiativeHistoryItem::kCustomIconSide }));
    ASSERT_NE(custom->hexMaterial, nullptr) << "the layout gives custom pictures a material";
    EXPECT_EQ(custom->tech.Get()->material, custom->hexMaterial);
    // Going back to the packaged icon checks that undoing: the entity is on again, the size is the
    // template's and the custom material is gone.
    wells.tech_icon = packaged;
    overview.UpdateInitiativesList();
    auto* again = dynamic_cast<ListInitiativeHistoryItem*>(overview.GetCellView(list, 0, 0));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->tech.Get()->GetEntity().ActiveSelf());
    EXPECT_EQ(again->tech.Get()->Rect()->SizeDelta(), template_size);
    EXPECT_EQ(again->tech.Get()->material, nullptr);
}

// The parameter is a path prefix. Test names may hold only letters, digits and underscores, so
// "PC/" cannot serve as one and the lambda supplies a readable name.
INSTANTIATE_TEST_SUITE_P(Layouts, CommandWindowTest, testing::Values("", "PC/"),
    [](const testing::TestParamInfo<const char*>& layout) { return layout.param[0] == '\0' ? "Phone" : "Desktop"; });

// CorruptionText is static and needs only the number, so this test runs without the fixture and
// once instead of once per layout.
TEST(CommandOverview, TheCorruptionSentenceTurnsAtHalfAPercentAndClampsItsShare)
{
    struct Case {
        float impact;
        const char* text;
    };
    // The share is turned into a whole percentage: 0.004 is 0.4%, which rounds to nothing, while
    // 0.0051 is 0.51% and rounds up to 1%. Negative shares count as very low, and 1.7 is held at
    // 100%.
    const Case cases[] = {
        { 0.004f, "Corruption is very low. It is not reducing your Support" },
        { -0.3f, "Corruption is very low. It is not reducing your Support" },
        { 0.0051f, "Corruption is reducing your Support Level by 1%" },
        { 0.25f, "Corruption is reducing your Support Level by 25%" },
        { 1.7f, "Corruption is reducing your Support Level by 100%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandOverview::CorruptionText(c.impact), c.text) << c.impact;
}

} // namespace
} // namespace korvun::game::test
