// The developers' tools in a running game: the debug window's live values, a slider moving the region's rules,
// the features page's spawns and money, the field watch's search, and the desktop map's performance toggles.

#include "GameViewWindowSteps.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/debug/DebugButtons.h"
#include "game/debug/DebugFeatures.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugSliderRows.h"
#include "game/debug/DebugTable.h"
#include "game/debug/DebugTools.h"
#include "game/debug/DebugWindow.h"
#include "game/debug/PerfToggles.h"
#include "game/menus/MenuHome.h"
#include "game/tokens/CaveToken.h"
#include "game/windows/MenuPopup.h"

#include "eng/ui/Canvas.h"
#include "eng/ui/Dropdown.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/TextField.h"
#include "foundation/data/Locale.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

/// The value the table shows for the key; empty when it shows no such row.
std::string ShownValue(const DebugTable& table, const std::string& key)
{
    // The first row with the key wins. A row whose value is empty cannot be told from a missing
    // row.
    for (const auto& [shownKey, value] : table.Shown())
        if (shownKey == key) return value;
    return {};
}

TEST_F(GameViewWindowTest, TheDeveloperReadsLiveValuesMovesASliderChangesTheGameAndWatchesAField)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(InstallDebugToolsOnScreen(engine, App::sharedSettings()))
        << "the screen takes the developer tools once";
    // The second call must refuse, otherwise the screen would carry two sets of tools and the
    // lookups below could find either.
    EXPECT_FALSE(InstallDebugToolsOnScreen(engine, App::sharedSettings()));
    // Both pages start closed, so the search has to include inactive objects.
    auto* window = screen->GetEntity().GetInChildren<DebugWindow>(true);
    auto* features = screen->GetEntity().GetInChildren<DebugFeatures>(true);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(features, nullptr);
    // The world finds the page by name as something it simulates. The cast gives both sides of the
    // comparison the same pointer type.
    EXPECT_EQ(world->TakenOver("DebugFeatures"), static_cast<ISimulate*>(features));
    const auto* opener = engine.GetScenes().FindOfType<DebugToolButtons>();
    ASSERT_NE(opener, nullptr);
    std::vector<eng::Button*> openers = opener->GetEntity().GetAllInChildren<eng::Button>();
    ASSERT_EQ(openers.size(), 2u);
    // The order of the openers is relied on throughout: the first opens the debug window, the
    // second the features page.
    ASSERT_EQ(openers[0]->GetEntity().name, "Open Debug");

    // The window opens on its variables: the turn counts on while it stays open.
    AnswerDialogs(engine);
    // The last dialog's fade-out, which holds the pointer, ends first.
    Wait(engine, 40);
    ASSERT_EQ(ShownDialog(engine), nullptr);
    ClickOn(engine, openers[0]->GetEntity());
    Wait(engine, 40);
    ASSERT_TRUE(window->IsOpen()) << window->IsFading() << " " << window->GetEntity().ActiveInHierarchy() << " "
                                  << (features->IsOpen() || features->IsFading());
    EXPECT_EQ(window->CurrentCard(), "variables");
    // Kept as text so that a missing row shows up as empty here, before it is turned into a number
    // further down.
    const std::string before = ShownValue(*window->debugVariables, "turn");
    ASSERT_FALSE(before.empty()) << "the table shows the turn";
    const int32_t start = Simulator::gameturn();
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    // The world's dialogs, which would stop the clock behind the window, are held back while the turns run.
    EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
    ASSERT_NE(popup, nullptr);
    popup->SupressAllDialogs(true);
    // A missing row counts as -1. Turning an empty text into a number would throw, while -1 simply
    // keeps the loop below waiting.
    const auto shownTurn = [&] {
        const std::string shown = ShownValue(*window->debugVariables, "turn");
        return shown.empty() ? -1 : std::stoi(shown);
    };
    // Ends once the table shows ten turns more than at the start, for example 15 when it began at
    // 5, or gives up after 1500 frames so that a stopped clock fails the test and does not hang
    // it.
    for (int frame = 0; frame < 1500 && shownTurn() < start + 10; ++frame) {
        // Cleared every frame, since new dialogs can queue up as turns pass.
        world->dialogs.clear();
        Frame(engine);
    }
    // Dialogs are allowed again and the clock is paused before the values are compared. The two
    // frames after that let the table catch up with the last turn.
    popup->SupressAllDialogs(false);
    world->simulator->Pause();
    Wait(engine, 2);
    EXPECT_GE(shownTurn(), std::stoi(before) + 10) << "refreshed each turn while open, from " << before;
    // The table may lag behind the simulation but must never show a turn that has not been
    // reached.
    EXPECT_GE(Simulator::gameturn(), shownTurn());
    Screenshot(engine, "debug_window_variables_540x960.png");

    // A slider of the region: a click at three quarters of its track sets the rule's value.
    world->SetZoneSelected(nullptr, FailReason::None, false);
    ClickOn(engine, window->tabButtons[2]->GetEntity());
    Wait(engine, 3);
    EXPECT_EQ(window->CurrentCard(), "sliders");
    DebugSliderRows::Bundle* corruption = window->debugSliders->Find("corruption");
    ASSERT_NE(corruption, nullptr) << "the region's sliders are shown with no zone selected";
    // Corners 0 and 2 lie opposite each other, which gives the track's extent. On a track from x
    // 100 to x 300 the click lands at 100 + 0.75 x 200 = 250, halfway up its height.
    const std::array<eng::Vector3, 4> track = corruption->slider->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { track[0].x + 0.75f * (track[2].x - track[0].x), (track[0].y + track[2].y) / 2 });
    Wait(engine, 2);
    // The tolerance is wide because a click on the track need not give exactly the same fraction
    // as the slider's value. The row and the world are then compared tightly, as they must hold
    // one and the same number.
    EXPECT_NEAR(world->simulation->corruption, 0.75f, 0.05f) << "the world follows the slider";
    EXPECT_NEAR(corruption->slider->Value(), world->simulation->corruption, 1e-6f) << "and the row shows the world";
    // Three decimals, so a value of 0.75 reads 0.750.
    EXPECT_EQ(corruption->value->Text(), korvun::engine::Format("{0:F3}", world->simulation->corruption));
    Screenshot(engine, "debug_window_sliders_540x960.png");

    // The buttons page opens the language beta; each of its buttons makes its language the player's, and the
    // popup reads the same whatever the language.
    ClickOn(engine, window->tabButtons[4]->GetEntity());
    Wait(engine, 3);
    ASSERT_EQ(window->CurrentCard(), "buttons");
    // Each pass starts again from the buttons page and opens the popup afresh, since choosing a
    // language ends the previous one.
    for (const auto& [label, ident] :
        { std::pair { MenuHome::kPashtoLabel, "pa" }, std::pair { MenuHome::kDariLabel, "da" } }) {
        eng::Button* betaButton = nullptr;
        // Handles are tested before use because a listed button may no longer exist.
        for (const eng::Handle<eng::Button>& shown : window->debugButtons->buttons)
            if (shown && shown->GetEntity().name == DebugButtons::kLanguageBetaLabel) betaButton = shown.Get();
        ASSERT_NE(betaButton, nullptr);
        ClickOn(engine, betaButton->GetEntity());
        Wait(engine, 30);
        // A popup closed in the previous pass may still be found among the objects, so only one
        // that is not closed and bears the right title counts.
        MenuPopup* beta = nullptr;
        for (MenuPopup* open : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!open->IsClosed() && open->title && open->title->Text() == MenuHome::kNewLanguageTitle) beta = open;
        ASSERT_NE(beta, nullptr) << label;
        EXPECT_NE(beta->description->Text().find("None of us speaks Pashto or Dari"), std::string::npos);
        // Wrapped in a view so that the characters are compared: two plain character pointers
        // would be compared by address. The picture is taken once, in the first pass.
        if (std::string_view(ident) == "pa") Screenshot(engine, "language_beta_popup_540x960.png");
        // The button is found through the text of a label beneath it, as the player would read it.
        eng::Button* choice = nullptr;
        for (eng::Button* button : beta->GetEntity().GetAllInChildren<eng::Button>())
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>())
                if (text->Text() == label) choice = button;
        ASSERT_NE(choice, nullptr) << label;
        ClickOn(engine, choice->GetEntity());
        Wait(engine, 30);
        // Both the language in use now and the stored choice must change, since either could be
        // updated without the other.
        EXPECT_EQ(korvun::engine::Locale::CurrentLanguage().ident, ident);
        EXPECT_EQ(App::sharedSettings().selectedLanguageIdentifierv2, ident) << "kept as the player's choice";
    }
    // The language is reached through static calls and would stay as the loop left it, so it goes
    // back to English before the other pages are read.
    korvun::engine::Locale::SwitchLanguage(korvun::engine::Locale::EN());
    ClickOn(engine, window->closeButton->GetEntity());
    Wait(engine, 40);
    EXPECT_FALSE(window->IsOpen());

    // The features page: a cave in the selected zone and money for the region, through its own buttons.
    ZoneController* zone = world->zones[1];
    // The selection decides where the cave goes, so it is set before the page opens. The count
    // below looks at the same zone.
    world->SetZoneSelected(zone, FailReason::None, false);
    ClickOn(engine, openers[1]->GetEntity());
    Wait(engine, 40);
    ASSERT_TRUE(features->IsOpen());
    const auto caves = [&] {
        size_t count = 0;
        for (Token* token : zone->tokens)
            if (dynamic_cast<CaveToken*>(token) != nullptr) ++count;
        return count;
    };
    // Counted beforehand because the zone may already hold caves, and only the difference of one
    // matters.
    const size_t cavesBefore = caves();
    ASSERT_TRUE(features->SelectQuantity("cave"));
    ClickOn(engine, features->addButton->GetEntity());
    Wait(engine, 2);
    EXPECT_EQ(caves(), cavesBefore + 1) << "a cave spawned in the selected zone";
    // Read right before the click so that only the button's step of 100 separates the two values.
    // Removing must then bring back the same amount.
    const float money = world->simulation->dollar_currency;
    ASSERT_TRUE(features->SelectQuantity("Dollars"));
    ClickOn(engine, features->addButton->GetEntity());
    Wait(engine, 2);
    EXPECT_FLOAT_EQ(world->simulation->dollar_currency, money + 100.0f);
    ClickOn(engine, features->removeButton->GetEntity());
    Wait(engine, 2);
    EXPECT_FLOAT_EQ(world->simulation->dollar_currency, money) << "the remove button takes it away again";
    // Compares the number of entries only, not their names or order.
    EXPECT_EQ(features->dropdown->options.size(), DrawnDebugRenderModes().size())
        << "the map views offered are the views the map draws";
    Screenshot(engine, "debug_features_540x960.png");
    ClickOn(engine, features->closeButton->GetEntity());
    Wait(engine, 40);

    // The field watch: a search for stab offers the region's stability first; added, its label shows it.
    world->SetZoneSelected(nullptr, FailReason::None, false);
    ClickOn(engine, openers[0]->GetEntity());
    Wait(engine, 40);
    ClickOn(engine, window->tabButtons[5]->GetEntity());
    Wait(engine, 3);
    korvun::debug::DebugOverlay* overlay = window->debugOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    // The field must have the focus before text is sent, and the frame after it lets the field
    // take the typed letters in.
    ClickOn(engine, overlay->inputField->GetEntity());
    eng::test::Text("stab");
    Frame(engine);
    ASSERT_FALSE(overlay->Results().empty())
        << "typed: '" << overlay->inputField->text() << "' focused " << overlay->inputField->isFocused() << " sources "
        << overlay->sources.size();
    // Both records keep a stability; the two lead the list, and the developer picks the region's from it.
    ASSERT_GE(overlay->Results().size(), 2u);
    // Copied as texts, because adding a field changes the list of results. Either order is
    // accepted, so both checks search the pair.
    const std::vector<std::string> leading = { overlay->Results()[0].Text(), overlay->Results()[1].Text() };
    EXPECT_NE(std::find(leading.begin(), leading.end(), "stability (global)"), leading.end());
    EXPECT_NE(std::find(leading.begin(), leading.end(), "stability (local)"), leading.end());
    ClickOn(engine, overlay->dropdown->GetEntity());
    Wait(engine, 2);
    ASSERT_TRUE(overlay->dropdown->IsExpanded());
    const std::vector<eng::UiRect*> items = overlay->dropdown->ShownItems();
    // The dropdown lists its items in the order of the results. If the local one leads, the global
    // one is item 1.
    const size_t global = leading[0] == "stability (global)" ? 0 : 1;
    // Guards the index below: a list with a single item would not hold item 1.
    ASSERT_GT(items.size(), global);
    ClickOn(engine, items[global]->GetEntity());
    Wait(engine, 2);
    EXPECT_EQ(overlay->dropdown->captionText->Text(), "stability (global)");
    ClickOn(engine, overlay->addButton->GetEntity());
    ASSERT_EQ(overlay->fields.size(), 1u);
    // With the global member taken out, the local one moves to the front, so the next click on the
    // add button watches it without another choice from the dropdown.
    EXPECT_EQ(overlay->Results().front().Text(), "stability (local)") << "a watched member is offered no more";
    ClickOn(engine, overlay->addButton->GetEntity());
    ASSERT_EQ(overlay->fields.size(), 2u) << "the zones' stability is watched too";
    // Called directly so that the labels are filled from the present values, without waiting for
    // the game to refresh them.
    overlay->UpdateOverlay(*world->simulation, *world);
    ASSERT_NE(overlay->fields.front().label.Get(), nullptr);
    // The label has the name on one line and the value with two decimals below, so a stability of
    // 0.5 reads 0.50.
    EXPECT_EQ(overlay->fields.front().label->Text(),
        "stability\n" + korvun::engine::Format("{0:F2}", world->simulation->stability()));
    ClickOn(engine, window->closeButton->GetEntity());
    Wait(engine, 40);
    Screenshot(engine, "debug_overlay_540x960.png");
}

