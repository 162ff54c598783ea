/*
 * Runs whole synchronisations between the local settings and a saved game kept in a temporary
 * folder. A typical test sets local counters and saves them, places a cloud copy, starts a sync
 * and steps the harness until the answers have run. It then compares the settings, the uploaded
 * record, the popups, the log and the analytics hits. Counters from several copies merge by taking
 * the larger value for each key, and the merged record is uploaded. The last test checks the
 * encoding by itself, without a sync.
 */
#include "game/app/platform/AndroidSync.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"

#include "eng/io/Folders.h"
#include "eng/test/Harness.h"
#include "foundation/core/RoutineRunner.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/FileStrategy.h"
#include "foundation/data/NrbfRecord.h"
#include "platform/GameServices.h"
#include "platform/SavedGames.h"
#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/support/FolderWrites.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using platform::LocalSavedGames;
using platform::SavedGameStatus;

// Connects the sync code to local services through static install calls and takes them out again
// afterwards. A test starts signed out unless it authenticates the user itself.
class AndroidSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::GameServices::InstallShared(services);
        AndroidSync::InstallClient(games);
        AndroidSync::InstallPopupPresenter(
            [this](const std::string& title, const std::string& text) { popups.emplace_back(title, text); });
        // Called for its effect: the settings exist before a test changes or syncs them.
        App::sharedSettings();
    }
    void TearDown() override
    {
        // The presenter captures this fixture and the client is owned by it, so both are
        // uninstalled before the members go.
        AndroidSync::InstallClient(nullptr);
        AndroidSync::InstallPopupPresenter(nullptr);
        platform::GameServices::InstallShared(nullptr);
        korvun::engine::RoutineRunner::AbortAll();
        // The runner's state is static, so it is switched back on after the abort for whichever
        // test comes next.
        korvun::engine::RoutineRunner::SetKeepRunning(true);
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
    }

    /// Lets every forwarded platform answer run on the main thread, noting each analytics hit queued meanwhile
    /// (the offline send drops them a second later).
    void RunCallbacks()
    {
        // A sync is a chain of requests whose answers arrive on later steps, so one step is not
        // enough. If the chain grew beyond twelve frames, the checks would see a half-finished
        // sync.
        for (int frame = 0; frame < 12; ++frame) {
            harness.Step();
            // A hit can wait in the queue for several frames, so it is noted once. Two hits with
            // equal text therefore also count as one.
            for (auto& hit : AnalyticsTestAccess::QueuedHits())
                if (std::find(hits.begin(), hits.end(), hit) == hits.end()) hits.push_back(hit);
        }
    }

    CloudDataStruct Uploaded() const
    {
        auto stored = games->Stored(AndroidSync::SavedGameName);
        // An ASSERT cannot be used in a function that returns a value. On failure the empty record
        // is returned, and a caller's at() then throws and ends the test.
        EXPECT_TRUE(stored.has_value()) << "nothing was uploaded";
        return stored ? AndroidSync::Decode(*stored) : CloudDataStruct {};
    }

    static std::vector<uint8_t> BlobWithWins(int64_t wins, int64_t losses)
    {
        CloudDataStruct record;
        record.cloudLong = { { "games_won", wins }, { "games_lost", losses } };
        return AndroidSync::Encode(record);
    }

    // Declared first, so it is destroyed last, after the harness and the saved games that use its
    // path.
    test_support::PersistentTempFolder folder;
    eng::test::Harness harness;
    std::shared_ptr<platform::GameServices> services = std::make_shared<platform::GameServices>();
    std::shared_ptr<LocalSavedGames> games = std::make_shared<LocalSavedGames>(folder.Path());
    std::vector<std::pair<std::string, std::string>> popups;
    std::vector<std::pair<std::string, std::string>> hits;
};

TEST_F(AndroidSyncTest, SignedOutNothingHappensUnlessThePlayerAsked)
{
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    EXPECT_TRUE(popups.empty());
    EXPECT_FALSE(games->Stored(AndroidSync::SavedGameName).has_value());

    // The second argument says whether the player asked and so may see popups. The first call
    // passed false and had to stay silent.
    AndroidSync::SyncGameFile(false, true);
    RunCallbacks();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, "Game Services Error");
    EXPECT_EQ(popups[0].second, "Game data could not be synced correctly. Ensure you are signed in and try again.");
    EXPECT_FALSE(games->Stored(AndroidSync::SavedGameName).has_value());
}

