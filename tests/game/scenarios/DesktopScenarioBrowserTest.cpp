// The desktop's scenario browser in a headless front end against a local sharing server, without the store.

#include "tests/game/scenarios/ScenariosRig.h"

#include "game/scenarios/ScenarioBrowserItem.h"

#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/Scenario.h"
#include "foundation/steam/SteamManager.h"

#include "eng/core/Entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

using ::testing::HasSubstr;
using ListType = MenuScenarioBrowser::BrowserListType;
using com::korvunworks::foundation::KorvunUGC;

// The fixture builds its own rig for each test, in the desktop layout, so no scenario folder or
// server row carries over from one test to the next. The tests call the handlers behind the tabs
// and buttons directly and then step frames until the outcome can be read.
class DesktopScenarioBrowserTest : public ::testing::Test {
protected:
    ScenariosRig rig { true };
    // Must stay below the rig: members are initialised in declaration order, and this reference is
    // taken through a pointer that the rig's constructor fills while building the menus.
    MenuScenarioBrowser3d& browser = *rig.scenarios.desktopBrowser;

    void Open()
    {
        // Going to the screen and settling belong together, because the browser fills its first
        // tab and builds its cells over the following frames.
        rig.Root().GoForward(browser);
        rig.Settle();
    }
    ScenarioBrowserItem3d* Cell(int index)
    {
        // The cast gives null when the view at that index is not a scenario cell, so a caller can
        // assert on the result before selecting it.
        return dynamic_cast<ScenarioBrowserItem3d*>(browser.scroller->GetCellViewAt(index));
    }
};

TEST_F(DesktopScenarioBrowserTest, OfficialAndLocalScenariosAreListedAndAnEmptyTabOffersItsWayOut)
{
    // The labels and lists expected below are those of a run without the store, so the test stops
    // here if Steam has been initialised.
    ASSERT_FALSE(com::korvunworks::foundation::SteamManager::Initialized());
    Open();
    const auto& official = browser.entries[ListType::Official];
    ASSERT_FALSE(official.empty());
    EXPECT_EQ(official.front()->officialScenario, Constants::officialScenarioOrder().front());
    EXPECT_FALSE(official.front()->isMobileScenario);

    browser.OnLocalFilesTab();
    // The empty panel may take some frames to appear, so the test waits for it before reading its
    // texts.
    ASSERT_TRUE(rig.RunUntil([&] { return browser.empty->GetEntity().ActiveSelf(); }));
    EXPECT_THAT(browser.emptyText->Text(), HasSubstr("You have no Local Files."));
    EXPECT_EQ(browser.emptyButtonText->Text(), "Open Scenario Creator");

    // The folder is made only after the empty state has been checked. A folder with a small
    // meta.json is enough to be listed; the row takes its title from that file and its path from
    // the folder.
    const fs::path local = com::korvunworks::foundation::Scenario::GetScenarioSaveRoot() / "My Valley";
    fs::create_directories(local);
    ASSERT_FALSE(eng::WriteFileText(local / "meta.json", R"({"title":"My Valley","description":"Mine"})").HasError());
    // Pressing the same tab again makes the browser look at the disk anew, which is how the new
    // folder gets into the list.
    browser.OnLocalFilesTab();
    ASSERT_TRUE(rig.RunUntil([&] { return !browser.entries[ListType::Local].empty(); }));
    EXPECT_EQ(browser.entries[ListType::Local].front()->title, "My Valley");
    EXPECT_EQ(browser.entries[ListType::Local].front()->path, local.string());

    // Nothing has been downloaded in this rig, so the subscribed tab is empty too, but its button
    // leads to another place than the one for local files.
    browser.OnSubscribedTab();
    rig.Settle();
    EXPECT_TRUE(browser.empty->GetEntity().ActiveSelf());
    EXPECT_EQ(browser.emptyButtonText->Text(), "Visit Steam Workshop");
}