TEST_F(DesktopGameViewWindowTest, TheDebugWindowOpensOverTheDesktopMapOnItsValues)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(InstallDebugToolsOnScreen(engine, App::sharedSettings()));
    auto* window = screen->GetEntity().GetInChildren<DebugWindow>(true);
    ASSERT_NE(window, nullptr);
    // The welcome dialog put away, and its fade-out, which holds the pointer, over.
    if (EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>()) {
        popup->SupressAllDialogs(true);
        popup->CloseAll();
    }
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    const auto* opener = engine.GetScenes().FindOfType<DebugToolButtons>();
    ASSERT_NE(opener, nullptr);
    // The first button under the opener is the debug window's. The midpoint of two opposite
    // corners is its centre.
    const std::array<eng::Vector3, 4> corners = opener->GetEntity()
                                                    .GetAllInChildren<eng::Button>()
                                                    .front()
                                                    ->GetEntity()
                                                    .Get<eng::UiRect>()
                                                    ->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(ShownValue(*window->debugVariables, "turn").empty());
    Screenshot(engine, "debug_window_variables_1280x720.png");

    // The buttons page: a competitive win and then a loss against a player of the same rank, as the settings file
    // keeps them.
    const auto clickOn = [&](const eng::Component& control) {
        const std::array<eng::Vector3, 4> at = control.GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        Click(engine, { (at[0].x + at[2].x) / 2, (at[0].y + at[2].y) / 2 });
        for (int frame = 0; frame < 3; ++frame)
            Frame(engine);
    };
    clickOn(*window->tabButtons[4]);
    ASSERT_EQ(window->CurrentCard(), "buttons");
    // Null when no live button has the label. Both labels are asserted before their buttons are
    // dereferenced further down.
    const auto button = [&](const char* label) -> eng::Button* {
        for (const eng::Handle<eng::Button>& shown : window->debugButtons->buttons)
            if (shown && shown->GetEntity().name == label) return shown.Get();
        return nullptr;
    };
    ASSERT_NE(button(DebugButtons::kVersusWinLabel), nullptr);
    ASSERT_NE(button(DebugButtons::kVersusLossLabel), nullptr);
    Screenshot(engine, "debug_window_buttons_1280x720.png");
    // Flushes the shared settings and then reads the file into a new object, so the numbers come
    // from what was stored and not from memory. The flush uses a non-fatal check because a fatal
    // one cannot return from a function that gives back a value.
    const auto stored = [] {
        EXPECT_FALSE(App::FlushSharedSettings().HasError());
        GameSettings settings("gamesettings.bin");
        return std::array<int32_t, 4> { settings.versus_rank, settings.versus_win_streak, settings.versus_win_count,
            settings.versus_best_rank };
    };
    const std::array<int32_t, 4> before = stored();
    const GameSettings& held = App::sharedSettings();
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    ASSERT_EQ(before,
        (std::array<int32_t, 4> {
            held.versus_rank, held.versus_win_streak, held.versus_win_count, held.versus_best_rank }));
    // The gain worked out below holds only for a first win: with a streak already running, the
    // factor of 20 would not be 1.
    ASSERT_EQ(before[1], 0) << "no win streak yet";
    // A first win in a row, no tier apart: 20 x 1 + 110; a loss then takes 100 and ends the streak.
    clickOn(*button(DebugButtons::kVersusWinLabel));
    const int32_t won = before[0] + 130;
    // From a rank of 0 the win gives 130, the streak becomes 1 and the win count rises by one. The
    // best rank moves only if 130 beats it.
    EXPECT_EQ(stored(), (std::array<int32_t, 4> { won, 1, before[2] + 1, std::max(before[3], won) }));
    clickOn(*button(DebugButtons::kVersusLossLabel));
    // From 130 the loss leads to 30 and a streak of 0, while the win count and the best rank stay
    // as the win left them.
    EXPECT_EQ(stored(), (std::array<int32_t, 4> { won - 100, 0, before[2] + 1, std::max(before[3], won) }));
}