TEST_F(AndroidSyncTest, TheFirstSyncOfANewAccountUploadsTheLocalStore)
{
    App::sharedSettings().cloud.games_won = 4;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    int32_t deliveries = 0;
    NativeCloud::SetCloudSyncDone([&](bool) { ++deliveries; });

    test_support::LogCapture captured;
    // The user was not authenticated beforehand, so this call has to log in by itself before it
    // syncs.
    AndroidSync::SilentSync();
    RunCallbacks();
    EXPECT_TRUE(captured.Contains("Info", "Player not logged in, attempting silent login."));
    EXPECT_TRUE(captured.Contains("Info", "Silent login success: True"));
    EXPECT_TRUE(
        captured.Contains("Info", "DeserializeAndSyncByte called with null or empty Byte, deserialization failed!"));
    EXPECT_EQ(deliveries, 0) << "an empty saved game merges nothing";
    EXPECT_EQ(Uploaded().cloudLong.at("games_won"), 4);
    EXPECT_TRUE(popups.empty());
}

TEST_F(AndroidSyncTest, ADamagedBlobMergesNothingAndIsReplacedByTheLocalValues)
{
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 2;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    // Three bytes that open like JSON text and break off, so decoding has to fail.
    games->Store(AndroidSync::SavedGameName, { '{', '"', 'x' });

    test_support::LogCapture captured;
    AndroidSync::SilentSync();
    RunCallbacks();
    EXPECT_TRUE(captured.Contains("Info", "Player logged in. Syncing immediately."));
    EXPECT_EQ(captured.CountContaining("Error", "Failed to Deserialize data into cloudData, Exception "), 1);
    // The failed decode leaves the local 2 untouched, and the upload that follows overwrites the
    // damaged copy with it.
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 2);
    EXPECT_EQ(Uploaded().cloudLong.at("games_won"), 2);
}

TEST_F(AndroidSyncTest, ACloudCopyWithMoreWinsRaisesTheLocalRecordAndIsUploadedMerged)
{
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 3;
    App::sharedSettings().cloud.games_lost = 9;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    // The cloud has 7 wins and 1 loss against the local 3 and 9. Each key is merged separately,
    // giving 7 and 9, a pair that neither side held.
    games->Store(AndroidSync::SavedGameName, BlobWithWins(7, 1));

    AndroidSync::SyncGameFile(false, true);
    RunCallbacks();
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 7);
    EXPECT_EQ(App::sharedSettings().cloud.games_lost, 9);
    const CloudDataStruct uploaded = Uploaded();
    EXPECT_EQ(uploaded.cloudLong.at("games_won"), 7);
    EXPECT_EQ(uploaded.cloudLong.at("games_lost"), 9);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, "Sync Game Data Success");
}

TEST_F(AndroidSyncTest, AGameEndsSyncAfterTheSettingsWriteWritesNothingMore)
{
    // As a finished game does: the records are saved, then the game services sync.
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 2;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    // This first sync brings the cloud level with the settings, so the rounds below start from a
    // settled state.
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    App::sharedSettings().fileStrategy->WaitForBackgroundWrite();

    const auto file = eng::PersistentFolder() / std::string(Constants::GameSettingsFile);
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        test_support::LogCapture captured;
        App::sharedSettings().cloud.games_lost += 1;
        ASSERT_FALSE(App::sharedSettings().Save().HasError());
        App::sharedSettings().fileStrategy->WaitForBackgroundWrite();
        // Taken only after the background write has finished, since a late write would change the
        // time and be blamed on the sync.
        const auto written = std::filesystem::last_write_time(file);
        AndroidSync::SilentSync();
        RunCallbacks();
        App::sharedSettings().fileStrategy->WaitForBackgroundWrite();
        EXPECT_EQ(captured.CountContaining("Info", "Saving game settings"), 1) << "the game's own write alone";
        // The time also reveals a rewrite with identical bytes, which comparing the contents would
        // not.
        EXPECT_EQ(std::filesystem::last_write_time(file), written);
        EXPECT_EQ(Uploaded().cloudLong.at("games_lost"), App::sharedSettings().cloud.games_lost);
    }
}

