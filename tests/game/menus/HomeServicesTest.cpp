// The homes' ways out to the platform and beyond, in the headless front end: the desktop's window close asking
// first, its new player's tutorial question, its community links; the phone's sign-in to the game services with
// the achievements kept in step both ways, and the notification the application was started from.
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/StartFromNotificationHandler.h"

#include "tests/game/app/settings/GivenSettings.h"
#include "tests/game/menus/MenusRig.h"

#include "game/app/platform/AppNotifications.h"
#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Backend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "foundation/data/FileStreamStrategy.h"
#include "platform/GameServices.h"
#include "platform/LocalNotificationService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

std::vector<std::string> Titles(MenusRig& rig)
{
    std::vector<std::string> titles;
    for (MenuPopup* popup : rig.Popups())
        titles.push_back(MenusRig::Title(*popup));
    return titles;
}

/// The settings as the file holds them, after every write asked for has landed.
GameSettings& SettingsReadBack()
{
    // Flushing first matters: forgetting the record drops what is in memory, and the next access
    // loads it from the file. References to the settings taken before this call must be fetched
    // anew.
    EXPECT_FALSE(App::FlushSharedSettings().HasError());
    App::ForgetSharedSettings();
    return App::sharedSettings();
}

class DesktopHomeServicesTest : public ::testing::Test {
protected:
    // The accepted quit is a flag shared by the process, so a confirmed "Yes" in one test would
    // otherwise carry over to the next.
    ~DesktopHomeServicesTest() override { MenuHome3d::hasAcceptedQuit() = false; }
    // Queues the quit event as the platform would deliver it, then steps two frames so the menus
    // can take it and answer.
    void CloseWindow()
    {
        eng::AppEvents events;
        events.quit_requested = true;
        rig.harness.GetBackend().QueueAppEvents(events);
        rig.harness.Step(2);
    }
    MenuHome3d& Home() { return *rig.screens.desktopHome; }

    // Built with true for the desktop layout, anew for each test.
    MenusRig rig { true };
};

// Goes through the question twice. "No" closes the popup and leaves both the engine and the
// question as they were, so a second close asks again; "Yes" then sets the accepted flag and lets
// the quit request reach the engine.
TEST_F(DesktopHomeServicesTest, ClosingTheWindowAsksFirstAndOnlyTheConfirmedYesQuits)
{
    CloseWindow();
    EXPECT_FALSE(rig.harness.GetEngine().QuitRequested()) << "the menus stay open";
    ASSERT_EQ(Titles(rig), std::vector<std::string> { "Exiting game" });
    rig.Press(*ButtonReading(*rig.Popups().front(), "No"));
    rig.harness.Step(2);
    EXPECT_TRUE(Titles(rig).empty());
    EXPECT_FALSE(rig.harness.GetEngine().QuitRequested());

    CloseWindow();
    ASSERT_EQ(Titles(rig), std::vector<std::string> { "Exiting game" }) << "asked again, not remembered as no";
    rig.Press(*ButtonReading(*rig.Popups().front(), "Yes"));
    rig.harness.Step(2);
    EXPECT_TRUE(MenuHome3d::hasAcceptedQuit());
    EXPECT_TRUE(rig.harness.GetEngine().QuitRequested());
}