TEST_F(DesktopGameViewWindowTest, ThePerformanceTogglesTakeTheZonesOffTheDesktopMapAndSpaceHidesThePanel)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    ASSERT_FALSE(HasFatalFailure());
    if (EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>()) {
        popup->SupressAllDialogs(true);
        popup->CloseAll();
    }
    ASSERT_TRUE(InstallDebugToolsOnScreen(engine, App::sharedSettings()));
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    auto* toggles = engine.GetScenes().FindOfType<PerfToggles>();
    ASSERT_NE(toggles, nullptr) << "the desktop map has its performance toggles";
    // A fixed number, so adding or removing a toggle means changing it here as well.
    ASSERT_EQ(toggles->buttons.size(), 31u);
    const PerfToggles::Bundle* zones = toggles->Find("Zones");
    ASSERT_NE(zones, nullptr);
    eng::Entity* zonesObject = engine.GetScenes().FindEntity("Zones");
    ASSERT_NE(zonesObject, nullptr);
    // The click flips the state, so the zones must start out shown for it to hide them.
    ASSERT_TRUE(zonesObject->ActiveSelf());

    // A player's click on the toggle: the zones leave the picture and the button says so.
    const std::array<eng::Vector3, 4> corners = zones->button->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    // Read through the pointer taken earlier: the toggle deactivates the object and leaves it in
    // existence.
    EXPECT_FALSE(zonesObject->ActiveSelf());
    EXPECT_EQ(zones->button->GetEntity().GetInChildren<eng::Label>()->Text(), "Zones (is off)");
    Screenshot(engine, "perf_toggles_zones_off_1280x720.png");

    // Press and release each get a frame of their own, so the panel sees one complete key stroke.
    eng::test::Key(SDL_KEYDOWN, SDLK_SPACE);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_SPACE);
    Frame(engine);
    // The panel is hidden by disabling its canvas, which leaves the toggles and their state in
    // place.
    EXPECT_FALSE(toggles->canvas->Enabled());
    EXPECT_FALSE(zonesObject->ActiveSelf()) << "hiding the panel changes no toggle";
    Screenshot(engine, "perf_toggles_hidden_1280x720.png");
}

} // namespace
} // namespace korvun::game