TEST_F(AndroidSyncTest, AStartWithNothingChangedWritesNoSavedGameAndAnOlderCloudCopyGetsTheWholeRecord)
{
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 3;
    App::sharedSettings().cloud.games_lost = 5;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    App::sharedSettings().fileStrategy->WaitForBackgroundWrite();
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    const std::optional<std::vector<uint8_t>> first = games->Stored(AndroidSync::SavedGameName);
    ASSERT_TRUE(first.has_value()) << "the first sync uploads the local store";
    // The next start of the program reads the settings file, which it then has no cause to write again.
    const auto nextStart = [] {
        // The settings in memory and the cloud state are both dropped before the settings are
        // loaded again, so nothing remembered from the earlier run can influence the sync.
        App::ForgetSharedSettings();
        NativeCloudTestAccess::Reset();
        App::sharedSettings();
    };

    // Nothing changed since: the player asks, and is told it worked, but no file is written.
    nextStart();
    // Watching starts after the restart, so that loading the settings is not counted.
    test_support::FolderWrites writes(folder.Path());
    // Without a working watch the empty result expected below would prove nothing.
    ASSERT_TRUE(writes.Watching());
    AndroidSync::SyncGameFile(false, true);
    RunCallbacks();
    App::sharedSettings().fileStrategy->WaitForBackgroundWrite();
    EXPECT_EQ(writes.Take(), (std::map<std::string, int> {})) << "nothing changed, nothing is written";
    EXPECT_EQ(games->Stored(AndroidSync::SavedGameName), first);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].first, "Sync Game Data Success");

    // The cloud copy is older than the settings file (games played signed out): the upload carries the whole
    // local record, not only what changed in this run.
    games->Store(AndroidSync::SavedGameName, BlobWithWins(1, 1));
    nextStart();
    // Discards the writes made by Store and the restart. Otherwise the saved game placed by the
    // test itself would be counted as an upload.
    writes.Take();
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    App::sharedSettings().fileStrategy->WaitForBackgroundWrite();
    const std::map<std::string, int> written = writes.Take();
    EXPECT_EQ(written.count(std::string(AndroidSync::SavedGameName) + ".savedgame"), 1u);
    EXPECT_EQ(written.count(std::string(Constants::GameSettingsFile)), 0u) << "the settings already held more";
    const CloudDataStruct uploaded = Uploaded();
    // An absent key reads as 0, so an upload that carries only part of the record fails the
    // comparison and does not throw from at().
    EXPECT_EQ(uploaded.cloudLong.count("games_won") ? uploaded.cloudLong.at("games_won") : 0, 3);
    EXPECT_EQ(uploaded.cloudLong.count("games_lost") ? uploaded.cloudLong.at("games_lost") : 0, 5);
}

TEST_F(AndroidSyncTest, TwoDivergingVersionsAreBothMergedAndSettleTheConflict)
{
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 5;
    App::sharedSettings().cloud.games_lost = 1;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    games->Store(AndroidSync::SavedGameName, BlobWithWins(8, 2));
    // Sets up a second version beside the stored one. Local has 5 and 1, the stored copy 8 and 2,
    // the diverging one 6 and 11. The expected 8 and 11 come from different versions, so choosing
    // any one of them whole would fail.
    games->DivergeNext(BlobWithWins(6, 11));

    test_support::LogCapture captured;
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    EXPECT_TRUE(captured.Contains("Debug", "Conflict has occured during Sync process, attempting to resolve!"));
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 8);
    EXPECT_EQ(App::sharedSettings().cloud.games_lost, 11);
    const CloudDataStruct uploaded = Uploaded();
    EXPECT_EQ(uploaded.cloudLong.at("games_won"), 8);
    EXPECT_EQ(uploaded.cloudLong.at("games_lost"), 11);
}

