// The phone's scenario hub, browser and hand-over in a headless front end against a local sharing server.

#include "tests/game/scenarios/ScenariosRig.h"

#include "game/scenarios/MenuScenarios.h"
#include "game/scenarios/ScenarioBrowserItem.h"
#include "game/scenarios/ScenarioHandOver.h"
#include "game/scenarios/ScenarioLaunchHandler2d.h"

#include "game/app/tables/Constants.h"
#include "game/menus/DoRUV2d.h"

#include "customscenarios/ScenarioLoader.h"
#include "eng/core/Entity.h"
#include "eng/io/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

using ::testing::HasSubstr;
using ListType = MenuScenarioBrowser::BrowserListType;

// The fixture holds a rig in the phone layout. Some tests go through the tab handlers as a player
// would; the paging tests set the browser's list state themselves and ask for rows directly, so
// that they can count the answers.
class PhoneScenarioBrowserTest : public ::testing::Test {
protected:
    ScenariosRig rig { false };
    // Must stay below the rig, whose constructor builds the screen this refers to.
    MenuScenarioBrowser2d& browser = *rig.scenarios.phoneBrowser;

    void Open()
    {
        rig.Root().GoForward(browser);
        rig.Settle();
    }
    // Gives a tab's row titles in order. Rows are optionals, and an empty one is written as a
    // marker, so a comparison covers the padding as well as the scenarios.
    std::vector<std::string> Titles(ListType tab)
    {
        std::vector<std::string> titles;
        for (const auto& row : browser.entries[tab])
            titles.push_back(row ? row->title : "(empty slot)");
        return titles;
    }
};

TEST_F(PhoneScenarioBrowserTest, OfficialScenariosComeInTheirOrderWithTheFirstSelected)
{
    Open();
    const auto& rows = browser.entries[ListType::Official];
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->officialScenario, Constants::officialScenarioOrder().front());
    // Starts at the second row so that each row has a predecessor; two equal neighbours would mean
    // that an official scenario was listed twice in a row.
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_NE(rows[i]->officialScenario, rows[i - 1]->officialScenario);
    // The test selects nothing itself, so the index and the texts show that the browser picks the
    // first row on opening.
    EXPECT_EQ(browser.selectedScenarioIndex, 0);
    EXPECT_EQ(browser.title->Text(), rows.front()->title);
    EXPECT_THAT(browser.scenarioDetails->Text(), HasSubstr("Korvun Works"));
    EXPECT_EQ(browser.playButtonText->Text(), "Play");
}

TEST_F(PhoneScenarioBrowserTest, ServerRowsArriveTenAtATimeAndAFullPageLeadsToTheNext)
{
    for (int i = 1; i <= 60; ++i)
        rig.server.Add(rig.Served(i, "Scenario " + std::to_string(i)));
    Open();
    // The list's own requests are left out: the test asks as the list does and counts the answers.
    browser.displayType = ListType::Random;
    std::vector<int> reports;
    // The callback may run in a later frame and writes through a reference, so the list of reports
    // is declared before it and outlives the requests.
    auto count = [&](int n) { reports.push_back(n); };
    // These three resets start the tab from nothing: no rows, progress at 0 and no held query.
    // Otherwise the counts below would not begin at the first row.
    browser.entries[ListType::Random].clear();
    browser.pagingProgress = 0;
    browser.cachedQuery.reset();
    for (int batch = 0; batch < 5; ++batch) {
        // Read before the request is made, so that an answer given during the call itself is
        // counted too.
        const std::size_t before = reports.size();
        browser.OnRequestScenarioItems(10, count);
        ASSERT_TRUE(rig.RunUntil([&] { return reports.size() > before; })) << "batch " << batch;
    }
    // The 50th row used the page up: the next page is asked for at once, without a further request.
    ASSERT_TRUE(rig.RunUntil([&] { return reports.size() == 6; }));
    // Five calls report rows 1 to 50 in tens. The sixth report comes without a call of the test's
    // and covers rows 51 to 60 from the second page, so there are six reports of 10 and the
    // progress is 60.
    EXPECT_THAT(reports, ::testing::Each(10));
    EXPECT_EQ(browser.pagingProgress, 60);
    auto asked = rig.server.RequestsTo("/quellmark/scenarios");
    // The size is asserted first because the last request is read next. That request starts from
    // 50, the number of rows the first page held.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_THAT(asked.back().target, HasSubstr("count=50&full=0&from=50&tab=all"));
    EXPECT_EQ(browser.entries[ListType::Random].size(), 60u + 0u);
}