// The question depends on two stored values: it comes up if it was not asked before and the player
// has few wins. The cases sit on the boundary, with 2 wins still asking and 3 no longer. Pressing
// play opens the single-player screen whatever the outcome.
TEST_F(DesktopHomeServicesTest, ANewPlayerIsAskedOnceAboutTheTutorialAndPlayOpensInEveryCase)
{
    struct Case {
        const char* what;
        bool asked;
        int32_t wins;
        bool question;
    };
    for (const Case& c : { Case { "a new player", false, 0, true }, Case { "two wins", false, 2, true },
             Case { "three wins", false, 3, false }, Case { "asked before", true, 0, false } }) {
        SCOPED_TRACE(c.what);
        App::sharedSettings().askedToPlayTutorial = c.asked;
        App::sharedSettings().numberWins = c.wins;
        rig.Press(*Home().playButton);
        rig.Settle();
        EXPECT_EQ(rig.Root().Top(), Home().playScreen.Get()) << "the single-player screen opens";
        EXPECT_EQ(Titles(rig), c.question ? std::vector<std::string> { "New Player?" } : std::vector<std::string> {});
        // Read from the file, not from memory. With 3 wins nothing was asked, so the mark stays
        // false; with 0 or 2 wins the question itself sets it, before any answer is given. Since
        // this replaces the shared record, each round sets both values again.
        EXPECT_EQ(SettingsReadBack().askedToPlayTutorial, c.asked || c.question) << "stored at once";
        // Answers whatever popup is open and returns to the root, so the next round can press play
        // on the home screen.
        rig.PressFirstOfEach();
        rig.Root().GoBackToRoot();
        rig.Settle();
    }
    // The question's first answer leads on to the tutorials, over the single-player screen.
    App::sharedSettings().askedToPlayTutorial = false;
    App::sharedSettings().numberWins = 0;
    rig.Press(*Home().playButton);
    rig.Settle();
    ASSERT_EQ(Titles(rig), std::vector<std::string> { "New Player?" });
    rig.Press(*ButtonReading(*rig.Popups().front(), "Play Tutorial"));
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), Home().tutorialScreen.Get());
    // Two screens are needed before stepping back two places from the end of the stack: the last
    // is the tutorial screen, the one below it the single-player screen.
    ASSERT_GE(rig.Root().stack.size(), 2u);
    EXPECT_EQ(std::prev(rig.Root().stack.end(), 2)->Get(), Home().playScreen.Get());
}

TEST(MenusGivenSettingsTest, TheMenusAskAndAnswerFromTheSettingsTheFrontEndHandsThemAndKeepTheAnswerThere)
{
    // Declared before the settings and the rig, so it is destroyed after them and the folder
    // exists as long as anything may write there.
    const test_support::TempFolder elsewhere;
    // Makes a new strategy on each call, because every record owns its own. Both calls name the
    // same file, which lets the second record read what the first wrote.
    const auto file = [&elsewhere] {
        return std::make_unique<korvun::engine::FileStreamStrategy>("given.bin", elsewhere.Path().string());
    };
    GameSettings given(file());
    given.askedToPlayTutorial = false;
    given.numberWins = 0;
    // Must exist before the rig, which takes it in its constructor, and outlives it by the order
    // of declaration.
    GivenSettings handed(given);
    MenusRig rig(true, handed);
    rig.Settle();
    // The program's own record says the question was asked: only the handed record can make the menus ask it.
    App::sharedSettings().askedToPlayTutorial = true;
    rig.Press(*rig.screens.desktopHome->playButton);
    rig.Settle();
    EXPECT_EQ(Titles(rig), std::vector<std::string> { "New Player?" });
    EXPECT_TRUE(given.askedToPlayTutorial) << "the question is marked asked in the handed record";
    EXPECT_TRUE(App::sharedSettings().askedToPlayTutorial) << "and the program's stays as it was";
    // Pending writes have to land before the second record opens the file below, or it could read
    // an older state.
    ASSERT_FALSE(given.Flush().HasError());
    const GameSettings readBack(file());
    EXPECT_TRUE(readBack.askedToPlayTutorial) << "the handed record's own file keeps the mark";
}

