// The online screens of both layouts in a real window, against vesko-services run as scripts/play runs it (a
// process on 127.0.0.1 with the files it makes on its first start): the news ticker and the billboard, the weekly
// challenge's selection, the scenario browser listing what the service holds; and, with no service at all, each
// of them saying plainly that the game is offline.

#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/CrashReportOffer.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuBillboard.h"
#include "game/menus/MenuChallengeDifficultySelect.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/NewsBar.h"
#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarioBrowser3d.h"
#include "game/scenarios/ScenarioAccountPanel.h"
#include "game/scenarios/ScenarioBrowserItem.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "tests/apps/vesko-services/RawClient.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioSaver.h"
#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "foundation/data/PublishItem.h"
#include "foundation/server/KorvunUGC.h"
#include "foundation/server/KorvunUser.h"
#include "platform/CrashReport.h"
#include "platform/CrashReporter.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/ServicesProcess.h"
#include "tests/support/SourceDir.h"
#include "tests/support/StoredArchive.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {
namespace {

namespace fs = std::filesystem;
using com::korvunworks::foundation::KorvunUGC;
using ListType = MenuScenarioBrowser::BrowserListType;
using ::testing::HasSubstr;

/// The challenges' seed the pictures show, whatever the week the test runs in.
constexpr int32_t kPictureSeed = 123400;

// One parameter of the suite: a layout together with the window size its pictures are taken at.
struct ServicesLayoutCase {
    Layout layout;
    int width;
    int height;
    const char* suffix; ///< Of the pictures' names.
};

// Sets up a window, temporary folders and the game's process-wide settings for each case, and
// offers the steps the cases share. A case that needs the service calls StartService before it
// makes its engine. The engine is a local of the case, so it is gone before TearDown destroys the
// backend it draws with.
class ServicesWindowTest : public ::testing::TestWithParam<ServicesLayoutCase> {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would.
    test::ScopedAppState m_newRun;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        const ServicesLayoutCase& shape = GetParam();
        backend = eng::SdlGlBackend::Create({ "ServicesWindow", shape.width, shape.height });
        // A fatal failure in SetUp makes googletest skip the case's body, so the cases use the
        // backend without checking it. TearDown still runs and copes with a null one.
        ASSERT_NE(backend, nullptr);
        // Time advances by the frame, not by the machine's speed: 30 ticks are half a second of
        // game time on any computer, which keeps animations at the same point in each picture.
        backend->UseFixedFrameTime(1.0 / 60.0, eng::test::kPictureEpoch);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        // GlobalState is shared by the whole process, so it is cleared before the case as well as
        // after it.
        GlobalState::Reset();
        GlobalState::PopupIdents().clear();
        // A player who has played before: no tutorial offers in the way.
        App::sharedSettings().askedToPlayTutorial = true;
        App::sharedSettings().cloud.games_started = 3;
    }
    void TearDown() override
    {
        // The filter belongs to SDL and not to the backend, so it has to be taken off by hand.
        SDL_SetEventFilter(nullptr, nullptr);
        // The address StartService set outlives the fixture. Left in place, it would send the next
        // case to a service that is no longer its own, and the offline cases depend on having
        // none.
        GameServiceEndpointTestAccess::SetBaseUrl("");
        // The server's time is static too, and must not carry over from one case to the next.
        ChallengeManager::serverDateTime().reset();
        GlobalState::Reset();
        test::ForgetProgramSettings();
        backend.reset();
    }
    bool desktop() const { return GetParam().layout == Layout::Desktop; }
    // "services_home" becomes "services_home_540x960.png" on the phone and
    // "services_home_desktop_1280x720.png" on the desktop, so the layouts do not share a picture.
    std::string Picture(const std::string& name) const { return name + GetParam().suffix + ".png"; }

