/*
 * Exercises a store that keeps statistics, achievements and leaderboards for one player in a JSON
 * file. Requests are answered through callbacks that run at the next RunCallbacks, so the tests
 * call it before looking at a result. Persistence is checked by opening a second store on the same
 * file. The last test damages the file in several ways and requires that it is refused and left as
 * it was.
 */
#include "platform/DesktopStore.h"

#include "eng/io/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr uint64_t kPlayer = 1001;

// Members are constructed in the order they are declared, and the store's file path is taken from
// the folder, so the folder must stay above the store.
class DesktopStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "store.json"; }

    test_support::TempFolder folder { "vesko-store" };
    DesktopStore store { File(), kPlayer };
};

TEST_F(DesktopStoreTest, StatisticsAndAchievementsArriveLaterAndAreKeptInTheFile)
{
    std::vector<bool> received;
    std::vector<std::string> stored;
    store.AddStatsReceived([&](bool ok) { received.push_back(ok); });
    store.AddAchievementStored([&](const std::string& achievement) { stored.push_back(achievement); });
    int32_t rank = -1;
    // Before the stats have been requested a read must fail instead of giving a default value.
    EXPECT_FALSE(store.GetStat("coop_rank", rank)) << "not received yet";
    store.RequestCurrentStats();
    EXPECT_TRUE(received.empty()) << "the answer arrives at the next callbacks";
    store.RunCallbacks();
    EXPECT_EQ(received, (std::vector<bool> { true }));
    ASSERT_TRUE(store.SetStat("coop_rank", 3));
    ASSERT_TRUE(store.SetAchievement("pistachio_factory"));
    // Storing is what triggers the achievement callback, which again waits for the next
    // RunCallbacks.
    ASSERT_TRUE(store.StoreStats());
    store.RunCallbacks();
    EXPECT_EQ(stored, (std::vector<std::string> { "pistachio_factory" }));

    // A second store on the same file sees what the first one stored. Its values can be read right
    // after the request, without RunCallbacks: just the notification waits.
    DesktopStore again(File(), kPlayer);
    again.RequestCurrentStats();
    bool achieved = false;
    ASSERT_TRUE(again.GetStat("coop_rank", rank));
    EXPECT_EQ(rank, 3);
    ASSERT_TRUE(again.GetAchievement("pistachio_factory", achieved));
    EXPECT_TRUE(achieved);
    // An achievement that was not set is no error: the call succeeds and reports false.
    ASSERT_TRUE(again.GetAchievement("marriage_material", achieved));
    EXPECT_FALSE(achieved);
}

