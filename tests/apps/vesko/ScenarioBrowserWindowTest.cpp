// The scenario browsers of both layouts in a real window against a local sharing server: the official, downloaded
// and server lists, the tabs clicked as a player clicks them, a scenario's page opened, compared with references.
#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "customscenarios/Scenario.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/menus/DoRUV.h"
#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarioBrowser3d.h"
#include "game/scenarios/ScenarioBrowserItem.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "foundation/server/KorvunUGC.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScenarioSharingServer.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

namespace fs = std::filesystem;
using com::korvunworks::foundation::KorvunUGC;
using ListType = MenuScenarioBrowser::BrowserListType;

// Builds a one-colour, fully opaque square: side 32 gives 1024 pixels of four bytes, 4096 in all
// before encoding. The result is a string because the icons and the file writer are given their
// bytes that way.
std::string Png(int side, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < side * side; ++i)
        rgba.insert(rgba.end(), { r, g, b, 255 });
    auto png = eng::EncodePng(side, side, rgba);
    // Copied by range, since PNG data contains zero bytes at which a C string would end.
    return std::string(png.Value().begin(), png.Value().end());
}

// Gives the cases two sources of scenarios: six on a local sharing server and one already in the
// device's download folder. The server is the last member, so it is destroyed first, while the
// services and the temporary folder still exist.
class ScenarioBrowserWindowTest : public ::testing::Test {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    test::ScopedAppState m_newRun;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        // Few enough that the server answers every icon at once, each after its own delay.
        for (int i = 1; i <= 6; ++i) {
            // Ids and titles run together from 1 to 6, so "Valley 4" names exactly one scenario,
            // which the search case relies on. The count of six is also what the cases wait for on
            // the Popular tab.
            test_support::ScenarioSharingServer::Scenario s;
            s.uniqId = i;
            s.title = "Valley " + std::to_string(i);
            s.author = "Mara";
            s.description = "Floods reach the valley in spring; hold the passes until the rains end.";
            // Gives 0.1 to 0.6 over these six; the remainder would start again from 0 at the tenth
            // scenario.
            s.score = 0.1f * static_cast<float>(i % 10);
            s.voteUps = static_cast<uint32_t>(i);
            s.tags = { "Real World", "English" };
            // Red rises from 55 to 130 and blue falls from 190 to 140 over the six, so an icon on
            // the wrong row shows up in the picture. More scenarios would have to keep both values
            // within a byte.
            s.icon = Png(32, static_cast<uint8_t>(40 + 15 * i), 120, static_cast<uint8_t>(200 - 10 * i));
            server.Add(s);
        }
        server.DelayIconsById(std::chrono::milliseconds(200));
        // One scenario already on the device.
        const fs::path downloaded = KorvunUGC::GetScenarioRoot(900);
        // Makes the scenario's own folder along with the images folder in it; both must exist
        // before the files below are written. Id 900 lies outside the server's 1 to 6, so the two
        // sources cannot be confused.
        fs::create_directories(downloaded / "images");
        ASSERT_FALSE(eng::WriteFileText(downloaded / "meta.json",
            R"({"title":"Harbour Watch","description":"Keep the port open.","preview":"preview.png","ticksLastSaved":637504992000000000})")
                         .HasError());
        ASSERT_FALSE(eng::WriteFileText(downloaded / "images" / "preview.png", Png(32, 200, 160, 60)).HasError());
        // The author is kept in a file of its own, apart from the title and description in
        // meta.json.
        ASSERT_FALSE(eng::WriteFileText(downloaded / "AuthorData.json", R"({"author":"Jun"})").HasError());
    }
    void TearDown() override
    {
        // Removes the filter that BrowserWindow installs, which would otherwise outlive its window
        // and act on later cases.
        SDL_SetEventFilter(nullptr, nullptr);
        GlobalState::Reset();
        test::ForgetProgramSettings();
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { fs::path(VESKO_SOURCE_DIR) / "data" };
    test_support::ScenarioSharingServer server;
};