    /// The service as scripts/play starts it, its offset set so that this week's challenges are the pictures'.
    void StartService()
    {
        // The folder and its config.json have to be there before the process starts, since it is
        // given this folder as its data.
        fs::create_directories(serviceFolder.Path() / "data");
        // The seed at offset 0 divided by the seeds per week gives the number of the current week.
        const int32_t week
            = ChallengeManager::WeeklySeed(std::chrono::system_clock::now(), 0) / ChallengeManager::kSeedsPerWeek;
        // The offset cancels the week's own share of the seed. If a week had 100 seeds and this
        // were week 20, the offset would be 123400 - 2000 = 121400, and adding the week's 2000
        // gives 123400 again.
        ASSERT_FALSE(eng::WriteFileText(serviceFolder.Path() / "data/config.json",
            R"({"Services": {"challengeSeedOffset": ")"
                + std::to_string(kPictureSeed - week * ChallengeManager::kSeedsPerWeek) + R"("}})")
                         .HasError());
        service = std::make_unique<test_support::ServicesProcess>(
            VESKO_SERVICES_PATH, serviceFolder.Path() / "data", serviceFolder.Path() / "service.log");
        // The URL is used only once the process is known to run; its output is printed when it did
        // not start.
        ASSERT_TRUE(service->Started()) << service->Output();
        GameServiceEndpointTestAccess::SetBaseUrl(service->Url());
    }
    /// The layout's menus standing on their home screen.
    DoRUV* OpenMenus(eng::Engine& engine) const
    {
        Steps::LoadMenus(engine, GetParam().layout);
        // Googletest's ASSERT macros need a function returning void, so this one reports failure
        // as a null pointer and the cases assert on that.
        if (!Steps::Settle(engine)) return nullptr;
        engine.Tick();
        return engine.GetScenes().FindOfType<DoRUV>();
    }
    void Click(eng::Engine& engine, const eng::Component& control) const
    {
        // The template argument is the height of the window, 720 for the desktop and 960 for the
        // phone. Clicks must use the matching one, while steps without a pointer can go through
        // either.
        if (desktop())
            test::MenuWindowSteps<720>::Click(engine, control);
        else
            test::MenuWindowSteps<960>::Click(engine, control);
    }
    // Returns an empty text when the picture matches. The cases expect that without asserting it,
    // so a picture that differs does not stop the steps after it.
    std::string Look(eng::Engine& engine, const std::string& name) const
    {
        return eng::test::NextFrameAgainstReference(
            *backend, engine, fs::current_path() / "services-window", Picture(name));
    }
    /// The phone's news strip started again from its right end, so a picture does not hang on when the news came.
    void RestartTheTicker(eng::Engine& engine) const
    {
        // Only the phone has the strip, so callers may use this for both layouts.
        if (desktop()) return;
        NewsBar* bar = engine.GetScenes().FindOfType<NewsBar>();
        ASSERT_NE(bar, nullptr);
        // A new run's strip stays empty until this run's news come (or fail to).
        ASSERT_TRUE(Steps::TickUntilSeconds(
            engine, [&] { return !bar->text->Text().empty(); }, 10));
        // Asks the strip to start over, then runs 90 frames, 1.5 seconds at the fixed frame time,
        // so the text has moved equally far in each run.
        bar->textChange = true;
        for (int frame = 0; frame < 90; ++frame)
            engine.Tick();
    }
    /// The open popups' titles and texts.
    static std::vector<std::pair<std::string, std::string>> OpenPopups(eng::Engine& engine)
    {
        std::vector<std::pair<std::string, std::string>> open;
        // Popups that are closed can still be found in the scene, so they are filtered out, as are
        // those without a title. A popup without a description is listed with an empty text.
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title)
                open.emplace_back(popup->title->Text(), popup->description ? popup->description->Text() : "");
        return open;
    }
    /// The weekly challenge asked for from the layout's own entry: the phone's play screen, the desktop's
    /// single-player screen.
    void AskForTheChallenge(eng::Engine& engine, DoRUV& root) const
    {
        // Both branches take two clicks, with the screen change settled in between so that the
        // second button is in place. The helper returns right after the second click; the caller
        // waits for what follows, the selection screen with a service or a popup without one.
        if (desktop()) {
            Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
            ASSERT_TRUE(Steps::Settle(engine));
            auto* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
            ASSERT_EQ(root.Top(), static_cast<MenuScreen*>(play));
            Click(engine, *play->challengeButton);
        } else {
            Click(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
            ASSERT_TRUE(Steps::Settle(engine));
            auto* play = engine.GetScenes().FindOfType<MenuPlay>();
            ASSERT_EQ(root.Top(), static_cast<MenuScreen*>(play));
            Click(engine, *play->challengeButton);
        }
    }
    /// The layout's scenario browser on top, its client pointed at the service (or at none).
    MenuScenarioBrowser* OpenBrowser(eng::Engine& engine, DoRUV& root, const std::string& rootUrl) const
    {
        // The two browsers are different types, so both are cast to their common base for the
        // conditional to have one type.
        MenuScenarioBrowser* browser = desktop()
            ? static_cast<MenuScenarioBrowser*>(engine.GetScenes().FindOfType<MenuScenarioBrowser3d>())
            : static_cast<MenuScenarioBrowser*>(engine.GetScenes().FindOfType<MenuScenarioBrowser2d>());
        if (browser == nullptr) return nullptr;
        // The client is replaced before the screen opens, so that requests made on opening already
        // go to the given address.
        browser->korvunUGC = std::make_shared<KorvunUGC>(rootUrl);
        root.GoForward(*browser);
        if (!Steps::Settle(engine)) return nullptr;
        return browser;
    }
    bool ShowPopular(eng::Engine& engine, MenuScenarioBrowser& browser, size_t rows) const
    {
        // The caller gives the number of rows it needs, and zero means that it expects an error
        // instead.
        Click(engine, *browser.tabButtons[ListType::Popular]);
        // With rows = 1 this waits for at least one entry and no server problem. With rows = 0 the
        // size test holds at once and the wait is for a server problem to be set.
        const bool came = Steps::TickUntilSeconds(
            engine,
            [&] {
                return browser.entries[ListType::Popular].size() >= rows
                    && !browser.serverProblem.empty() == (rows == 0);
            },
            10);
        // The condition is false throughout, so this simply runs 40 frames to let the list come to
        // rest. The result was taken before and does not depend on them.
        Steps::TickUntil(
            engine, [] { return false; }, 40);
        return came;
    }

    using Steps = test::MenuWindowSteps<960>; // for the steps that do not point at the screen

    // Members are made in this order and destroyed in reverse, so the folders outlast the things
    // that work in them.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { fs::path(VESKO_SOURCE_DIR) / "data" };
    test_support::TempFolder serviceFolder { "vesko-services-window" };
    // Declared after serviceFolder, so it is destroyed before the folder that holds its data and
    // log. It stays null in cases that run offline.
    std::unique_ptr<test_support::ServicesProcess> service;
    std::unique_ptr<eng::SdlGlBackend> backend;
};