TEST_F(DesktopStoreTest, BoardsRankTheirEntriesAndKeepThePlayersBestUnlessForced)
{
    ASSERT_FALSE(store.AddLeaderboard("floodplains_score").HasError());
    ASSERT_FALSE(store.AddLeaderboard("floodplains_speedrun", true).HasError());
    std::vector<LeaderboardEntry> others;
    // Users 1 to 249 score 10 to 2490. The player's id 1001 lies outside that range, so the
    // player's upload adds a 250th entry. The ranks go in as 0 and are worked out by the store.
    for (uint64_t user = 1; user <= 249; ++user)
        others.push_back({ user, 0, static_cast<int32_t>(user * 10), { 7 } });
    ASSERT_FALSE(store.AddEntries("floodplains_score", others).HasError());
    std::optional<LeaderboardHandle> score_board;
    store.FindLeaderboard("floodplains_score", [&](std::optional<LeaderboardHandle> found) { score_board = found; });
    // Starts out holding a handle, so it can be empty afterwards only if the callback ran and
    // delivered nothing.
    std::optional<LeaderboardHandle> missing { LeaderboardHandle {} };
    store.FindLeaderboard("nowhere", [&](std::optional<LeaderboardHandle> found) { missing = found; });
    store.RunCallbacks();
    ASSERT_TRUE(score_board.has_value());
    EXPECT_FALSE(missing.has_value());

    // The uploads run in order on one board. 1005 is stored first, 900 with KeepBest leaves it
    // standing, and 900 with ForceUpdate replaces it although it is worse.
    struct Upload {
        int32_t score;
        LeaderboardUploadMethod method;
        int32_t kept;
    } uploads[] = { { 1005, LeaderboardUploadMethod::KeepBest, 1005 }, { 900, LeaderboardUploadMethod::KeepBest, 1005 },
        { 900, LeaderboardUploadMethod::ForceUpdate, 900 } };
    for (const Upload& upload : uploads) {
        bool done = false;
        store.UploadScore(*score_board, upload.method, upload.score, { 4 }, [&](bool ok) { done = ok; });
        store.RunCallbacks();
        EXPECT_TRUE(done);
        std::shared_ptr<const DownloadedEntries> mine;
        int32_t total = 0;
        // The friends scope gives back just the player's own entry here, while the total still
        // counts the whole board: 249 others and the player make 250, however often the player
        // uploads.
        store.DownloadEntries(*score_board, LeaderboardScope::Friends, 0, 0,
            [&](std::shared_ptr<const DownloadedEntries> entries, int32_t count) {
                mine = std::move(entries);
                total = count;
            });
        store.RunCallbacks();
        ASSERT_EQ(mine->entries.size(), 1u);
        EXPECT_EQ(mine->entries[0].score, upload.kept);
        EXPECT_EQ(total, 250);
    }
    std::shared_ptr<const DownloadedEntries> top;
    // The range counts from 1 and includes both ends, so 1 to 10 gives ten entries. The best of
    // them is user 249 with 2490.
    store.DownloadEntries(*score_board, LeaderboardScope::Global, 1, 10,
        [&](std::shared_ptr<const DownloadedEntries> entries, int32_t) { top = std::move(entries); });
    store.RunCallbacks();
    ASSERT_EQ(top->entries.size(), 10u);
    EXPECT_EQ(top->entries[0].score, 2490);
    EXPECT_EQ(top->entries[0].globalRank, 1);
    LeaderboardEntry read;
    // Unlike the ranks, the index starts at 0: 9 is the last of the ten entries and 10 is refused.
    // The last argument limits the details, so 0 leaves them empty although the entry was stored
    // with one.
    ASSERT_TRUE(DesktopStore::GetDownloadedEntry(top, 9, read, 0));
    EXPECT_TRUE(read.details.empty()) << "no details asked for";
    EXPECT_FALSE(DesktopStore::GetDownloadedEntry(top, 10, read, 1));
}

TEST_F(DesktopStoreTest, ADamagedFileIsRefusedAndNeverWrittenOver)
{
    // Some of these are valid JSON with a wrong value inside, such as 5000000000, which does not
    // fit a 32-bit statistic, or a negative user id.
    const char* damaged[] = {
        "not json",
        R"({ "stats": { "coop_rank": "three" } })",
        R"({ "stats": { "coop_rank": 5000000000 } })",
        R"({ "achievements": { "pistachio_factory": 1 } })",
        R"({ "leaderboards": { "floodplains_score": { "entries": [ { "userId": -4, "score": 1 } ] } } })",
        R"({ "leaderboards": { "floodplains_score": { "ascending": "yes", "entries": [] } } })",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_FALSE(eng::WriteFileText(File(), text).HasError());
        std::vector<bool> received;
        int32_t registration = store.AddStatsReceived([&](bool ok) { received.push_back(ok); });
        store.RequestCurrentStats();
        store.RunCallbacks();
        // The store outlives this round of the loop but the vector does not. Without removing the
        // callback, the next round's answer would be written into a destroyed vector.
        store.Remove(registration);
        // A failed read is still answered, once and with false, so a caller waiting for the stats
        // is not left hanging.
        EXPECT_EQ(received, (std::vector<bool> { false }));
        EXPECT_FALSE(store.StoreStats() && store.SetStat("coop_rank", 1) && store.StoreStats());
        eng::IoResult added = store.AddLeaderboard("new_board");
        ASSERT_TRUE(added.HasError());
        EXPECT_NE(added.ErrorText().find("cannot be read"), std::string::npos) << added.ErrorText();
        // Whatever was tried above, the file must hold the same text as before, so its contents
        // can still be recovered by hand.
        EXPECT_EQ(eng::ReadFileText(File()).Value(), text);
    }
}

} // namespace
} // namespace platform