TEST_F(DesktopHomeServicesTest, EachCommunityLinkAsksBeforeOpeningItsPageInTheBrowser)
{
    // A reference to the backend's own list, so it grows while the loop runs and needs no fetching
    // again.
    const auto& opened = rig.harness.GetBackend().GetVirtualScreen().OpenedUrls();
    // Indexed alongside kCommunityLinks, so this list must keep the same order and length.
    const std::vector<std::string> pages { "https://korvunworks.example/facebook",
        "https://korvunworks.example/twitter", "https://korvunworks.example/discord",
        "https://korvunworks.example/campaign-feedback" };
    for (size_t i = 0; i < MenuHome3d::kCommunityLinks.size(); ++i) {
        SCOPED_TRACE(MenuHome3d::kCommunityLinks[i].caption);
        eng::Button& link = *Home().communityButtons[i];
        EXPECT_EQ(link.GetEntity().GetAllInChildren<eng::Label>(false).front()->Text(),
            MenuHome3d::kCommunityLinks[i].caption);
        rig.Press(link);
        ASSERT_EQ(Titles(rig), std::vector<std::string> { "Do you want to continue?" });
        // For the third link, i is 2: two pages are open from the rounds before, still two while
        // the question stands, and three after "Yes".
        EXPECT_EQ(opened.size(), i) << "nothing opens before the player agrees";
        rig.Press(*ButtonReading(*rig.Popups().front(), "Yes"));
        ASSERT_EQ(opened.size(), i + 1);
        EXPECT_EQ(opened.back(), pages[i]);
    }
    // The version notes the screen carries: every one leads to the announcements, the newest last.
    ASSERT_EQ(Home().versionUpdateHistory.size(), 17u);
    EXPECT_EQ(Home().versionUpdateHistory.front().ident, "0.7.2");
    EXPECT_EQ(Home().versionUpdateHistory.back().title, "The Spring Cleaning Update");
    // The placeholder is expected here as written, not yet replaced by a version.
    EXPECT_EQ(Home().genericUpdateInfo.title, "Update {app_version}");
    for (const MenuHome3d::VersionUpdateInfo& note : Home().versionUpdateHistory) {
        EXPECT_EQ(note.button2, "See Changelog");
        EXPECT_EQ(note.action2, "https://korvunworks.example/announcements");
        EXPECT_FALSE(note.description.empty()) << note.ident;
    }
}

/// The phone's menus with their own game services, as the platform would answer them.
class PhoneHomeServicesTest : public ::testing::Test {
protected:
    // Both flags are shared by the process and would make a later test look like a return to the
    // menus, so they are cleared to make each test a first start. The service is installed before
    // any rig exists, because the menus sign in as they start.
    PhoneHomeServicesTest()
    {
        DoRUV2d::HasEverReceivedSocialLoginResponse() = false;
        StartFromNotificationHandler::HandledStartupNotifications() = false;
        platform::GameServices::InstallShared(services);
    }
    ~PhoneHomeServicesTest() override
    {
        // Puts a fresh service in place of the test's own, so no account, report or sign-in state
        // passes to later tests.
        platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
        AppNotifications::SetService(nullptr);
    }
    bool SignInShown() const { return rig->screens.phoneHome->socialLoginImage->GetEntity().ActiveSelf(); }
    // Builds a new phone rig, destroying an earlier one if there is any. Tests prepare the
    // platform first, which is why the rig is optional and not built with the fixture.
    void StartMenus()
    {
        rig.emplace(false);
        rig->Settle();
    }
    // Loads the scene again inside the same rig. The shared flags and the settings stay, so this
    // is a return to the menus within one run, not a restart of the application.
    void StartMenusAgain()
    {
        rig->harness.GetScenes().Load("Menus");
        rig->Settle();
    }

    std::shared_ptr<platform::GameServices> services = std::make_shared<platform::GameServices>();
    std::optional<MenusRig> rig;
};