// Follows a news message from the service to the place where each layout shows it. The texts
// expected are those of a service started on a fresh data folder.
TEST_P(ServicesWindowTest, TheHomeShowsTheServicesNewsOnTheTickerOrTheBillboard)
{
    StartService();
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // The menus ask for the news on their own; the case only ticks until the reply has reached the
    // settings.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return !App::sharedSettings().serverMessages.scrollers.empty(); }, 10));
    // One more frame lets the screens take up messages that came in on the last one.
    engine.Tick();
    EXPECT_TRUE(OpenPopups(engine).empty()) << "the first news pop nothing up";
    if (desktop()) {
        const MenuBillboardManager& billboard = *engine.GetScenes().FindOfType<MenuHome3d>()->billboardManager;
        // Asserted because the entry is dereferenced in the next check.
        ASSERT_TRUE(billboard.currentEntry);
        EXPECT_EQ(billboard.currentEntry->title, "Welcome to Vesko");
        EXPECT_TRUE(billboard.currentInstance->GetEntity().ActiveInHierarchy());
    } else {
        NewsBar* bar = engine.GetScenes().FindOfType<NewsBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text->Text(), "New weekly challenges every Wednesday at 12:00 UTC");
    }
    RestartTheTicker(engine);
    const std::string failure = Look(engine, "services_home");
    EXPECT_TRUE(failure.empty()) << failure;
}

// Checks that the selection is built from the service's reply: the entry button is pressed, the
// reply brings up the selection screen, and the seed found there is the one StartService arranged.
TEST_P(ServicesWindowTest, TheWeeklyChallengeSelectionShowsTheWeekTheServiceGives)
{
    StartService();
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    AskForTheChallenge(engine, *root);
    auto* select = engine.GetScenes().FindOfType<MenuChallengeDifficultySelect>();
    ASSERT_NE(select, nullptr);
    // The click alone does not change the screen. It comes on top after the reply, so the wait is
    // for the top screen and not for a fixed number of frames.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return root->Top() == static_cast<MenuScreen*>(select); }, 10))
        << "the service's reply builds the week";
    ASSERT_TRUE(Steps::Settle(engine));
    // The size is asserted first, as the next check reads element 0.
    ASSERT_EQ(root->challengeManager->weeklyChallenges.size(), 2u);
    // Closes the circle of the offset in config.json: whatever the current week is, the first
    // challenge has the pictures' seed.
    EXPECT_EQ(root->challengeManager->weeklyChallenges[0]->challenge->seed, kPictureSeed);
    for (const auto& panel : select->difficultySelectPanels) {
        ASSERT_NE(panel.Get(), nullptr);
        EXPECT_TRUE(panel->GetEntity().ActiveInHierarchy());
        EXPECT_FALSE(panel->operationName->Text().empty());
    }
    // A failed request would show up as a popup, so none may be open.
    EXPECT_TRUE(OpenPopups(engine).empty());
    const std::string failure = Look(engine, "services_challenge_select");
    EXPECT_TRUE(failure.empty()) << failure;
}