TEST_F(DesktopScenarioBrowserTest, AServerRowIsSubscribedDownloadedListedAndUnsubscribed)
{
    // The served ids are 101, 102 and 103, so an id cannot be mistaken for a row index.
    for (int i = 1; i <= 3; ++i)
        rig.server.Add(rig.Served(100 + i, "Scenario " + std::to_string(i)));
    Open();
    browser.OnPopularTab();
    // The entries arrive before their cells are sure to exist. The wait covers the server's answer
    // and the settling after it gives the scroller frames to build the cell read next.
    ASSERT_TRUE(rig.RunUntil([&] { return browser.entries[ListType::Popular].size() == 3; }));
    rig.Settle();
    ScenarioBrowserItem3d* cell = Cell(0);
    ASSERT_NE(cell, nullptr);
    browser.OnScenarioSelect(cell);
    const ScenarioBrowserEntry* row = browser.selectedScenario();
    ASSERT_NE(row, nullptr);
    // Rows from the sharing server carry this flag, while the official row in the test above does
    // not.
    EXPECT_TRUE(row->isMobileScenario);
    EXPECT_EQ(browser.playButtonText->Text(), "Subscribe");
    EXPECT_THAT(browser.description->Text(), HasSubstr("<b>Author:</b>\nMara"));
    // The id is copied out because the steps below change tab and refill lists, after which the
    // row pointer should not be relied on.
    const uint64_t id = row->publishID;

    // One button subscribes or plays, depending on whether the scenario is on the disk. Here it is
    // not, so a download starts, and the indicator has to show before another frame has run.
    browser.GoSubscribePlay();
    EXPECT_TRUE(browser.downloadIndicator->GetEntity().ActiveSelf());
    // The author's file under the scenario's root is taken as the sign that the download went
    // through; the buttons are read only after further frames.
    ASSERT_TRUE(rig.RunUntil([&] { return fs::exists(KorvunUGC::GetScenarioRoot(id) / "AuthorData.json"); }));
    rig.Settle();
    EXPECT_EQ(browser.playButtonText->Text(), "Play");
    EXPECT_TRUE(browser.unsubscribeButton->GetEntity().ActiveSelf());
    EXPECT_THAT(eng::ReadFileText(KorvunUGC::GetScenarioRoot(id) / "AuthorData.json").Value(),
        HasSubstr("\"author\":\"Mara\""));

    browser.OnSubscribedTab();
    ASSERT_TRUE(rig.RunUntil([&] { return !browser.entries[ListType::Subscribed].empty(); }));
    EXPECT_EQ(browser.entries[ListType::Subscribed].front()->publishID, id);
    rig.Settle();
    // The row is selected again because the tab has changed, and unsubscribing acts on the
    // selected row.
    browser.OnScenarioSelect(Cell(0));
    browser.OnUnsubscribe();
    // No frame is run in between, so the folder must be gone and the button changed by the time
    // the handler returns.
    EXPECT_FALSE(fs::exists(KorvunUGC::GetScenarioRoot(id)));
    EXPECT_EQ(browser.playButtonText->Text(), "Subscribe");
}

TEST_F(DesktopScenarioBrowserTest, VotesNeedTheStoreAndAServerErrorLeavesTheTabEmpty)
{
    rig.server.Add(rig.Served(5, "Rated"));
    Open();
    browser.OnPopularTab();
    ASSERT_TRUE(rig.RunUntil([&] { return !browser.entries[ListType::Popular].empty(); }));
    rig.Settle();
    browser.OnScenarioSelect(Cell(0));
    browser.OnVoteUp();
    // A request that should not be sent gives no condition to wait for, so a fixed number of
    // frames gives a stray one time to reach the server.
    rig.Run(20);
    EXPECT_TRUE(rig.server.RequestsTo("/quellmark/scenarios_rate").empty()) << "no store, no votes";
    EXPECT_EQ(browser.selectedScenario()->vote, 0);

    // The error is set after the popular tab has loaded, so it meets only the new tab's request.
    // The failure is expected to be silent: no rows and no popup.
    rig.server.SetCanned("/quellmark/scenarios", { 500, "broken", "text/plain" });
    browser.OnNewTab();
    rig.Run(60);
    EXPECT_TRUE(browser.entries[ListType::New].empty());
    EXPECT_TRUE(rig.Popups().empty());
}