// Covers both directions of the exchange. What the platform holds at 100 percent is added to the
// settings, what it holds at 60 is not, and what the settings hold is reported to the platform at
// 100.
TEST_F(PhoneHomeServicesTest, ASilentSignInKeepsTheAchievementsInStepBothWays)
{
    // Another device completed one achievement and came near another; this device holds a third.
    const Achievement& elsewhere = Achievement::first_win();
    const Achievement& nearly = Achievement::casual_win();
    const Achievement& here = Achievement::first_lose();
    services->ReportProgress(elsewhere.playIdent, 100, {});
    services->ReportProgress(nearly.playIdent, 60, {});
    StartMenus();
    // Added after the first start has done its exchange, so it can reach the platform only through
    // the second one.
    App::sharedSettings().progress.completedAchievements.Add(here.ordinalValue);
    // Signed out meanwhile (the platform's session ended): the next start signs in silently again.
    services->SetLocalUserAuthenticated(false);
    StartMenusAgain();
    ASSERT_TRUE(services->IsLocalUserAuthenticated());
    EXPECT_FALSE(SignInShown()) << "signed in, the button hides";
    GameSettings& stored = SettingsReadBack();
    EXPECT_TRUE(stored.progress.completedAchievements.Contains(elsewhere.ordinalValue)) << "taken from the platform";
    EXPECT_FALSE(stored.progress.completedAchievements.Contains(nearly.ordinalValue)) << "not yet complete";
    EXPECT_FALSE(stored.requestedSocialPlatformLogin) << "the silent sign-in sufficed";
    // The list also holds the two reports the test made itself, so the search asks for this
    // achievement at exactly 100.
    bool reported = false;
    for (const platform::GameServices::Report& report : services->Reports())
        reported = reported || (report.achievementId == here.playIdent && report.percentComplete == 100);
    EXPECT_TRUE(reported) << "this device's achievement reaches the platform";
    EXPECT_TRUE(Titles(*rig).empty());
}

// The first start tries silently, then interactively, and both fail while the platform refuses.
// The stored request mark keeps the second start from trying interactively again, so it shows no
// error. The button remains the player's way in, and works once the platform accepts.
TEST_F(PhoneHomeServicesTest, WithoutASilentSignInTheFirstStartOffersTheInteractiveOneOnceAndTheButtonStays)
{
    services->SetSignInOffered(false);
    StartMenus();
    EXPECT_EQ(Titles(*rig), std::vector<std::string> { "Connection Error" }) << "the interactive sign-in failed";
    EXPECT_TRUE(SignInShown());
    rig->PressFirstOfEach();
    // Read back from the file, since it is the stored mark that limits the offer to one start.
    EXPECT_TRUE(SettingsReadBack().requestedSocialPlatformLogin);

    StartMenusAgain();
    EXPECT_TRUE(Titles(*rig).empty()) << "later starts sign in silently only";
    EXPECT_TRUE(SignInShown());

    // The player's own press, once the platform lets them in.
    services->SetSignInOffered(true);
    rig->Press(*rig->screens.phoneHome->socialLoginImage);
    ASSERT_EQ(Titles(*rig), std::vector<std::string> { "Google Play Services" });
    rig->Press(*ButtonReading(*rig->Popups().front(), "Okay"));
    rig->harness.Step(2);
    EXPECT_TRUE(services->IsLocalUserAuthenticated());
    EXPECT_FALSE(SignInShown());
}

// Just the exact word "present" gives an account. "none", no value at all and "Present" with a
// capital all leave the player signed out, so the comparison is case-sensitive.
TEST_F(PhoneHomeServicesTest, TheConfiguredAccountDecidesWhatTheFirstStartSees)
{
    struct Case {
        std::optional<std::string> account; ///< "GameServices.account" as configured.
        bool signedIn;
    };
    const std::vector<Case> cases { { "none", false }, { std::nullopt, false }, { "present", true },
        { "Present", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.value_or("(no word)"));
        // Cleared for each case, as the response received in the round before would otherwise
        // count for this one.
        DoRUV2d::HasEverReceivedSocialLoginResponse() = false;
        // The new service must be installed before the menus start, because the sign-in happens
        // during that start.
        services = platform::GameServices::WithAccount(platform::GameServices::AccountConfigured(c.account));
        platform::GameServices::InstallShared(services);
        StartMenus();
        EXPECT_EQ(services->IsLocalUserAuthenticated(), c.signedIn);
        // Without an account the one interactive sign-in of a first start fails, and the button stays.
        EXPECT_EQ(
            Titles(*rig), c.signedIn ? std::vector<std::string> {} : std::vector<std::string> { "Connection Error" });
        EXPECT_EQ(SignInShown(), !c.signedIn);
        rig.reset();
    }
}