// Fills the service over plain HTTP as another player's client would, then looks at the result
// through the game's own browser. The upload comes before the engine is made, so the list is
// complete when the browser first asks for it.
TEST_P(ServicesWindowTest, TheScenarioBrowserListsWhatTheServiceHolds)
{
    StartService();
    // Published by a player of the service: its texts, its archive and its icon.
    const services_test::RawClient client(service->Url());
    const std::string form = "application/x-www-form-urlencoded";
    ASSERT_EQ(
        client.Post("/quellmark/account/register", "email=mara@example.org&username=Mara&password=long+enough", form)
            .status,
        200);
    // The session id from the log-in goes with each of the three requests that create and fill the
    // scenario.
    const std::string session
        = client.Post("/quellmark/account/login", "email=mara@example.org&password=long+enough", form)
              .json.value("sid", std::string());
    // The texts go first, because the reply holds the id that the archive and icon uploads need.
    const services_test::Answer made = client.Post("/quellmark/scenarios",
        R"({"scenarioMetaDataArray":[{"title":"Coastline","description":"Six zones along the sea; hold the harbour."}]})",
        "application/json", services_test::RawClient::Session(session));
    ASSERT_EQ(made.status, 200) << made.body;
    const std::string id = std::to_string(made.json["createdIds"][0].get<int64_t>());
    // The archive and the icon go to the same path and are told apart by `type`; `id` ties both to
    // the row just made.
    ASSERT_EQ(client
                  .Upload("/quellmark/scenarios?type=data&id=" + id,
                      test_support::StoredArchive(
                          { { "meta.json", R"({"title":"Coastline"})", std::nullopt, std::nullopt } }),
                      session)
                  .status,
        200);
    std::vector<uint8_t> rgba;
    // 32 x 32 pixels of four bytes each, in one opaque colour, 4096 bytes in all.
    for (int i = 0; i < 32 * 32; ++i)
        rgba.insert(rgba.end(), { 60, 140, 200, 255 });
    const auto png = eng::EncodePng(32, 32, rgba);
    ASSERT_EQ(client
                  .Upload("/quellmark/scenarios?type=icon&id=" + id,
                      std::string(png.Value().begin(), png.Value().end()), session)
                  .status,
        200);

    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuScenarioBrowser* browser = OpenBrowser(engine, *root, service->Url() + "/quellmark");
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(ShowPopular(engine, *browser, 1));
    const auto& rows = browser->entries[ListType::Popular];
    // A row is an optional, so it must hold a value before its texts are read.
    ASSERT_TRUE(rows.front().has_value());
    EXPECT_EQ(rows.front()->title, "Coastline");
    // The author is the name the account was registered with; the scenario's own texts do not
    // contain it.
    EXPECT_EQ(rows.front()->author, "Mara");
    const std::string failure = Look(engine, "services_scenarios");
    EXPECT_TRUE(failure.empty()) << failure;
}