// Returns an empty string when the next frame matches its reference, otherwise the reason, which
// the callers print.
std::string Shot(eng::SdlGlBackend& backend, eng::Engine& engine, const std::string& name)
{
    return eng::test::NextFrameAgainstReference(
        backend, engine, fs::current_path() / "scenario-browser-window", name + ".png");
}

/// A window of the layout's size with the layout's menus, its browser pointed at the local server and opened on
/// its official tab; then each step clicks a tab and waits for its rows, and looks at the picture.
template <class Browser, int Height> struct BrowserWindow {
    using Steps = test::MenuWindowSteps<Height>;

    // A constructor cannot return a failure, so each early exit leaves the browser pointer null.
    // Callers must check that pointer before anything else, because the other methods use it and
    // the engine unchecked.
    BrowserWindow(Layout layout, int width, const test_support::ScenarioSharingServer& server)
        : backend(eng::SdlGlBackend::Create({ "ScenarioBrowserWindow", width, Height }))
    {
        if (!backend) return;
        backend->UseFixedFrameTime(1.0 / 60.0);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        engine = std::make_unique<eng::Engine>(*backend);
        Steps::LoadMenus(*engine, layout);
        if (!Steps::Settle(*engine)) return;
        Browser* found = engine->GetScenes().template FindOfType<Browser>();
        if (!found) return;
        // Replaced before the browser is opened, so that opening it already works against the
        // local server.
        found->korvunUGC = std::make_shared<KorvunUGC>(server.Root());
        engine->GetScenes().template FindOfType<DoRUV>()->GoForward(*found);
        if (!Steps::Settle(*engine)) return;
        // The pointer is published once the official list has a row. If the wait runs out it stays
        // null, and the caller's check reports it.
        if (Steps::TickUntil(*engine, [&] { return !found->entries[ListType::Official].empty(); })) browser = found;
        Wait(20);
    }
    void Wait(int frames)
    {
        // The condition is never true, so the full number of frames passes: 30 frames are half a
        // second at the fixed frame time.
        Steps::TickUntil(
            *engine, [] { return false; }, frames);
    }
    /// Clicks the tab and waits for at least that many of its rows.
    bool ShowTab(ListType tab, std::size_t rows)
    {
        // The click goes through the tab's button, so the browser's own handling of the tab is
        // exercised and not just its list.
        Steps::Click(*engine, *browser->tabButtons[tab]);
        // The limit of 3000 ticks is 50 seconds of game time. Asking for 0 rows holds at once,
        // which suits a tab that may be empty; then the 30 frames below are the whole wait.
        const bool came = Steps::TickUntil(
            *engine, [&] { return browser->entries[tab].size() >= rows; }, 3000);
        Wait(30);
        return came;
    }
    /// Clicks the row's cell.
    bool ClickRow(int index)
    {
        // The index counts from 0. The cast gives null both when there is no cell at that index
        // and when the cell is of another type, and then nothing is clicked.
        auto* cell = dynamic_cast<ScenarioBrowserItem*>(browser->scroller->GetCellViewAt(index));
        if (!cell) return false;
        Steps::Click(*engine, *cell->selector);
        Wait(10);
        return true;
    }
    std::string Look(const std::string& name) { return Shot(*backend, *engine, name); }

    // Declared before the engine, which holds on to it, so that the engine is destroyed first.
    std::unique_ptr<eng::SdlGlBackend> backend;
    std::unique_ptr<eng::Engine> engine;
    // Not owned: it points into the engine's scenes and is valid only while the engine lives.
    Browser* browser = nullptr;
};