// One request made to fail, with what the sync must then leave behind. The popup titles are in the
// order shown and apply only when popups are allowed; uploads tells whether a saved game exists at
// the end.
struct FailedStep {
    LocalSavedGames::Request request;
    const char* event;
    const char* logLine;
    std::vector<std::string> popupTitles;
    bool uploads;
};

TEST_F(AndroidSyncTest, EveryFailedStepIsLoggedReportedAndShownOnlyWhenAsked)
{
    // A failed open or read shows an error and then a success, because the upload still goes
    // through. A failed commit ends with no saved game, so it shows no success.
    const FailedStep cases[] = {
        { LocalSavedGames::Request::Open, "Android_PrepareForDownload_Fail",
            "Unable to open game data for download: TimeoutError", { "Game Services Error", "Sync Game Data Success" },
            true },
        { LocalSavedGames::Request::Read, "Android_SyncLoadedGame_Fail", "Error loading data: TimeoutError",
            { "Game Services Error", "Sync Game Data Success" }, true },
        { LocalSavedGames::Request::Commit, "Android_SyncSaveGame_Fail", "Error saving game: TimeoutError",
            { "Sync Game Data Failure", "Game Services Error" }, false },
    };
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 1;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    for (const FailedStep& step : cases) {
        SCOPED_TRACE(step.event);
        for (bool displayPopups : { false, true }) {
            // Removes the previous round's upload, which would otherwise satisfy the check for a
            // stored game or break the one expecting none.
            std::filesystem::remove(folder.Path() / (std::string(AndroidSync::SavedGameName) + ".savedgame"));
            popups.clear();
            // The offline analytics send drops waiting hits one real second after the first: let it, so that
            // this step's hit is still queued while the sync runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            harness.Step();
            // Both rounds of a step raise the same event, so an old hit left here could pass for
            // the new one.
            hits.clear();
            test_support::LogCapture captured;
            games->FailNext(step.request, SavedGameStatus::TimeoutError);
            AndroidSync::SyncGameFile(false, displayPopups);
            RunCallbacks();
            EXPECT_TRUE(captured.Contains("Info", step.logLine));
            // Points into hits, which is not changed again until the next round.
            const std::pair<std::string, std::string>* hit = nullptr;
            for (const auto& queued : hits)
                if (queued.first == step.event) hit = &queued;
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit->second.ends_with("&d1=TimeoutError")) << hit->second;
            EXPECT_EQ(games->Stored(AndroidSync::SavedGameName).has_value(), step.uploads)
                << "a failed download still ends in an upload";
            std::vector<std::string> titles;
            for (const auto& popup : popups)
                titles.push_back(popup.first);
            EXPECT_EQ(titles, displayPopups ? step.popupTitles : std::vector<std::string> {});
        }
    }
}

TEST_F(AndroidSyncTest, ACloudCopyInThePlatformsBinaryRecordIsMergedAndUploadedInThatForm)
{
    services->SetLocalUserAuthenticated(true);
    App::sharedSettings().cloud.games_won = 3;
    ASSERT_FALSE(App::sharedSettings().Save().HasError());
    // Written on a phone: its own library, the type named the way some of its tools name a nested type.
    korvun::engine::MemoryStream phone;
    korvun::engine::nrbf::WriteDictionaryRecord(phone, "Phone, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null",
        "MenuAdvanced.CloudDataStruct",
        { { "cloudLong", korvun::engine::nrbf::LongDictionary { { "games_won", 7 }, { "id.map_FloodPlains_won", 4 } } },
            { "cloudDouble", korvun::engine::nrbf::DoubleDictionary { { "total_money_spent", 12.5 } } },
            { "cloudString", korvun::engine::nrbf::StringDictionary { { "perks_played", "0101" } } } });
    games->Store(AndroidSync::SavedGameName, phone.Bytes());

    test_support::LogCapture captured;
    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    EXPECT_EQ(captured.CountContaining("Error", "Failed to Deserialize"), 0);
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 7);
    EXPECT_EQ(App::sharedSettings().cloud.GetInt("map_FloodPlains_won", 0), 4);
    // Characters are counted from zero at the left, so "0101" holds entries 1 and 3.
    EXPECT_TRUE(App::sharedSettings().cloud.perks_played.Contains(3));

    const std::optional<std::vector<uint8_t>> stored = games->Stored(AndroidSync::SavedGameName);
    ASSERT_TRUE(stored.has_value());
    korvun::engine::MemoryStream uploaded(*stored);
    // Reads the raw graph and not the decoded record, because the type and member names written to
    // the file are what matters here.
    const korvun::engine::nrbf::Graph graph = korvun::engine::nrbf::ReadGraph(uploaded);
    const korvun::engine::nrbf::Object& root = graph.objects.at(graph.root);
    // The upload joins the nested type with a plus sign, even though the copy it read used a dot.
    EXPECT_EQ(root.className, "MenuAdvanced+CloudDataStruct");
    EXPECT_EQ(root.memberNames, (std::vector<std::string> { "cloudLong", "cloudDouble", "cloudString" }));
    EXPECT_EQ(korvun::engine::nrbf::ReadLongDictionary(graph, root, "cloudLong").at("games_won"), 7);
}