// Each case starts the menus three times: as a new player, as a player with old wins and no mark,
// and as one already marked. Grants are expected from the second start alone, both in the settings
// and on the platform.
TEST_F(PhoneHomeServicesTest, MegaBrutalWinsFromBeforeTheirAchievementsAreGrantedOncePerPlayerWithoutABanner)
{
    struct Case {
        int governors; ///< Won at Mega Brutal.
        int maps;
        std::vector<const Achievement*> granted;
    };
    // Seven of each earn all three achievements, six of each just the one, and a single governor
    // without maps none.
    const std::vector<Case> cases {
        { 7, 7,
            { &Achievement::hell_is_for_heroes(), &Achievement::seventh_heaven(),
                &Achievement::much_harder_than_it_looks() } },
        { 6, 6, { &Achievement::much_harder_than_it_looks() } },
        { 1, 0, {} },
        { 0, 0, {} },
    };
    const std::vector<const Achievement*> megaBrutal { &Achievement::hell_is_for_heroes(),
        &Achievement::seventh_heaven(), &Achievement::much_harder_than_it_looks() };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.governors) + " governors, " + std::to_string(c.maps) + " maps");
        services = std::make_shared<platform::GameServices>();
        platform::GameServices::InstallShared(services);
        StartMenus();
        ASSERT_TRUE(services->IsLocalUserAuthenticated());
        EXPECT_TRUE(SettingsReadBack().megaBrutalAchievements) << "a new player is marked at the first start";
        // Settings from before the achievements existed, with those wins in them.
        for (int i = 0; i < c.governors; ++i)
            Partner::All()[static_cast<size_t>(i)]->SetHighestCompletedDifficultyArcadeSimulation(
                Difficulty::MegaBrutal);
        // Gives the win to the first entries of the table, which must therefore hold at least as
        // many as the largest case asks for, here seven.
        for (int i = 0; i < c.maps; ++i)
            Launcher::All()[static_cast<size_t>(i)]->SetHighestCompletedDifficultyRealisticSimulation(
                Difficulty::MegaBrutal);
        // The first start has already set the mark; taking it away makes the next start look at
        // the wins again.
        App::sharedSettings().megaBrutalAchievements = false;
        StartMenusAgain();
        const GameSettings& read = SettingsReadBack();
        EXPECT_TRUE(read.megaBrutalAchievements);
        for (const Achievement* achievement : megaBrutal) {
            // Compares addresses, which works as long as each accessor returns the same object
            // every time.
            const bool expected = std::count(c.granted.begin(), c.granted.end(), achievement) > 0;
            EXPECT_EQ(read.progress.completedAchievements.Get(achievement->ordinalValue), expected)
                << achievement->displayName;
            const std::vector<platform::GameServices::Report> reports = services->Reports();
            const bool reported = std::any_of(reports.begin(), reports.end(),
                [&](const platform::GameServices::Report& r) { return r.achievementId == achievement->playIdent; });
            EXPECT_EQ(reported, expected) << achievement->displayName << " reaches the signed-in platform";
        }
        EXPECT_TRUE(Titles(*rig).empty()) << "no banner, no popup";
        // Once per player: later starts count nothing again.
        App::sharedSettings().progress.completedAchievements = {};
        // The wins are still recorded but the mark is set, so the emptied list must stay empty.
        // Had the start counted again, the 7 and 7 case would bring all three back.
        StartMenusAgain();
        for (const Achievement* achievement : megaBrutal)
            EXPECT_FALSE(App::sharedSettings().progress.completedAchievements.Get(achievement->ordinalValue));
        rig.reset();
    }
}