/// A creator's own scenario, on the desktop's local tab, goes to the service and comes off it again from the
/// window: the publish button asks for an account first, the account window makes one (its password never kept,
/// on the device only the enciphered session), publishing puts the scenario's row, texts, tags and icon on the
/// service, "Update" sends the edited description to the same row, and "Take Down" removes it. A wrong password
/// is refused with the service's own words. The phone makes its scenarios in the creator app: it has none of this.
TEST_P(ServicesWindowTest, ACreatorPublishesUpdatesAndTakesDownTheirScenarioFromTheLocalTab)
{
    // On the phone it is enough that the account panel does not exist, so no service is started
    // for it.
    if (!desktop()) {
        eng::Engine engine(*backend);
        ASSERT_NE(OpenMenus(engine), nullptr);
        EXPECT_EQ(engine.GetScenes().FindOfType<ScenarioAccountPanel>(), nullptr);
        return;
    }
    StartService();
    using com::korvunworks::foundation::Scenario;
    using com::korvunworks::foundation::ScenarioSaver;
    using korvun::engine::PublishItem;
    const fs::path scenarioRoot = Scenario::GetScenarioSaveRoot();
    // The object is shared with the saver and kept for the whole case: the later edit changes its
    // description and saves it again.
    auto scenario = std::make_shared<Scenario>(Scenario::CreateNew("harbour_watch", scenarioRoot.string()));
    scenario->meta.title = "Harbour Watch";
    scenario->meta.description = "Hold the harbour through the storm season.";
    scenario->meta.preview = "preview.png";
    // Reports each saving error without ending the case. It captures the scenario by reference, so
    // a second call writes the edited texts.
    const auto save = [&] {
        for (const auto& error : ScenarioSaver(scenario).SaveGroupsNow(scenario->GetDirectory()))
            ADD_FAILURE() << error.ErrorText();
    };
    save();
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16 * 16; ++i)
        rgba.insert(rgba.end(), { 200, 120, 40, 255 });
    // The file name has to equal `meta.preview`, which is how the picture belongs to the scenario.
    fs::create_directories(scenario->GetImagesDirectory());
    ASSERT_FALSE(eng::WritePng(fs::path(scenario->GetImagesDirectory()) / "preview.png", 16, 16, rgba).HasError());

    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // The publishing controls exist on the desktop's browser only, hence the cast to its type.
    auto* browser = dynamic_cast<MenuScenarioBrowser3d*>(OpenBrowser(engine, *root, service->Url() + "/quellmark"));
    ASSERT_NE(browser, nullptr);
    Click(engine, *browser->tabButtons[ListType::Local]);
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return !browser->entries[ListType::Local].empty(); }, 10));
    // The entries are known before their cells can be relied on, so 20 more frames pass before the
    // first cell is fetched.
    Steps::TickUntil(
        engine, [] { return false; }, 20);
    auto* cell = dynamic_cast<ScenarioBrowserItem*>(browser->scroller->GetCellViewAt(0));
    ASSERT_NE(cell, nullptr);
    // A scenario has to be selected before the publish button is shown for it.
    Click(engine, *cell->selector);
    Steps::TickUntil(
        engine, [] { return false; }, 10);
    ASSERT_TRUE(browser->publishButton->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(browser->takeDownButton->GetEntity().ActiveInHierarchy()) << "nothing to take down yet";

    // Logged out, publishing opens the account window.
    ScenarioAccountPanel& panel = *browser->accountPanel;
    Click(engine, *browser->publishButton);
    engine.Tick();
    ASSERT_TRUE(panel.IsShown());
    EXPECT_EQ(panel.status->Text(), "Log in to publish \"Harbour Watch\".");
    // The click gives the field the keyboard, so the typed text goes to it and not to the field
    // before.
    const auto typeInto = [&](eng::TextField& field, const std::string& text) {
        Click(engine, field);
        Steps::Type(engine, text);
    };
    // Kept in a variable because the masking check and the search through the stored file both
    // need it.
    const std::string password = "storm season 77";
    typeInto(*panel.emailField, "ana@example.org");
    typeInto(*panel.usernameField, "Ana");
    typeInto(*panel.passwordField, password);
    // One asterisk for each character, 15 for this password.
    EXPECT_EQ(panel.passwordField->DisplayedText(), std::string(password.size(), '*'));
    std::string failure = Look(engine, "services_account");
    EXPECT_TRUE(failure.empty()) << failure;
    Click(engine, *panel.registerButton);
    // Registering also logs in, so there is no separate log-in step. The panel's status is printed
    // if this takes too long.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return browser->account->isLoggedIn(); }, 10))
        << panel.status->Text();
    engine.Tick();
    EXPECT_EQ(panel.status->Text(), "Logged in as Ana.");
    EXPECT_TRUE(panel.passwordField->text().empty()) << "the password leaves its field once sent";
    // Copied here for two uses: to look for it in the stored file, and to ask the service about
    // the account's scenarios later.
    const std::string session = browser->account->sessionId;
    // The file is searched as raw bytes for both secrets, so the check does not depend on the
    // file's format.
    const auto kept = eng::ReadFileBytes(eng::PersistentFolder() / VeskoFoundationServices::accountFileName);
    ASSERT_FALSE(kept.HasError());
    const std::string keptText(kept.Value().begin(), kept.Value().end());
    EXPECT_EQ(keptText.find(password), std::string::npos);
    EXPECT_EQ(keptText.find(session), std::string::npos) << "the session is kept enciphered";
    // The account window lies over the browser, so it is closed before the publish button is
    // pressed again.
    Click(engine, *panel.closeButton);
    engine.Tick();

    // What the service holds of the account's scenarios, read back as any player's client reads them.
    const services_test::RawClient client(service->Url());
    // Asks the service anew on each call, limited to this account's scenarios. A reply without the
    // array counts as an empty list.
    const auto listed = [&] {
        return client
            .Get("/quellmark/scenarios?count=10&full=1&uid=" + std::to_string(browser->account->userId),
                services_test::RawClient::Session(session))
            .json.value("scenarioMetaDataArray", nlohmann::json::array());
    };
    // Waits for an open popup with the given title. One left over from an earlier round would
    // satisfy it at once, so closePopups has to run after each publishing.
    const auto publishAndWait = [&](const char* expected) {
        Click(engine, *browser->publishButton);
        return Steps::TickUntilSeconds(
            engine,
            [&] {
                const auto open = OpenPopups(engine);
                return std::find_if(open.begin(), open.end(), [&](const auto& popup) {
                    return popup.first == expected;
                }) != open.end();
            },
            15);
    };
    // Closes whatever is open and runs 30 frames, half a second, so that nothing lies over the
    // buttons clicked next.
    const auto closePopups = [&] {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) popup->Close();
        Steps::TickUntil(
            engine, [] { return false; }, 30);
    };
    ASSERT_TRUE(publishAndWait("Published")) << ::testing::PrintToString(OpenPopups(engine));
    closePopups();
    auto rows = listed();
    // Exactly one row: publishing made one and no second. The assertion also protects the reads of
    // rows[0].
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0].value("title", ""), "Harbour Watch");
    EXPECT_EQ(rows[0].value("author", ""), "Ana");
    EXPECT_EQ(rows[0].value("description", ""), "Hold the harbour through the storm season.");
    EXPECT_THAT(rows[0].value("tags", nlohmann::json::array()).dump(), HasSubstr("English"));
    EXPECT_FALSE(rows[0].value("iconUrl", "").empty()) << "the preview went up as the icon";
    // Remembered to prove later that the update reached this row.
    const int64_t id = rows[0].value("uniqId", int64_t { 0 });
    // The scenario's folder holds a record of its publication. It stores the service's id as text,
    // so the number is converted for the comparison.
    auto record = PublishItem::LoadLocalItem(scenario->GetDirectory());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->korvunPublishId(), std::to_string(id));
    EXPECT_TRUE(record->hasPublished());
    EXPECT_TRUE(browser->takeDownButton->GetEntity().ActiveInHierarchy());
    failure = Look(engine, "services_published");
    EXPECT_TRUE(failure.empty()) << failure;

    // An edit goes to the same row.
    scenario->meta.description = "Hold the harbour, then the lighthouse.";
    save();
    ASSERT_TRUE(publishAndWait("Published")) << ::testing::PrintToString(OpenPopups(engine));
    closePopups();
    rows = listed();
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    // The same id and still a single row show that the second publishing changed the row instead
    // of adding one.
    EXPECT_EQ(rows[0].value("uniqId", int64_t { 0 }), id);
    EXPECT_EQ(rows[0].value("description", ""), "Hold the harbour, then the lighthouse.");

    // Taken down: the service forgets it, the folder stays the creator's.
    Click(engine, *browser->takeDownButton);
    // The question comes from the game itself and needs no reply, so 60 frames are enough.
    ASSERT_TRUE(Steps::TickUntil(
        engine, [&] { return !OpenPopups(engine).empty(); }, 60));
    MenuPopup* confirm = engine.GetScenes().FindOfType<MenuPopup>();
    ASSERT_NE(confirm, nullptr);
    // The browser has a "Take Down" button too, so the search is limited to the popup's own
    // entity.
    eng::Button* yes = Steps::ButtonLabelled(confirm->GetEntity(), "Take Down");
    ASSERT_NE(yes, nullptr);
    Click(engine, *yes);
    // The question was already an open popup, so the wait must look for the title of the final
    // message and not for just any popup.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine,
        [&] {
            for (const auto& popup : OpenPopups(engine))
                if (popup.first == "Taken Down") return true;
            return false;
        },
        15))
        << ::testing::PrintToString(OpenPopups(engine));
    closePopups();
    EXPECT_TRUE(listed().empty());
    // Asked a second time without user or session: the scenario is gone from the general list as
    // well, not only from its creator's.
    EXPECT_EQ(
        client.Get("/quellmark/scenarios?count=10&full=1").json.value("scenarioMetaDataArray", nlohmann::json::array()),
        nlohmann::json::array());
    // The record file stays in the folder but no longer counts as published, which also hides the
    // take-down button again.
    record = PublishItem::LoadLocalItem(scenario->GetDirectory());
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->hasPublished());
    EXPECT_TRUE(fs::exists(fs::path(scenario->GetDirectory()) / "meta.json"));
    EXPECT_FALSE(browser->takeDownButton->GetEntity().ActiveInHierarchy());

    // Logged out, then refused: the service's own words, and no session.
    Click(engine, *browser->accountButton);
    engine.Tick();
    ASSERT_TRUE(panel.IsShown());
    Click(engine, *panel.logoutButton);
    // Waits for both, since the panel must be idle again before it takes the next log-in.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return !browser->account->isLoggedIn() && !panel.busy; }, 10));
    engine.Tick();
    EXPECT_EQ(panel.emailField->text(), "ana@example.org") << "the e-mail stays for the next log-in";
    // Only the password is typed, because the e-mail address is still in its field.
    typeInto(*panel.passwordField, "not the password");
    Click(engine, *panel.loginButton);
    // A refused log-in leaves the account logged out as before, so the end of the request can be
    // seen only from `busy`.
    ASSERT_TRUE(Steps::TickUntilSeconds(
        engine, [&] { return !panel.busy; }, 10));
    EXPECT_EQ(panel.status->Text(), "Wrong e-mail address or password.");
    EXPECT_FALSE(browser->account->isLoggedIn());
}

