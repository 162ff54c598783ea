/*
 * Tests achievement syncing and leaderboards against a desktop store that keeps its data in a
 * file. A request to the store is answered during RunCallbacks, so the tests make a request, run
 * the callbacks and then look at the result; a request made from inside an answer needs another
 * round. Where it matters that data was really written, a second store is opened on the same file
 * and asked again. The completed achievements live in the process-wide settings, which the fixture
 * drops after each test.
 */
#include "game/app/platform/SteamStats.h"
#include "game/app/platform/SteamBoards.h"
#include "game/app/settings/GameSettings.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "game/app/progress/Achievement.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "platform/DesktopStore.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

using platform::LeaderboardScope;
using platform::LeaderboardUploadMethod;

class SteamStatsTest : public ::testing::Test {
protected:
    // Without this, the achievements completed in one test would already be held in the next.
    ~SteamStatsTest() override { App::ForgetSharedSettings(); }

    bool Logged(const std::string& text) const
    {
        for (const std::string& line : console.Texts())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts lines, not matches: a line that contains the text twice adds one.
    int32_t CountLogged(const std::string& text) const
    {
        int32_t count = 0;
        for (const std::string& line : console.Texts())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    test_support::PersistentTempFolder folder { "vesko-store-stats" };
    // Declared after the folder, whose path it needs. Tests that reopen the file pass the same
    // user number, so they read the same player's data.
    platform::DesktopStore store { folder.Path() / "store.json", 1001 };
    eng::ConsoleCapture console;
};

TEST_F(SteamStatsTest, AchievementsSyncBothWaysWhenTheStatisticsArrive)
{
    // Three achievements for the three situations: held by the store, held by the settings, held
    // by both.
    const Achievement& storeOnly = *Achievement::GetAll()[0];
    const Achievement& localOnly = *Achievement::GetAll()[1];
    const Achievement& both = *Achievement::GetAll()[2];
    store.RequestCurrentStats();
    store.SetAchievement(storeOnly.playIdent);
    store.SetAchievement(both.playIdent);
    ASSERT_TRUE(store.StoreStats());
    // Delivers what the seeding left waiting before the sync exists, so that its answers are not
    // taken for part of the sync.
    store.RunCallbacks();
    // A reference into the shared settings, so whatever the sync adds shows up here.
    korvun::engine::DynBitSet& completed = App::sharedSettings().progress.completedAchievements;
    completed.Add(localOnly.ordinalValue);
    completed.Add(both.ordinalValue);

    SteamStatSync sync(store);
    sync.Sync();
    store.RunCallbacks(); // the statistics arrive
    store.RunCallbacks(); // the newly stored achievement is reported
    EXPECT_TRUE(completed.Contains(storeOnly.ordinalValue)) << "taken from the store";
    bool achieved = false;
    ASSERT_TRUE(store.GetAchievement(localOnly.playIdent, achieved));
    EXPECT_TRUE(achieved) << "set at the store";
    EXPECT_TRUE(Logged("Achievement: " + localOnly.displayName + " unlocked"));
    EXPECT_EQ(CountLogged("unlocked"), 2) << "one line each way; the achievement held on both sides sends nothing";

    // Reads the file afresh, which an achievement merely set in the first store's memory would not
    // survive.
    platform::DesktopStore reread(store.File(), 1001);
    reread.RequestCurrentStats();
    ASSERT_TRUE(reread.GetAchievement(localOnly.playIdent, achieved));
    EXPECT_TRUE(achieved) << "stored, not only set";
}

TEST_F(SteamStatsTest, StatisticsThatDoNotArriveSkipTheSync)
{
    // The damaged file keeps the statistics from arriving, and the sync must then report it and
    // stop.
    ASSERT_FALSE(eng::WriteFileText(store.File(), "{ damaged").HasError());
    SteamStatSync sync(store);
    sync.Sync();
    store.RunCallbacks();
    // Matched letter for letter, so the spelling has to follow the logged message.
    EXPECT_TRUE(Logged("User Stats not recieved, progress will not be sync'd"));
}

TEST_F(SteamStatsTest, UploadsAndDownloadsWaitForTheBoardToBeFound)
{
    SteamLeaderboard board(
        "floodplains_score", SteamLeaderboard::BoardDataType::MapScore, &Launcher::FloodPlains(), "FloodPlains", store);
    // Before Init there is no board handle, so both calls are refused at once with a log line,
    // before any callback has run.
    board.UploadScore(120, LeaderboardUploadMethod::KeepBest);
    board.DownloadScores(0, 10, LeaderboardScope::Global);
    EXPECT_TRUE(Logged("Unable to upload score 120 to floodplains_score, leaderboard is null!"));
    EXPECT_TRUE(Logged("Unable to download scores for floodplains_score, leaderboard is null!"));
    int found = 0;
    int missing = 0;
    // Init ends in one of two hooks. Counting both shows that the missing board calls the second
    // and not the first.
    board.OnInitalise = [&] { ++found; };
    board.OnNotFound = [&] { ++missing; };
    board.Init();
    store.RunCallbacks();
    EXPECT_EQ(board.leaderboard, nullptr) << "the store has no such board yet";
    EXPECT_EQ(found, 0);
    EXPECT_EQ(missing, 1) << "the one waiting for the board learns there is none";
}

TEST_F(SteamStatsTest, ADownloadOfTenFromABoardOf250BecomesHighScoreEntries)
{
    const std::string ident = Launcher::FloodPlains().playStoreHighScoreIdent;
    ASSERT_FALSE(store.AddLeaderboard(ident).HasError());
    // Users 1 to 249, each with their own number as score, so the best of them has 249 and the
    // player's 5000 takes the top. With that upload the board holds 250.
    std::vector<platform::LeaderboardEntry> others;
    for (uint64_t user = 1; user <= 249; ++user)
        others.push_back({ user, 0, static_cast<int32_t>(user), {} });
    ASSERT_FALSE(store.AddEntries(ident, others).HasError());
    SteamLeaderboard board(ident, SteamLeaderboard::BoardDataType::MapScore, &Launcher::FloodPlains(), "", store);
    int32_t found = 0, uploaded = 0, downloaded = 0;
    board.OnInitalise = [&] { ++found; };
    board.OnUpload = [&] { ++uploaded; };
    board.OnDownload = [&] { ++downloaded; };
    board.Init();
    // Each request gets its own round of callbacks: the upload needs the handle found here, and
    // the download must come after the upload is stored.
    store.RunCallbacks();
    ASSERT_NE(board.leaderboard, nullptr);
    board.UploadScore(5000, LeaderboardUploadMethod::KeepBest);
    store.RunCallbacks();
    // The range counts from 1 and includes both ends, so 1 to 10 is ten rows.
    board.DownloadScores(1, 10, LeaderboardScope::Global);
    store.RunCallbacks();
    EXPECT_EQ((std::vector<int32_t> { found, uploaded, downloaded }), (std::vector<int32_t> { 1, 1, 1 }));
    // The first count is the rows downloaded, the second the size of the whole board.
    EXPECT_EQ(board.CurrentCount, 10);
    EXPECT_EQ(board.TotalCount, 250);
    ASSERT_EQ(board.highScoreEntries.size(), 10u);
    // The entries are optional, so the first is checked before it is read.
    ASSERT_TRUE(board.highScoreEntries[0].has_value());
    EXPECT_EQ(board.highScoreEntries[0]->score, 5000.0f) << "the player's upload ranks first";
    EXPECT_EQ(board.highScoreEntries[0]->map, Launcher::FloodPlains().region_name);
}

TEST_F(SteamStatsTest, EntryDetailsBecomeTheGovernorSeedOrPartnerOfTheirKindOfBoard)
{
    struct Case {
        SteamLeaderboard::BoardDataType type;
        // What the details mean depends on the kind of board. For a coop board they are the upper
        // and lower halves of the partner's 64-bit id: { 1, 2 } is 1 * 4294967296 + 2 =
        // 4294967298. In the next row the lower half, -1, has to be read as unsigned, giving
        // 4294967295; with its sign kept it would spill into the upper half.
        std::vector<int32_t> details;
        int32_t govID;
        // Taken from the first detail on challenge and speedrun boards. The seed comes from the
        // second, on challenge boards only, so the 99 of the speedrun row is dropped.
        int32_t seed;
        uint64_t partner;
        const char* map; ///< Null: the board ident.
    } cases[] = {
        { SteamLeaderboard::BoardDataType::MultiplayerCoop, { 1, 2 }, 0, 0, 4294967298ull, "" },
        { SteamLeaderboard::BoardDataType::MultiplayerCoop, { 0, -1 }, 0, 0, 4294967295ull, "" },
        { SteamLeaderboard::BoardDataType::Challenge, { 4, 90210 }, 4, 90210, 0, "" },
        { SteamLeaderboard::BoardDataType::Speedrun, { 6, 99 }, 6, 0, 0, nullptr },
        { SteamLeaderboard::BoardDataType::MultiplayerVersus, { 6, 99 }, 0, 0, 0, "" },
    };
    int32_t board_number = 0;
    for (const Case& c : cases) {
        // All cases share one store, so each gets a board of its own.
        std::string ident = "board_" + std::to_string(board_number++);
        SCOPED_TRACE(ident);
        ASSERT_FALSE(store.AddLeaderboard(ident).HasError());
        ASSERT_FALSE(store.AddEntries(ident, { { 7, 0, 300, c.details } }).HasError());
        SteamLeaderboard board(ident, c.type, nullptr, "", store);
        board.Init();
        store.RunCallbacks();
        // Leaves only the download's own messages for the launcher check below.
        console.Clear();
        board.DownloadScores(1, 10, LeaderboardScope::Global);
        store.RunCallbacks();
        ASSERT_EQ(board.highScoreEntries.size(), 1u);
        const HighScoreEntry& entry = *board.highScoreEntries[0];
        EXPECT_EQ(entry.govID, c.govID);
        EXPECT_EQ(entry.seed, c.seed);
        EXPECT_EQ(entry.otherPlayerSteamId, c.partner);
        // The speedrun row looks for a launcher that goes with the ident. None matches, so the
        // entry takes the ident as its map and the failure is logged; the other kinds give an
        // empty map and log nothing.
        EXPECT_EQ(entry.map, c.map ? std::string(c.map) : ident);
        EXPECT_EQ(Logged("Unable to find launcher for ident " + ident), c.map == nullptr);
    }
}

TEST_F(SteamStatsTest, ACompletionAfterTheBoardIsGoneDoesNothing)
{
    ASSERT_FALSE(store.AddLeaderboard("short_lived").HasError());
    int32_t found = 0;
    {
        // The scope ends with the search still unanswered, so the answer arrives when the board
        // and its hook no longer exist. The counter lives outside the scope and can still be read.
        SteamLeaderboard board("short_lived", SteamLeaderboard::BoardDataType::Campaign, nullptr, "", store);
        board.OnInitalise = [&] { ++found; };
        board.Init();
    }
    store.RunCallbacks();
    EXPECT_EQ(found, 0);
}

TEST_F(SteamStatsTest, AFinishedGamesScoreIsPostedWithItsBoardsDetailsAndReadBackAsTheRowItWas)
{
    struct Case {
        const char* board;
        SteamLeaderboard::BoardDataType type;
        HighScoreEntry entry;
        // The fraction is cut off, not rounded: 1234.9 is stored as 1234.
        int32_t storedScore; ///< 0: nothing stored.
        // Map scores carry no details, even though the first entry has governor 3. A challenge
        // stores the governor and then the seed, here { 2, 4711 }.
        std::vector<int32_t> storedDetails;
    } cases[] = {
        { "vesko_leaderboard_floodplains", SteamLeaderboard::BoardDataType::MapScore,
            HighScoreEntry("Op", "FLOODPLAINS", 1234.9f, 3), 1234, {} },
        { "CHALLENGE_BRUTAL", SteamLeaderboard::BoardDataType::Challenge,
            HighScoreEntry("Op", "FLOODPLAINS", 777.0f, 2, 4711), 777, { 2, 4711 } },
        { "NO_SUCH_BOARD", SteamLeaderboard::BoardDataType::MapScore, HighScoreEntry("Op", "FLOODPLAINS", 5.0f), 0,
            {} },
    };
    for (const Case& c : cases) {
        // Post opens the game's boards and starts the search; the upload follows only once the
        // board is found, hence the two rounds of callbacks.
        SteamBoards::Post(store, c.entry, c.board, c.type);
        store.RunCallbacks(); // found
        store.RunCallbacks(); // stored
        // A second store on the same file, so that only what was written to disk counts.
        platform::DesktopStore reread(store.File(), 1001);
        std::optional<platform::LeaderboardHandle> found;
        reread.FindLeaderboard(c.board, [&](std::optional<platform::LeaderboardHandle> board) { found = board; });
        reread.RunCallbacks();
        // A name that is not among the game's boards is not created by the post, so there is
        // nothing to download and the case ends here.
        if (c.storedScore == 0) {
            EXPECT_FALSE(found.has_value()) << c.board;
            EXPECT_TRUE(Logged("Unable to upload score 5 to NO_SUCH_BOARD, leaderboard is null!"));
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.board << " is one of the game's boards, opened before the post";
        // The shared pointer keeps the rows alive after the callback has returned. It stays null
        // if no answer comes, which is why the check below tests it before the size.
        std::shared_ptr<const platform::DownloadedEntries> rows;
        reread.DownloadEntries(*found, LeaderboardScope::Global, 1, 10,
            [&](std::shared_ptr<const platform::DownloadedEntries> got, int32_t) { rows = got; });
        reread.RunCallbacks();
        ASSERT_TRUE(rows && rows->entries.size() == 1u) << c.board;
        EXPECT_EQ(rows->entries[0].score, c.storedScore) << c.board;
        EXPECT_EQ(rows->entries[0].details, c.storedDetails) << c.board;
        EXPECT_TRUE(Logged("Successfully uploaded score for FLOODPLAINS using upload ident " + std::string(c.board)));
    }
    // Opening the boards again writes nothing: the file a player keeps is left as it is.
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(store.File());
    // The text would look the same after an identical rewrite, which the time of the last write
    // reveals; the text in turn catches a change too quick for the file clock.
    const eng::IoValue<std::string> before = eng::ReadFileText(store.File());
    SteamBoards::Open(store);
    EXPECT_EQ(eng::ReadFileText(store.File()).Value(), before.Value());
    EXPECT_EQ(std::filesystem::last_write_time(store.File()), written);
}

} // namespace
} // namespace korvun::game