TEST_F(DesktopScenarioBrowserTest, ARowsMapAndGovernorComeFromItsOverviewElseFromItsTags)
{
    const Launcher* first = Launcher::All().front();
    // Builds an entry in which only the path and the tags vary. An empty path leaves no folder to
    // read an overview from, so the answer has to come from the tags.
    auto row = [](std::string path, std::string tags) {
        return ScenarioBrowserEntry(0, std::move(path), "", "Valley", "", "", nullptr, 0, 0, std::move(tags),
            ScenarioBrowserEntry::OfficialScenario::None, true, -1, -1, 0, false);
    };
    EXPECT_EQ(MenuScenarioBrowser3d::GetLauncherForCustomScenario(row("", "Real World, Region, " + first->region_name)),
        first);
    // The word "Region" with no name after it gives null, not a default map. The governor's lookup
    // below behaves alike.
    EXPECT_EQ(MenuScenarioBrowser3d::GetLauncherForCustomScenario(row("", "Real World, Region")), nullptr);
    EXPECT_EQ(MenuScenarioBrowser3d::GetPartnerForCustomScenario(row("", "Real World, Governor")), nullptr);
    // Governors are matched by their ident, where maps are matched by the region's name.
    const Partner* governor = Partner::All().back();
    EXPECT_EQ(MenuScenarioBrowser3d::GetPartnerForCustomScenario(row("", "Governor, " + governor->ident)), governor);

    const fs::path folder = rig.folder.Path() / "with-overview";
    fs::create_directories(folder);
    ASSERT_FALSE(eng::WriteFileText(folder / "overview.json", R"({"scenario_map_selection":2})").HasError());
    // The tags name "Nowhere", so KHOST can only come from the selection 2 in the overview file.
    // This shows that the file is asked before the tags.
    EXPECT_EQ(MenuScenarioBrowser3d::GetLauncherForCustomScenario(row(folder.string(), "Region, Nowhere")),
        Launcher::GetByIdent("KHOST"));
}

/// Which sharing-server entry a local folder's record names: a record the player or a damaged disk left otherwise
/// names none, so the folder offers no take-down and publishes as a new entry.
TEST_F(DesktopScenarioBrowserTest, ALocalFoldersPublishedEntryIsReadOnlyFromASoundRecord)
{
    // One record text and the id that must be read from it, where 0 stands for no published entry.
    struct Case {
        const char* what;
        const char* record; ///< The text of "publish.json"; none for no file.
        int64_t id;
    };
    // An id counts only if the record parses, says it has been published, and holds a whole number
    // of at least one that fits. "42; rm" is refused although it begins with digits, and the
    // twenty nines exceed the largest int64_t, 9223372036854775807.
    const Case cases[] = {
        { "no record", nullptr, 0 },
        { "published", R"({"_korvunPublishId":"42","_hasPublished":true})", 42 },
        { "taken down", R"({"_korvunPublishId":"","_hasPublished":false})", 0 },
        { "never published", R"({"_korvunPublishId":"42","_hasPublished":false})", 0 },
        { "not a number", R"({"_korvunPublishId":"forty","_hasPublished":true})", 0 },
        { "a number and more", R"({"_korvunPublishId":"42; rm","_hasPublished":true})", 0 },
        { "below one", R"({"_korvunPublishId":"-7","_hasPublished":true})", 0 },
        { "too large", R"({"_korvunPublishId":"99999999999999999999","_hasPublished":true})", 0 },
        { "not a record", "[1, 2", 0 },
    };
    int index = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets a folder of its own, "published-0" for the first, so a record written for
        // one case cannot be read by the next.
        const fs::path folder = rig.folder.Path() / ("published-" + std::to_string(index++));
        fs::create_directories(folder);
        // The case without a record leaves its folder empty, which tests a missing file as opposed
        // to an unreadable one.
        if (each.record != nullptr) {
            ASSERT_FALSE(eng::WriteFileText(folder / "publish.json", each.record).HasError());
        }
        EXPECT_EQ(MenuScenarioBrowser3d::PublishedId(folder.string()), each.id);
    }
}

} // namespace
} // namespace korvun::game::test