TEST_F(PhoneHomeServicesTest, TheNotificationTheApplicationWasStartedFromIsActedOnOncePerRun)
{
    struct Case {
        const char* what;
        std::string payload;
        bool asksForChallenges;
    };
    for (const Case& c : { Case { "the weekly challenges' reminder",
                               WeeklyChallengeNotificationManager::challengeNotificationPayload().ToJson(), true },
             Case { "an unknown one", "{\"data\":\"elsewhere\"}", false } }) {
        SCOPED_TRACE(c.what);
        // Clearing the flag stands for a new run; without it the second case would pass merely
        // because the first had been handled.
        StartFromNotificationHandler::HandledStartupNotifications() = false;
        rig.reset();
        auto notifications = std::make_shared<platform::DesktopNotificationService>(
            eng::PersistentFolder() / "notifications-started.json");
        // The intent is what the menus look for when they start, so it is set and the service
        // installed before StartMenus.
        notifications->SetLaunchIntent(platform::ReceivedNotification { "7", c.payload });
        AppNotifications::SetService(notifications);
        StartMenus();
        // Without a seed kept from earlier, the challenges wait for their download, which fails offline.
        const std::vector<std::string> titles = Titles(*rig);
        if (c.asksForChallenges) {
            ASSERT_EQ(titles.size(), 1u);
            // Either title is accepted because the failure may or may not have arrived by the time
            // the menus settle.
            EXPECT_TRUE(
                titles.front() == "Deploying latest challenge" || titles.front() == "Failed to retrieve challenge data")
                << titles.front();
        } else {
            EXPECT_TRUE(titles.empty());
        }
        EXPECT_EQ(rig->Root().Top(), rig->Home()) << "the menus stay home until the challenges are there";
        rig->PressFirstOfEach();
        // The test leaves the launch intent on the service, so it is the handled flag that has to
        // keep this second start quiet.
        StartMenusAgain();
        EXPECT_TRUE(Titles(*rig).empty()) << "a return to the menus does not act on it again";
    }
}

// A new player's first start sets the marks, so the test makes an older player by clearing them,
// saving that state and loading it again. The next start must then set both marks and cancel what
// was scheduled.
TEST_F(PhoneHomeServicesTest, SettingsFromBeforeTheFirstStartsMarksCatchUpOnceAndDropTheOldReminders)
{
    StartMenus();
    EXPECT_TRUE(App::sharedSettings().firstTimePopupShown) << "a new player's settings hold the marks";
    // Settings written by a game from before the marks, with a reminder of the old system still scheduled.
    App::sharedSettings().firstTimePopupShown = false;
    App::sharedSettings().cloud.SetBool("migrated_from_broken_notifications", false);
    // Save, flush and forget in this order put the cleared marks into the file and drop the record
    // in memory, so the next start reads them as an older game left them.
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    ASSERT_FALSE(App::FlushSharedSettings().HasError());
    App::ForgetSharedSettings();
    // Nor did that game's cloud hold the mark.
    NativeCloudTestAccess::Reset();
    NativeCloud::SetStore(
        std::make_shared<platform::LocalCloudKeyValueStore>(eng::PersistentFolder() / "cloud_store_old.json"));
    auto notifications
        = std::make_shared<platform::DesktopNotificationService>(eng::PersistentFolder() / "notifications-old.json");
    AppNotifications::SetService(notifications);
    notifications->SendNotification({ "Vesko", "An old reminder", {}, "", "", "", true }, "", 41);
    // Confirms the reminder is really scheduled; otherwise the empty list expected after the start
    // would prove nothing.
    ASSERT_EQ(notifications->Scheduled().Value().size(), 1u);

    StartMenusAgain();
    EXPECT_TRUE(notifications->Scheduled().Value().empty()) << "the old system's reminders are gone";
    GameSettings& stored = SettingsReadBack();
    EXPECT_TRUE(stored.firstTimePopupShown);
    // The second argument is the value for a missing key, so the check fails both when the mark is
    // false and when it was never written.
    EXPECT_TRUE(stored.cloud.GetBool("migrated_from_broken_notifications", false));
}

} // namespace
} // namespace korvun::game::test
