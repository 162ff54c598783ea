/*
 * Checks the shell's shared services: the queue of exit records handed to the menu, frame rate and
 * resolution settings, the lookup of the world object, score uploads, the resolution table and the
 * merging of settings. Much of this state is static and outlives a single test, so the fixture
 * drains the exit queue before and after, and resets the shared settings, services, routines and
 * cloud state at the end. The plain tests have no such fixture and tidy up by hand. Calls that
 * finish over several frames, such as a scene load or a score post, are followed by harness steps
 * before their results are read.
 */
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/KorvunResolution.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"
#include "eng/test/Harness.h"
#include "foundation/core/RoutineRunner.h"
#include "platform/GameServices.h"
#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvun::game {
namespace {

/// Stands for the world controller, which lives in a library above this one.
class StandInWorld : public eng::Script {
    ENG_SCRIPT(StandInWorld, 0)
};

// Supplies a menu scene and leaves no shared state behind for the next test. The persistent folder
// is declared before the harness, so it is there first and is removed last.
class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queue is static, so records left by an earlier test would otherwise be counted in
        // this one.
        ExitData::TakeAll();
        // The menu scene is reduced to a single named entity, which is enough to prove that the
        // load took place.
        harness.GetScenes().RegisterBuilder(
            std::string(App::MenuScene), [](eng::Scene& scene) { scene.CreateEntity("MenuRoot"); });
    }
    void TearDown() override
    {
        ExitData::TakeAll();
        platform::GameServices::InstallShared(nullptr);
        korvun::engine::RoutineRunner::AbortAll();
        // The flag is switched on again after the abort, so that routines of the next test may
        // run.
        korvun::engine::RoutineRunner::SetKeepRunning(true);
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
    }

    test_support::PersistentTempFolder folder;
    eng::test::Harness harness;
};

TEST_F(AppShellTest, ExitRecordsWaitInOrderUntilTheMenuTakesThem)
{
    App::EnqueueExitData(ExitData(Unlockable::Herat));
    App::EnqueueExitData(ExitData(Unlockable::Banker));
    // This record joins the queue behind the two already waiting, so it must come out third.
    ASSERT_TRUE(App::LoadMenu(ExitData(ExitData::Command::ShowCampaignLoad, true)));
    harness.Step(2);
    EXPECT_NE(harness.GetScenes().FindEntity("MenuRoot"), nullptr) << "the menu scene was loaded";

    // Taking the records moves them out, which is why they are kept in a local list and the queue
    // is expected to be empty afterwards.
    const std::vector<ExitData> taken = ExitData::TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].unlockable, Unlockable::Herat);
    EXPECT_EQ(taken[1].unlockable, Unlockable::Banker);
    EXPECT_EQ(taken[2].command, ExitData::Command::ShowCampaignLoad);
    EXPECT_TRUE(taken[2].fromCampaign);
    EXPECT_TRUE(ExitData::setup().empty()) << "taking the records empties the queue";

    ASSERT_TRUE(App::LoadMenu());
    EXPECT_TRUE(ExitData::setup().empty()) << "a menu load without a record queues nothing";
}