TEST_F(PhoneScenarioBrowserTest, APartialPageReportsItsLastSliceAndAsksForNoMore)
{
    for (int i = 1; i <= 23; ++i)
        rig.server.Add(rig.Served(i, "Scenario " + std::to_string(i)));
    Open();
    browser.displayType = ListType::New;
    // The same fresh start as in the test above, for another tab.
    browser.entries[ListType::New].clear();
    browser.pagingProgress = 0;
    browser.cachedQuery.reset();
    std::vector<int> reports;
    for (int batch = 0; batch < 3; ++batch) {
        const std::size_t before = reports.size();
        browser.OnRequestScenarioItems(10, [&](int n) { reports.push_back(n); });
        ASSERT_TRUE(rig.RunUntil([&] { return reports.size() > before; }));
    }
    // With 23 rows the slices are 10, 10 and then the 3 left over. A page shorter than 50 rows is
    // the last one, so no follow-up is due.
    EXPECT_EQ(reports, (std::vector<int> { 10, 10, 3 }));
    // Extra frames give an unwanted request for a next page time to show up. One request in total
    // also proves that the three slices were cut from a single answer.
    rig.Run(20);
    EXPECT_EQ(rig.server.RequestsTo("/quellmark/scenarios").size(), 1u) << "one page of 23 was asked for";
}

TEST_F(PhoneScenarioBrowserTest, AServerScenarioIsDownloadedAndCheckedForAnUpdateBeforeItIsPlayed)
{
    rig.server.Add(rig.Served(41, "Dust Devil"));
    Open();
    browser.OnPopularTab();
    ASSERT_TRUE(rig.RunUntil([&] { return !browser.entries[ListType::Popular].empty(); }));
    rig.Settle();
    // No row was pressed, so this is the row the tab selected by itself once its entries had come.
    const ScenarioBrowserEntry* row = browser.selectedScenario();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->title, "Dust Devil");
    // The 9 is the number of votes that Served gives a scenario by default, and the tags below are
    // its two tags joined by a comma.
    EXPECT_EQ(row->ratings, 9);
    EXPECT_EQ(browser.playButtonText->Text(), "Download");
    EXPECT_THAT(browser.description->Text(), HasSubstr("Real World, English"));

    browser.GoPlay();
    // The popup must be open as soon as the call returns, since no frame has run yet.
    ASSERT_FALSE(rig.Popups().empty());
    EXPECT_EQ(ScenariosRig::Title(*rig.Popups().back()), "Downloading...");
    const fs::path folder = com::korvunworks::foundation::KorvunUGC::GetScenarioRoot(41);
    // The author's file marks the download as done, and the settled frames after it let the button
    // change from "Download" to "Play".
    ASSERT_TRUE(rig.RunUntil([&] { return fs::exists(folder / "AuthorData.json"); }));
    rig.Settle();
    EXPECT_EQ(browser.playButtonText->Text(), "Play");
    EXPECT_TRUE(browser.deleteButton->GetEntity().ActiveSelf());
    EXPECT_EQ(eng::ReadFileText(folder / "AuthorData.json").Value(), R"({"author":"Mara"})");
    // The copy's last-saved time is the server's date of the version served.
    com::korvunworks::foundation::MetaVariables meta;
    ASSERT_FALSE(eng::FromJsonText(meta, eng::ReadFileText(folder / "meta.json").Value()).HasError());
    EXPECT_EQ(MenuScenarioBrowser::GetLastEditTextDateFormat(meta), "03/04/2021 10:00:00");
    // The folder is a scenario the game loads (what the headless runner's --scenario reads).
    bool loaded = false;
    // The error's text is kept and not just a flag, so a failed load prints its reason in the
    // test's output.
    std::string loadError;
    // The loader is given the parent folder as its root and the scenario's folder to load. Its
    // callback may come later, hence the wait before the result is looked at.
    com::korvunworks::foundation::ScenarioLoader(folder.parent_path().string())
        .Load(folder.string(), [&](const auto& result) {
            loaded = true;
            loadError = result.HasError() ? result.ErrorText() : "";
        });
    ASSERT_TRUE(rig.RunUntil([&] { return loaded; }));
    EXPECT_EQ(loadError, "");

    // A newer version on the server is offered before playing.
    auto newer = rig.Served(41, "Dust Devil");
    // Same id, later date: the copy on the disk holds the date read above, so the server's version
    // now counts as newer.
    newer.dateUpdated = "05/06/2022 08:00:00";
    rig.server.Add(newer);
    // With a copy on the disk the same button starts a check for an update and not a download.
    browser.GoPlay();
    EXPECT_EQ(ScenariosRig::Text(*rig.Popups().back()), "Checking For Updates...");
    // The condition tests for an empty list first, because there can be a moment between two
    // popups when none is open, and back() on an empty vector is undefined.
    ASSERT_TRUE(rig.RunUntil(
        [&] { return !rig.Popups().empty() && ScenariosRig::Title(*rig.Popups().back()) == "Update Available"; }));
    EXPECT_TRUE(rig.Choose("Update"));
    ASSERT_TRUE(rig.RunUntil([&] { return fs::exists(folder / "meta.json"); }));
    rig.Settle();
    ASSERT_FALSE(eng::FromJsonText(meta, eng::ReadFileText(folder / "meta.json").Value()).HasError());
    EXPECT_EQ(MenuScenarioBrowser::GetLastEditTextDateFormat(meta), "05/06/2022 08:00:00");
}