TEST_F(ScenarioBrowserWindowTest, ThePhoneBrowserListsOfficialDownloadedAndServerRowsAndOpensAScenario)
{
    BrowserWindow<MenuScenarioBrowser2d, 960> window(Layout::Phone, 540, server);
    ASSERT_NE(window.browser, nullptr);
    MenuScenarioBrowser2d& browser = *window.browser;
    EXPECT_EQ(browser.playButtonText->Text(), "Play");
    std::string failure = window.Look("phone_scenarios_official");
    EXPECT_TRUE(failure.empty()) << failure;

    ASSERT_TRUE(window.ShowTab(ListType::Subscribed, 1));
    // No row has been clicked yet, so the page shows the downloaded scenario as soon as the tab
    // opens.
    EXPECT_EQ(browser.title->Text(), "Harbour Watch");
    // The empty slots count as entries: 1 + 7 = 8. The size of this list is therefore not the
    // number of scenarios.
    EXPECT_EQ(browser.entries[ListType::Subscribed].size(), 8u) << "one row and seven empty download slots";
    failure = window.Look("phone_scenarios_downloaded");
    EXPECT_TRUE(failure.empty()) << failure;

    // Waits for all six of the server's scenarios, so the picture does not catch a partly filled
    // list.
    ASSERT_TRUE(window.ShowTab(ListType::Popular, 6));
    // A scenario's page: the second row, clicked.
    ASSERT_TRUE(window.ClickRow(1));
    EXPECT_EQ(browser.selectedScenarioIndex, 1);
    ASSERT_NE(browser.selectedScenario(), nullptr);
    // Compared with the selected scenario and not with a fixed title, so the check does not depend
    // on how the server orders popular scenarios.
    EXPECT_EQ(browser.title->Text(), browser.selectedScenario()->title);
    EXPECT_EQ(browser.playButtonText->Text(), "Download");
    failure = window.Look("phone_scenarios_popular_page");
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(ScenarioBrowserWindowTest, TheDesktopBrowserListsOfficialSubscribedAndServerRowsAndOpensAScenario)
{
    BrowserWindow<MenuScenarioBrowser3d, 720> window(Layout::Desktop, 1280, server);
    ASSERT_NE(window.browser, nullptr);
    MenuScenarioBrowser3d& browser = *window.browser;
    std::string failure = window.Look("desktop_scenarios_official");
    EXPECT_TRUE(failure.empty()) << failure;

    ASSERT_TRUE(window.ShowTab(ListType::Subscribed, 1));
    // Looks at the first entry alone; unlike the phone case, it makes no demand on the length of
    // the list.
    EXPECT_EQ(browser.entries[ListType::Subscribed].front()->title, "Harbour Watch");

    ASSERT_TRUE(window.ShowTab(ListType::Popular, 6));
    ASSERT_TRUE(window.ClickRow(0));
    ASSERT_NE(browser.selectedScenario(), nullptr);
    EXPECT_EQ(browser.title->Text(), browser.selectedScenario()->title);
    // The same kind of row, a server scenario not yet on the device, is offered with "Subscribe"
    // here and with "Download" on the phone.
    EXPECT_EQ(browser.playButtonText->Text(), "Subscribe");
    failure = window.Look("desktop_scenarios_popular_page");
    EXPECT_TRUE(failure.empty()) << failure;
}

/// The desktop's Search tab: a click on its field lets the player type a title, and the Search button lists what the
/// sharing server finds under it.
TEST_F(ScenarioBrowserWindowTest, TheDesktopSearchFieldTakesAClickAndItsTypedTitleListsTheServersFinds)
{
    BrowserWindow<MenuScenarioBrowser3d, 720> window(Layout::Desktop, 1280, server);
    ASSERT_NE(window.browser, nullptr);
    MenuScenarioBrowser3d& browser = *window.browser;
    // Nothing has been searched for yet, so no rows are demanded.
    ASSERT_TRUE(window.ShowTab(ListType::Search, 0));
    ASSERT_NE(browser.textSearchField.Get(), nullptr);
    ASSERT_TRUE(browser.textSearchField->GetEntity().ActiveInHierarchy()) << "the Search tab shows its field";
    using Steps = test::MenuWindowSteps<720>;
    // The click must come before the typing: it gives the field the focus, which is checked before
    // any text is sent.
    Steps::Click(*window.engine, *browser.textSearchField);
    ASSERT_TRUE(browser.textSearchField->isFocused()) << "a click on the field lets the player type";
    Steps::Type(*window.engine, "Valley 4");
    EXPECT_EQ(browser.textSearchField->text(), "Valley 4");
    eng::Button* search = nullptr;
    // The button is found by its object's name and not by its caption, so renaming that object
    // breaks the case. If several share the name, the last one is used.
    for (eng::Button* button : browser.GetEntity().GetAllInChildren<eng::Button>(false))
        if (button->GetEntity().name == "Search") search = button;
    ASSERT_NE(search, nullptr);
    Steps::Click(*window.engine, *search);
    // The list was not filled by opening the tab, so its first entry marks the arrival of the
    // server's answer.
    ASSERT_TRUE(Steps::TickUntil(
        *window.engine, [&] { return !browser.entries[ListType::Search].empty(); }, 3000));
    std::vector<std::string> found;
    // Entries can be null, as with empty slots, and are passed over before the title is read.
    for (const MenuScenarioBrowser::Row& row : browser.entries[ListType::Search])
        if (row) found.push_back(row->title);
    // The whole list must match, so finding the other five "Valley" scenarios as well would fail.
    EXPECT_EQ(found, (std::vector<std::string> { "Valley 4" }));
}

/// The desktop's local tab as the scenario folders on the device fill it: the one saved shows its last edit, the
/// one never saved none (rather than the first day of the year 1). With none left, the empty panel's "Open Scenario
/// Creator" opens the menus' scenario creator popup, whose "Browse Local Files" brings the player back to the local
/// tab.
TEST_F(ScenarioBrowserWindowTest, TheDesktopLocalTabShowsOnlyTheEditsItKnowsAndItsEmptyPanelOpensTheScenarioCreator)
{
    const fs::path root = com::korvunworks::foundation::Scenario::GetScenarioSaveRoot();
    struct Local {
        const char* folder;
        const char* meta;
        const char* title;
        // Empty means that the label is expected to be hidden, not merely blank.
        const char* lastEdit;
    };
    // The saved time counts ticks of 100 nanoseconds from the start of year 1: 637504992000000000
    // divided by 864000000000 a day is exactly 737853 days, which is 5 March 2021. The second
    // scenario leaves the value out.
    const Local locals[] = {
        { "saved_valley", R"({"title":"Saved Valley","ticksLastSaved":637504992000000000})", "Saved Valley",
            "5 Mar 2021" },
        { "fresh_valley", R"({"title":"Fresh Valley"})", "Fresh Valley", "" },
    };
    // Written before the window is made, so the folders are there when the browser first reads
    // them.
    for (const Local& local : locals) {
        fs::create_directories(root / local.folder);
        ASSERT_FALSE(eng::WriteFileText(root / local.folder / "meta.json", local.meta).HasError());
    }
    BrowserWindow<MenuScenarioBrowser3d, 720> window(Layout::Desktop, 1280, server);
    ASSERT_NE(window.browser, nullptr);
    MenuScenarioBrowser3d& browser = *window.browser;
    ASSERT_TRUE(window.ShowTab(ListType::Local, 2));
    for (const Local& local : locals) {
        SCOPED_TRACE(local.title);
        const ScenarioBrowserItem* cell = nullptr;
        // Goes by the name the cell displays, bold markup included, so the order of the list does
        // not matter. Entries without a cell of this type are skipped, and the check after the
        // loop fails if no cell matched.
        for (int index = 0; index < static_cast<int>(browser.entries[ListType::Local].size()); ++index)
            if (const auto* shown = dynamic_cast<ScenarioBrowserItem*>(browser.scroller->GetCellViewAt(index));
                shown != nullptr && shown->scenarioName->Text() == std::string("<b>") + local.title + "</b>")
                cell = shown;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->lastEdit->Text(), local.lastEdit);
        // Expects the label switched on for "Saved Valley" and off for "Fresh Valley".
        EXPECT_EQ(cell->lastEdit->GetEntity().ActiveSelf(), std::string(local.lastEdit) != "");
        EXPECT_FALSE(cell->starsParent->GetEntity().ActiveSelf()) << "the last edit's column shows no rating";
    }
    std::string failure = window.Look("desktop_scenarios_local");
    EXPECT_TRUE(failure.empty()) << failure;

    // The downloaded scenario's folder lies among the player's own.
    for (const Local& local : locals)
        fs::remove_all(root / local.folder);
    // Without this the downloaded scenario would keep the local list from being empty, and the
    // panel waited for below would not appear.
    fs::remove_all(KorvunUGC::GetScenarioRoot(900));
    using Steps = test::MenuWindowSteps<720>;
    // Clicks the tab again after the folders are gone. With 0 rows asked for, old entries satisfy
    // the wait too, so the panel itself is what the next line waits for.
    ASSERT_TRUE(window.ShowTab(ListType::Local, 0));
    ASSERT_TRUE(Steps::TickUntil(*window.engine, [&] { return browser.empty->GetEntity().ActiveInHierarchy(); }));
    EXPECT_EQ(browser.emptyButtonText->Text(), "Open Scenario Creator");
    // The label is only the caption; the button to click is on its direct parent.
    Steps::Click(
        *window.engine, *browser.emptyButtonText->GetEntity().GetTransform().Parent()->GetEntity().Get<eng::Button>());
    window.Wait(40);
    MenuPopup* creator = nullptr;
    // Closed popups may still be found among the scenes, so they are passed over.
    for (MenuPopup* popup : window.engine->GetScenes().FindAllOfType<MenuPopup>())
        if (!popup->IsClosed()) creator = popup;
    ASSERT_NE(creator, nullptr) << "the button opens the scenario creator's popup";
    EXPECT_EQ(creator->title->Text(), "Scenario Creator");
    eng::Button* browse = nullptr;
    std::vector<std::string> labels;
    // Collects the captions and, in the same pass, remembers the button that carries the wanted
    // one, as a button is recognised here by the label beneath it.
    for (eng::Button* button : creator->GetEntity().GetAllInChildren<eng::Button>(false))
        for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false)) {
            labels.push_back(text->Text());
            if (text->Text() == "Browse Local Files") browse = button;
        }
    EXPECT_NE(std::find(labels.begin(), labels.end(), "OK"), labels.end());
    ASSERT_NE(browse, nullptr);
    failure = window.Look("desktop_scenario_creator_popup");
    EXPECT_TRUE(failure.empty()) << failure;
    Steps::Click(*window.engine, *browse);
    window.Wait(30);
    // A closed popup is gone with its object: none titled so stands open.
    bool stillOpen = false;
    // The title is tested before it is read, since a popup found here may have none.
    for (const MenuPopup* popup : window.engine->GetScenes().FindAllOfType<MenuPopup>())
        stillOpen = stillOpen || (!popup->IsClosed() && popup->title && popup->title->Text() == "Scenario Creator");
    EXPECT_FALSE(stillOpen) << "Browse Local Files closes the scenario creator's popup";
    // The cast brings both sides to the same base pointer type. The browser must be on top again,
    // not just still open beneath something else.
    EXPECT_EQ(window.engine->GetScenes().FindOfType<DoRUV>()->Top(), static_cast<MenuScreen*>(&browser));
    EXPECT_EQ(browser.displayType, ListType::Local) << "Browse Local Files shows the player's own scenarios";
}

} // namespace
} // namespace korvun::game