/// The desktop's account window is a window over the scenario browser: the back key closes it and leaves the
/// browser on top, as it closes a popup; with the window closed the key goes back from the browser.
TEST_P(ServicesWindowTest, TheBackKeyClosesTheAccountWindowAndLeavesTheBrowserOnTop)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // The screen to come back to, noted before the browser opens.
    MenuScreen* before = root->Top();
    // The key's handling needs no service, so none is started and the browser uses the configured
    // address.
    MenuScenarioBrowser* browser = OpenBrowser(engine, *root, KorvunUGC::ConfiguredRootURL());
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(browser));
    // Shared by both layouts. Its checks do not end the case, which has no further steps after it.
    const auto backFromTheBrowser = [&] {
        Steps::PressBack(engine);
        EXPECT_TRUE(Steps::Settle(engine));
        EXPECT_EQ(root->Top(), before) << "the back key goes back from the browser";
    };
    auto* desk = dynamic_cast<MenuScenarioBrowser3d*>(browser);
    if (desk == nullptr) {
        backFromTheBrowser(); // the phone's browser has no account window
        return;
    }
    ScenarioAccountPanel& panel = *desk->accountPanel;
    // Opens the window twice and closes it once in each way. The second round also shows that it
    // opens again after the key has closed it.
    for (const bool byTheKey : { true, false }) {
        SCOPED_TRACE(byTheKey ? "closed by the back key" : "closed by its button");
        Click(engine, *desk->accountButton);
        engine.Tick();
        ASSERT_TRUE(panel.IsShown());
        if (byTheKey)
            Steps::PressBack(engine);
        else
            Click(engine, *panel.closeButton);
        ASSERT_TRUE(Steps::Settle(engine));
        EXPECT_FALSE(panel.IsShown());
        EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(browser)) << "the browser stays";
    }
    // With the window closed, the same key now leaves the browser.
    backFromTheBrowser();
}