TEST_F(PhoneScenarioBrowserTest, TheDownloadedTabListsTheDeviceCopiesWithEmptySlotsAndDeletesOne)
{
    rig.server.Add(rig.Served(41, "Dust Devil"));
    // The optional tells a download still running, which has no value, from one that ended in an
    // error, which is false.
    std::optional<bool> downloaded;
    // This client is separate from the browser's and is used by a coroutine, so it has to stay in
    // scope until the answer has come.
    com::korvunworks::foundation::KorvunUGC client(rig.server.Root());
    rig.harness.GetEngine().Coros().Start(
        client.DownloadScenario(41, [&](const auto& result) { downloaded = !result.HasError(); }));
    ASSERT_TRUE(rig.RunUntil([&] { return downloaded.has_value(); }));
    ASSERT_TRUE(*downloaded);
    // The download went through the client alone and not the browser, so the author is recorded by
    // hand for the row to show.
    MenuScenarioBrowser2d::CacheAuthor(41, "Mara");
    const fs::path folder = com::korvunworks::foundation::KorvunUGC::GetScenarioRoot(41);
    Open();
    browser.OnDownloadedTab();
    rig.Settle();
    // The title is "Coastline" and not the server's "Dust Devil", because the row describes the
    // copy on the disk and the archive holds the Coastline scenario. One copy and seven empty
    // slots make eight.
    EXPECT_EQ(Titles(ListType::Subscribed),
        (std::vector<std::string> { "Coastline", "(empty slot)", "(empty slot)", "(empty slot)", "(empty slot)",
            "(empty slot)", "(empty slot)", "(empty slot)" }));
    ASSERT_NE(browser.selectedScenario(), nullptr);
    EXPECT_EQ(browser.selectedScenario()->publishID, 41u);
    EXPECT_EQ(browser.selectedScenario()->author, "Mara");
    EXPECT_EQ(browser.playButtonText->Text(), "Play");
    // Deleting asks first; the folder goes once "Delete" has been chosen.
    browser.GoDelete();
    EXPECT_THAT(ScenariosRig::Title(*rig.Popups().back()), HasSubstr("Delete Coastline"));
    EXPECT_TRUE(rig.Choose("Delete"));
    rig.Settle();
    EXPECT_FALSE(fs::exists(folder));
    // The deleted row leaves an empty slot at its place, so the list still has a front to read.
    EXPECT_EQ(browser.entries[ListType::Subscribed].front(), std::nullopt);
    EXPECT_THAT(browser.description->Text(), HasSubstr("You have no scenarios downloaded."));
}