TEST_F(AppShellTest, ARecordMadeFromACommandCarriesNothingElse)
{
    const ExitData record(ExitData::Command::ShowScenarioBrowser, false);
    EXPECT_TRUE(record.scenarioPath.empty());
    EXPECT_TRUE(record.scenarioTitle.empty());
    EXPECT_EQ(record.launchData, nullptr);
    EXPECT_EQ(record.scoreCard, nullptr);
    EXPECT_EQ(record.staffMember, nullptr);
    EXPECT_EQ(record.autoStartTutorial, TutorialMode::None);
    EXPECT_EQ(record.popupCommand, ExitData::Command::DoNothing);
    EXPECT_EQ(record.scenarioPublishID, 0u);

    const ExitData import(ExitData::Command::ShowScenarioImport, "/tmp/imported/scenario", false);
    EXPECT_EQ(import.scenarioPath, "/tmp/imported/scenario");
    // The number itself is pinned, so inserting a command ahead of this one or reordering the list
    // fails here.
    EXPECT_EQ(static_cast<int32_t>(import.command), 14);

    // This form keeps its command for the popup: it lands in popupCommand, while the record's own
    // command stays DoNothing.
    const ExitData popup(
        "Governor unlocked", "The Banker joins you", "Okay", "icons/banker", ExitData::Command::ShowMapSelectScreen);
    EXPECT_EQ(popup.popupTitle, "Governor unlocked");
    EXPECT_EQ(popup.popupDescription, "The Banker joins you");
    EXPECT_EQ(popup.popupButton, "Okay");
    EXPECT_EQ(popup.popupImage, "icons/banker");
    EXPECT_EQ(popup.popupCommand, ExitData::Command::ShowMapSelectScreen);
    EXPECT_EQ(popup.command, ExitData::Command::DoNothing);
}

TEST_F(AppShellTest, FrameRateModesAndTheAwakeScreen)
{
    App::EngageLowFPS();
    // The two settings go together: 30 frames with a vsync count of 2, and 60 frames with a count
    // of 1. A change to one needs the matching change to the other.
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().target_frame_rate, 30);
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().vsync_count, 2);
    App::EngageHighFPS();
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().target_frame_rate, 60);
    EXPECT_EQ(harness.GetEngine().GetFrameSettings().vsync_count, 1);
    App::ApplyGenericEngineSettings();
    EXPECT_EQ(eng::Screen::SleepTimeout(), eng::Screen::kNeverSleep);
}

TEST_F(AppShellTest, SettingAResolutionSizesTheScreenAndStoresItsIdentUnsaved)
{
    // Entries are addressed by position: 13 is 1680x1050 and 21 is 1024 wide. Inserting a row into
    // the table shifts these and the indices used further down.
    const KorvunResolution& wide = KorvunResolution::SupportedResolutions()[13];
    // Fullscreen is set first so that the size change can be seen to keep it. The later switch to
    // a window keeps the width of 1680, and the next size change keeps the window.
    App::SetFullscreen(true);
    App::SetResolution(wide);
    EXPECT_EQ(eng::Screen::Width(), 1680);
    EXPECT_EQ(eng::Screen::Height(), 1050);
    EXPECT_TRUE(App::IsFullscreen());
    EXPECT_EQ(App::sharedSettings().video.resolution, "1680x1050");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gamesettings.bin")) << "the caller saves the settings";
    EXPECT_FLOAT_EQ(KorvunResolution::ScalingFromCurrent(), 0.5f);

    App::SetFullscreen(false);
    EXPECT_FALSE(App::IsFullscreen());
    EXPECT_EQ(eng::Screen::Width(), 1680);

    App::SetResolution(KorvunResolution::SupportedResolutions()[21]);
    EXPECT_FALSE(App::IsFullscreen()) << "a windowed game stays in its window";
    EXPECT_EQ(eng::Screen::Width(), 1024);
}

TEST_F(AppShellTest, TheWorldIsTheWorldControllerObjectsComponent)
{
    EXPECT_EQ(App::GetWorld<StandInWorld>(harness.GetScenes()), nullptr) << "no such object";

    test_support::LogCapture captured;
    eng::Scene& scene = harness.GetScenes().ActiveScene();
    // The object has the right name but lacks the component. The lookup must give null and warn,
    // so that a half-built world can be told from no world.
    eng::Entity& bare = scene.CreateEntity(std::string(App::WorldObjectName));
    EXPECT_EQ(App::GetWorld<StandInWorld>(harness.GetScenes()), nullptr);
    EXPECT_TRUE(captured.Contains("Warning", "Found the scene object 'WorldController' without its world controller"));

    StandInWorld& world = bare.Add<StandInWorld>();
    EXPECT_EQ(App::GetWorld<StandInWorld>(harness.GetScenes()), &world);
}