// The counterpart of the news and challenge cases without StartService: each layout has to show
// its offline text, and a request for the challenge has to end in a popup without a change of
// screen.
TEST_P(ServicesWindowTest, WithNoServiceEachOnlineScreenSaysTheGameIsOffline)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // A fixed ten frames, after which the offline message must be on screen.
    for (int frame = 0; frame < 10; ++frame)
        engine.Tick();
    if (desktop()) {
        const MenuBillboardManager& billboard = *engine.GetScenes().FindOfType<MenuHome3d>()->billboardManager;
        ASSERT_TRUE(billboard.currentEntry);
        EXPECT_EQ(billboard.currentEntry->title, "Offline");
        EXPECT_EQ(billboard.currentEntry->body, "You are currently offline.");
    } else {
        NewsBar* bar = engine.GetScenes().FindOfType<NewsBar>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text->Text(), "You are currently offline.");
    }
    RestartTheTicker(engine);
    std::string failure = Look(engine, "offline_home");
    EXPECT_TRUE(failure.empty()) << failure;

    // The weekly challenge: the same popup on both layouts, and the screen it was asked from stays.
    MenuScreen* asking = nullptr;
    AskForTheChallenge(engine, *root);
    // Taken after both clicks, so this is the play screen and not the home screen. The check below
    // shows that it is still on top under the popup.
    asking = root->Top();
    ASSERT_TRUE(Steps::TickUntil(
        engine, [&] { return !OpenPopups(engine).empty(); }, 120));
    // Half a second for the popup to finish opening before the picture is taken.
    Steps::TickUntil(
        engine, [] { return false; }, 30);
    // Compares the whole list, so a second popup would fail the case as well.
    EXPECT_EQ(OpenPopups(engine),
        (std::vector<std::pair<std::string, std::string>> {
            { "Failed to retrieve challenge data", "You are currently offline." } }));
    EXPECT_EQ(root->Top(), asking);
    failure = Look(engine, "offline_challenge");
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_P(ServicesWindowTest, WithNoServiceTheScenarioBrowserSaysTheGameIsOffline)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuScenarioBrowser* browser = OpenBrowser(engine, *root, KorvunUGC::ConfiguredRootURL());
    ASSERT_NE(browser, nullptr);
    // Zero rows makes the helper wait for a server problem instead of entries.
    ASSERT_TRUE(ShowPopular(engine, *browser, 0));
    EXPECT_THAT(browser->serverProblem, HasSubstr("You are currently offline"));
    // The layouts show the same problem in different places: the desktop in the empty list's text,
    // the phone in the description.
    if (auto* desk = dynamic_cast<MenuScenarioBrowser3d*>(browser))
        EXPECT_THAT(desk->emptyText->Text(), HasSubstr("You are currently offline"));
    else
        EXPECT_THAT(browser->description->Text(), HasSubstr("You are currently offline"));
}