TEST_F(PhoneScenarioBrowserTest, ARefusedDownloadIsShownAsItsMessageAndAnEmptySearchAsksNothing)
{
    rig.server.Add(rig.Served(7, "Withdrawn"));
    Open();
    browser.OnPopularTab();
    ASSERT_TRUE(rig.RunUntil([&] { return browser.selectedScenario() != nullptr; }));
    // Set after the row has been listed, so that only the download is refused. The status is 200,
    // so the refusal has to be found in the body.
    rig.server.SetCanned("/quellmark/scenarios_download", { 200, R"({"error":"Scenario withdrawn"})" });
    browser.GoPlay();
    ASSERT_TRUE(rig.RunUntil(
        [&] { return !rig.Popups().empty() && ScenariosRig::Title(*rig.Popups().back()) == "Download Failure"; }));
    EXPECT_EQ(ScenariosRig::Text(*rig.Popups().back()), "Scenario withdrawn (3)");
    EXPECT_FALSE(fs::exists(com::korvunworks::foundation::KorvunUGC::GetScenarioRoot(7)));
    // The popups are closed here so that the later check for none is about the failing list alone.
    // Popups returns a separate vector, so closing does not disturb the loop.
    for (MenuPopup* popup : rig.Popups())
        popup->Close();

    // A server that is down leaves the tab empty, without a popup.
    rig.server.SetCanned("/quellmark/scenarios", { 503, "down", "text/plain" });
    browser.OnNewTab();
    // A failed list has no event to wait for, so the test runs a fixed number of frames.
    rig.Run(60);
    EXPECT_TRUE(browser.entries[ListType::New].empty());
    EXPECT_FALSE(browser.rightPanelOverlay->GetEntity().ActiveSelf());
    rig.Settle();
    EXPECT_TRUE(rig.Popups().empty());

    // The earlier tabs have already made requests, so the test compares against their number and
    // not against zero.
    const std::size_t asked = rig.server.RequestsTo("/quellmark/scenarios").size();
    browser.displayType = ListType::Search;
    std::optional<int> found;
    browser.OnRequestScenarioItems(10, [&](int n) { found = n; });
    // No frame has run since the call, so a search without a text must answer 0 at once and
    // without the server.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(rig.server.RequestsTo("/quellmark/scenarios").size(), asked);
}

TEST_F(PhoneScenarioBrowserTest, TheHubWarnsNewPlayersAndOffersTheCreatorAppsStorePage)
{
    MenuScenarios& hub = *rig.scenarios.hub;
    rig.Root().GoForward(hub);
    rig.Settle();
    // The warning opens by itself on entering the hub and is dismissed before the creator button
    // is tried.
    ASSERT_FALSE(rig.Popups().empty());
    EXPECT_THAT(ScenariosRig::Text(*rig.Popups().back()), HasSubstr("This is for experienced players."));
    EXPECT_TRUE(rig.Choose("Continue"));
    std::string asked;
    // Stands in for starting another app. It records the id asked for and returns false, as if the
    // app could not be started, which is what leads to the store page popup.
    MenuScenarios::AppStarter() = [&](const std::string& id) {
        asked = id;
        return false;
    };
    hub.GoCreateScenario();
    rig.Settle();
    EXPECT_EQ(asked, "com.korvunworks.quellforge.creator");
    EXPECT_FALSE(rig.harness.GetScenes().FindAllOfType<MenuPopupScenarioCreatorAd>().empty());
    // The starter is reached through a static function and holds a reference to a local string, so
    // it must be cleared before the test ends or a later call would write to a dead object.
    MenuScenarios::AppStarter() = nullptr;
}

TEST_F(PhoneScenarioBrowserTest, AHandedOverScenarioIsConfirmedOnceAndNoAsksAgainNextTime)
{
    auto* handOver = rig.Root().GetEntity().Get<ScenarioHandOver>();
    ASSERT_NE(handOver, nullptr);
    ScenarioLaunchHandler2d& handler = *handOver->handler;
    // Two hand-overs arrive before a frame has run, and they must lead to one question. The path
    // ends in a slash, yet the question has to name the folder "Dust Devil".
    handler.LaunchScenarioAtPath("/data/imports/Dust Devil/", true);
    handler.LaunchScenarioAtPath("/data/imports/Dust Devil/", true);
    rig.Settle();
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(ScenariosRig::Title(*rig.Popups().back()), "Launch Custom Scenario?");
    EXPECT_EQ(ScenariosRig::Text(*rig.Popups().back()),
        "Vesko has been requested to load custom scenario \"Dust Devil\". Would you like to continue?");
    EXPECT_TRUE(rig.Choose("No"));
    rig.Settle();
    // "No" must lower the flag, so that the hand-over below counts as a new one. It gives the same
    // folder without the slash, and the single open popup is the new question, since closed ones
    // are not counted.
    EXPECT_FALSE(handler.isLaunchingScenario);
    handler.LaunchScenarioAtPath("/data/imports/Dust Devil", true);
    rig.Settle();
    EXPECT_EQ(rig.Popups().size(), 1u);
}

} // namespace
} // namespace korvun::game::test