TEST_F(AndroidSyncTest, ACloudCopyEarlierBuildsUploadedAsJsonIsReadOnceThenReplacedByTheBinaryRecord)
{
    services->SetLocalUserAuthenticated(true);
    // The two literals join into one JSON object. In "0011" entries 2 and 3 are set, which the
    // check for 3 relies on.
    const std::string former = R"({"format":"vesko.cloud_data","version":1,"cloudLong":{"games_won":6},)"
                               R"("cloudDouble":{},"cloudString":{"unlockables":"0011"}})";
    games->Store(AndroidSync::SavedGameName, std::vector<uint8_t>(former.begin(), former.end()));

    AndroidSync::SyncGameFile(false, false);
    RunCallbacks();
    EXPECT_EQ(App::sharedSettings().cloud.games_won, 6);
    EXPECT_TRUE(App::sharedSettings().cloud.unlockables.Contains(3));
    const std::optional<std::vector<uint8_t>> stored = games->Stored(AndroidSync::SavedGameName);
    ASSERT_TRUE(stored.has_value());
    ASSERT_FALSE(stored->empty());
    // JSON text would start with an opening brace, byte 123, so a first byte of 0 tells the two
    // forms apart.
    EXPECT_EQ(stored->front(), 0) << "the upload is the binary record, which opens with its stream header";
    EXPECT_EQ(Uploaded().cloudLong.at("games_won"), 6);
}

TEST(AndroidSyncBlob, TheRecordReadsBackAndAnythingElseIsRefused)
{
    CloudDataStruct record;
    record.cloudLong = { { "games_won", 12 }, { "id.map_FLOODPLAINS_wins", 3 } };
    // This value has an exact binary form, so comparing the records for equality is reliable.
    record.cloudDouble = { { "best_campaign_time", 5123.25 } };
    // Digits stay text: read as a number, "0110" would lose its leading zero.
    record.cloudString = { { "perks_played", "0110" }, { "uniqueid", "-421" } };
    EXPECT_EQ(AndroidSync::Decode(AndroidSync::Encode(record)), record);

    // Among these are a wrong format name, absent dictionaries, version 2 in place of 1, and a
    // string where a whole number belongs. Each must be refused outright and not read as a partly
    // filled record.
    const std::vector<std::string> refused {
        "",
        "[]",
        "{\"format\":\"other\"}",
        "{\"format\":\"vesko.cloud_data\",\"version\":1}",
        "{\"format\":\"vesko.cloud_data\",\"version\":2,\"cloudLong\":{},\"cloudDouble\":{},\"cloudString\":{}}",
        "{\"format\":\"vesko.cloud_data\",\"version\":1,\"cloudLong\":{\"a\":\"x\"},\"cloudDouble\":{},"
        "\"cloudString\":{}}",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        // Any exception type will do; what matters is that no record is returned.
        EXPECT_ANY_THROW(AndroidSync::Decode(std::vector<uint8_t>(text.begin(), text.end())));
    }
}

} // namespace
} // namespace korvun::game