// Runs the next start after a crash three times on the same folders and service: with a damaged
// file, with a report the player declines and with one the player sends.
TEST_P(ServicesWindowTest, ACrashsReportIsOfferedAtTheNextStartAndGoesToTheServiceOnlyIfThePlayerAgrees)
{
    StartService();
    const fs::path report = platform::CrashReport::FileIn(eng::PersistentFolder());
    const fs::path setAside = eng::PersistentFolder() / platform::CrashReport::kSetAsideFileName;
    // The line expected in the service's output. Its signal, build and count of one log line come
    // from the WriteReport, Arm and KeepLogLine calls below and have to change with them.
    const std::string kept = "a crash report was kept (SIGSEGV, build 1.4.2 (build 512), 1 log lines)";
    // Either `damaged` or `answer` is set: a damaged file is not offered, so there is no button to
    // press.
    struct Round {
        const char* what;
        const char* damaged; ///< The file's text instead of a crash's report.
        const char* answer; ///< The button the player presses; none when nothing may be offered.
    };
    // The order matters. The service's output grows over all rounds and the declining round
    // expects no kept report in it, so the sending round has to come last.
    const Round rounds[] = {
        { "an unreadable report", "{\"format\":1,\"build\":", nullptr },
        { "a report the player declines", nullptr, CrashReportOffer::kDeclineLabel },
        { "a report the player sends", nullptr, CrashReportOffer::kSendLabel },
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.what);
        if (round.damaged != nullptr) {
            ASSERT_FALSE(eng::WriteFileText(report, round.damaged).HasError());
        } else {
            // The crash reporter writes the report as a fault would have it write it.
            platform::CrashReporter reporter;
            // The metadata and the log line are given before the reporter is armed, and the report
            // is then written by a direct call, without raising a real signal.
            reporter.SetUserMetadata("level_ident", "floodplains");
            reporter.KeepLogLine("[0041] Info: Turn 41");
            reporter.Arm(eng::PersistentFolder(), "1.4.2 (build 512)");
            ASSERT_TRUE(reporter.WriteReport("SIGSEGV"));
            reporter.Disarm();
        }
        // A new engine for each round stands for a new start of the game. The report is already on
        // disk by then, since it is offered when the menus come up.
        eng::Engine engine(*backend);
        ASSERT_NE(OpenMenus(engine), nullptr);
        // Half a second for an offer to appear, which the round without an offer needs just as
        // much to show that none comes.
        Steps::TickUntil(
            engine, [] { return false; }, 30);
        // Collects the texts of popups with the offer's title, so other popups do not count. It
        // reads the scene anew on each call.
        const auto offers = [&engine] {
            std::vector<std::string> titles;
            for (const auto& [title, text] : OpenPopups(engine))
                if (title == CrashReportOffer::kTitle) titles.push_back(text);
            return titles;
        };
        if (round.answer == nullptr) {
            EXPECT_TRUE(offers().empty());
            EXPECT_FALSE(fs::exists(report)) << "never offered again";
            // The damaged file is moved and not rewritten: the same text is found under the other
            // name.
            EXPECT_EQ(eng::ReadFileText(setAside).Value(), round.damaged) << "kept aside as it was";
            continue;
        }
        ASSERT_EQ(offers().size(), 1u);
        EXPECT_THAT(offers().front(), HasSubstr("and nothing about you"));
        MenuPopup* offer = engine.GetScenes().FindOfType<MenuPopup>();
        ASSERT_NE(offer, nullptr);
        // One picture is enough, as the offer looks the same in both rounds that have one.
        if (std::string_view(round.answer) == CrashReportOffer::kSendLabel) {
            RestartTheTicker(engine);
            const std::string failure = Look(engine, "crash_report_offer");
            EXPECT_TRUE(failure.empty()) << failure;
        }
        eng::Button* button = Steps::ButtonLabelled(offer->GetEntity(), round.answer);
        ASSERT_NE(button, nullptr);
        Click(engine, *button);
        // The report leaves the folder after either answer, so this wait does not yet tell sending
        // from declining; the checks below do.
        ASSERT_TRUE(Steps::TickUntilSeconds(
            engine, [&] { return !fs::exists(report); }, 10));
        if (std::string_view(round.answer) == CrashReportOffer::kSendLabel) {
            // The service is another process, so its output is polled until the line appears.
            ASSERT_TRUE(Steps::TickUntilSeconds(
                engine, [&] { return service->Output().find(kept) != std::string::npos; }, 10))
                << service->Output();
            // After sending, the only popup with this title is the one that says so; the offer
            // itself must be gone.
            ASSERT_TRUE(Steps::TickUntilSeconds(
                engine, [&] { return offers() == std::vector<std::string> { CrashReportOffer::kSentText }; }, 10));
        } else {
            // Leaves time for a report sent against the player's answer to show up before its
            // absence is checked.
            Steps::TickUntil(
                engine, [] { return false; }, 30);
            EXPECT_THAT(service->Output(), ::testing::Not(HasSubstr("a crash report was kept")));
            EXPECT_TRUE(offers().empty());
        }
    }
}

// Each case runs once per layout, and the last argument names the runs, giving for example
// "Layouts/ServicesWindowTest.TheScenarioBrowserListsWhatTheServiceHolds/Phone". The suffixes
// become part of the reference pictures' names, so changing one means renaming those files.
INSTANTIATE_TEST_SUITE_P(Layouts, ServicesWindowTest,
    ::testing::Values(ServicesLayoutCase { Layout::Phone, 540, 960, "_540x960" },
        ServicesLayoutCase { Layout::Desktop, 1280, 720, "_desktop_1280x720" }),
    [](const ::testing::TestParamInfo<ServicesLayoutCase>& shape) {
        return shape.param.layout == Layout::Desktop ? "Desktop" : "Phone";
    });

} // namespace
} // namespace korvun::game