TEST_F(AppShellTest, ScoresReachTheLeaderboardOnlyWhenSignedIn)
{
    // The test keeps its own shared pointer, so it can change the sign-in state and read the
    // posted scores after installing the services.
    auto services = std::make_shared<platform::GameServices>();
    platform::GameServices::InstallShared(services);
    // Touches the settings before a capture is opened, so that whatever their first use may log
    // cannot land in the capture that must stay empty.
    App::sharedSettings();
    const HighScoreEntry entry("Hopeful Dawn", "FLOODPLAINS", 4312.9f);

    {
        // Each phase has a block and a capture of its own, so a line logged in one phase cannot
        // satisfy or spoil the checks of another.
        test_support::LogCapture captured;
        App::UploadScore(entry, "CgkI_floodplains");
        harness.Step(2);
        EXPECT_TRUE(services->Scores().empty());
        EXPECT_TRUE(captured.Lines().empty()) << "signed out: nothing sent, nothing logged";
    }

    services->SetLocalUserAuthenticated(true);
    {
        test_support::LogCapture captured;
        App::UploadScore(entry, "CgkI_floodplains");
        // The success line comes from the service's answer, so frames are run before the log is
        // read.
        harness.Step(2);
        ASSERT_EQ(services->Scores().size(), 1u);
        EXPECT_EQ(services->Scores()[0].leaderboard, "CgkI_floodplains");
        EXPECT_EQ(services->Scores()[0].score, 4312) << "the fraction is dropped";
        EXPECT_TRUE(captured.Contains("Debug", "Posting score for FLOODPLAINS using upload ident CgkI_floodplains"));
        EXPECT_TRUE(captured.Contains(
            "Debug", "Successfully uploaded score for FLOODPLAINS using upload ident CgkI_floodplains"));
    }

    services->SetScorePostingFails(true);
    {
        test_support::LogCapture captured;
        App::UploadScore(entry, "MULTIPLAYER_VERSUS");
        harness.Step(2);
        EXPECT_TRUE(
            captured.Contains("Info", "Failed to upload score for FLOODPLAINS using upload ident MULTIPLAYER_VERSUS"));
        // Other hits may be queued as well, so the loop looks for one match instead of relying on
        // a position. Spaces are percent-encoded in the payload, hence the %20 in the text
        // searched for.
        bool reported = false;
        for (const auto& [ident, payload] : AnalyticsTestAccess::QueuedHits())
            reported |= ident == "Android_Score_upload_failed"
                && payload.find("&d1=Failed%20to%20upload%20score%20for%20FLOODPLAINS") != std::string::npos;
        EXPECT_TRUE(reported);
    }
}

// One screen and the table index expected for it. Index 0 is also what a screen gets when nothing
// fits, so logsError is needed to tell that fallback from a real match.
struct ScreenFit {
    int32_t width;
    int32_t height;
    bool macOS;
    int32_t index;
    bool logsError;
};

TEST(KorvunResolution, TheBestFitForAScreen)
{
    // The last two rows show the effect of the flag: with macOS set, 2880x1800 is measured as
    // 1440x900 and gives entry 12, and without it the full size gives entry 15. 1280x720 and
    // 1024x600 both fall back to entry 0 with an error.
    const ScreenFit cases[] = {
        { 1920, 1080, false, 6, false },
        { 1366, 768, false, 3, false },
        { 2560, 1080, false, 6, false }, // no entry of its aspect fits: the nearest that fits at all
        { 1280, 720, false, 0, true },
        { 1024, 600, false, 0, true }, // nothing fits
        { 2880, 1800, true, 12, false }, // measured at half its size
        { 2880, 1800, false, 15, false },
    };
    test_support::PersistentTempFolder folder;
    for (const ScreenFit& fit : cases) {
        SCOPED_TRACE(std::to_string(fit.width) + "x" + std::to_string(fit.height));
        test_support::LogCapture captured;
        EXPECT_EQ(KorvunResolution::ResolutionIndexForScreen(fit.width, fit.height, fit.macOS), fit.index);
        EXPECT_EQ(captured.Contains("Error",
                      "A supported resolution could not be found for the screen size " + std::to_string(fit.width) + "x"
                          + std::to_string(fit.height)),
            fit.logsError);
    }
}

TEST(KorvunResolution, EntriesByTextAndTheirForms)
{
    test_support::PersistentTempFolder folder;
    const auto all = KorvunResolution::SupportedResolutions();
    // Addresses are compared, because the lookup must return the table's own entry and not an
    // equal copy.
    EXPECT_EQ(&KorvunResolution::GetResolutionFromString("2560x1440", true), &all[7]);
    EXPECT_EQ(&KorvunResolution::GetResolutionFromString("1280x1600", false), &all[1]);
    EXPECT_EQ(all[22].ToString(), "1600x1200 [4:3]");
    EXPECT_EQ(all[23].ident(), "3840x1080");
    EXPECT_FLOAT_EQ(all[23].scalingRatio, 1.0f);
    EXPECT_TRUE(all[6].Equals("1920x1080"));
    EXPECT_TRUE(all[6].Equals(KorvunResolution(1920, 1080, 16, 9, 0.7f)));
    EXPECT_FALSE(all[7].Equals(all[17])) << "same size, another aspect label";

    // A size the table does not hold: the lookup logs an error and falls back to the first entry.
    App::sharedSettings().video.resolution = "800x600";
    test_support::LogCapture captured;
    EXPECT_EQ(&KorvunResolution::GetResolutionFromCurrent(), &KorvunResolution::defaultResolution());
    EXPECT_TRUE(captured.Contains(
        "Error", "Current application resolution '800x600' is not supported. Returning resolution at Index 0"));
    // A player who never chose a size is not an error: the window's entry, or the first when the table lacks it.
    App::sharedSettings().video.resolution.clear();
    // The capture already holds the error for 800x600, so the count is remembered and must not
    // grow.
    const size_t errors = captured.At("Error").size();
    EXPECT_EQ(&KorvunResolution::GetResolutionFromCurrent(), &KorvunResolution::defaultResolution());
    EXPECT_EQ(captured.At("Error").size(), errors);
    // There is no fixture here, so the changed settings are dropped by hand; otherwise the cleared
    // resolution would still be in place for the next test.
    App::ForgetSharedSettings();
    NativeCloudTestAccess::Reset();
}

TEST(SettingsMergeTool, EveryFloatOfASubRecordTakesTheLarger)
{
    test_support::PersistentTempFolder folder;
    GameSettings a("a.bin");
    GameSettings b("b.bin");
    // The larger value sits once in each record: 0.5 against 0.8 must give 0.8, and 0.9 against
    // 0.2 must stay 0.9. A merge that simply copied from b, or left a alone, would fail one of the
    // two.
    a.audio.SFXVolume = 0.5f;
    b.audio.SFXVolume = 0.8f;
    a.audio.MusicVolume = 0.9f;
    b.audio.MusicVolume = 0.2f;
    a.video.resolution = "1920x1080";
    b.video.resolution = "1280x720";
    // The larger count is put in b on purpose: it is an integer, so a must keep its 1.
    a.numberWins = 1;
    b.numberWins = 5;
    // The merge works in place and returns its first argument, so the checks below read a itself.
    EXPECT_EQ(&SettingsMergeTool::Merge(a, b), &a);
    EXPECT_FLOAT_EQ(a.audio.SFXVolume, 0.8f);
    EXPECT_FLOAT_EQ(a.audio.MusicVolume, 0.9f);
    EXPECT_EQ(a.video.resolution, "1920x1080") << "only floats merge";
    EXPECT_EQ(a.numberWins, 1);
    NativeCloudTestAccess::Reset();
}

} // namespace
} // namespace korvun::game
