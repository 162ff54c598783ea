#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// How an upload treats the player's earlier score on a board.
enum class LeaderboardUploadMethod { KeepBest, ForceUpdate };
/// Which entries a download takes: ranks start..stop, ranks around the player's own, or the player's friends.
enum class LeaderboardScope { Global, AroundUser, Friends };

/// One entry of a board as the store ranks it (rank 1 is the best).
struct LeaderboardEntry {
    uint64_t userId = 0;
    int32_t globalRank = 0;
    int32_t score = 0;
    std::vector<int32_t> details;

    bool operator==(const LeaderboardEntry&) const = default;
};

/// A board found at the store.
struct LeaderboardHandle {
    std::string name;
};

/// The entries of one download, read one by one.
struct DownloadedEntries {
    std::vector<LeaderboardEntry> entries;
};

/// The desktop game store's per-user statistics, achievements and leaderboards. The desktop has no store
/// client: this stand-in keeps everything in one JSON file (in the persistent folder). Requests complete later,
/// at RunCallbacks (the game calls it once a frame), through the completion given with each request or the
/// callbacks registered for statistics. A file that cannot be read is never written over: every request then
/// fails with the file and the cause.
class DesktopStore {
public:
    using StatsReceived = std::function<void(bool ok)>;
    using AchievementStored = std::function<void(const std::string& achievement)>;

    DesktopStore(std::filesystem::path file, uint64_t userId);

    /// The game's store, keeping its file "store.json" in the persistent folder.
    static DesktopStore& Shared();

    uint64_t UserId() const { return m_user; }

    int32_t AddStatsReceived(StatsReceived callback);
    int32_t AddAchievementStored(AchievementStored callback);
    void Remove(int32_t registration);

    /// Reads the user's statistics and achievements; the registered callbacks learn at the next RunCallbacks
    /// whether it worked.
    void RequestCurrentStats();
    /// False when the statistics were not received yet or the name is empty.
    bool GetAchievement(std::string_view achievement, bool& achieved) const;
    bool SetAchievement(std::string_view achievement);
    bool GetStat(std::string_view stat, int32_t& value) const;
    bool SetStat(std::string_view stat, int32_t value);
    /// Writes what was set since the statistics arrived; each achievement newly set is told to the stored
    /// callbacks at the next RunCallbacks. False (nothing written) when the file is damaged or unwritable.
    bool StoreStats();

    /// The board of that name, or none when the store has no such board.
    void FindLeaderboard(std::string_view name, std::function<void(std::optional<LeaderboardHandle>)> done);
    /// The player's score on a board (kept when better unless forced); done(true) when it was stored.
    void UploadScore(const LeaderboardHandle& board, LeaderboardUploadMethod method, int32_t score,
        std::vector<int32_t> details, std::function<void(bool)> done);
    /// Entries of a board by scope (Global: ranks start to stop, both counted from 1; AroundUser: ranks from the
    /// player's own rank plus start to plus stop; Friends: the player's own entry, the stand-in knowing no friends),
    /// with the number of entries the board holds.
    void DownloadEntries(const LeaderboardHandle& board, LeaderboardScope scope, int32_t start, int32_t stop,
        std::function<void(std::shared_ptr<const DownloadedEntries>, int32_t total)> done);
    /// Entry i of a download with up to maxDetails details; false past its end.
    static bool GetDownloadedEntry(const std::shared_ptr<const DownloadedEntries>& download, int32_t index,
        LeaderboardEntry& entry, int32_t maxDetails);

    /// Delivers the completions of the requests made so far, in request order.
    void RunCallbacks();

    /// Creates a board (a store's boards are made in its back office, not by the game); ascending boards rank the
    /// smallest score first (times), the others the largest. A board already made in that order is kept
    /// untouched, and the file is not written.
    eng::IoResult AddLeaderboard(std::string_view name, bool ascending = false);
    /// Puts other users' entries on a board (the other players of the store), replacing their earlier ones.
    eng::IoResult AddEntries(std::string_view board, std::vector<LeaderboardEntry> entries);

    const std::filesystem::path& File() const { return m_file; }

private:
    friend struct DesktopStoreTestAccess; // a test keeps the shared store in a folder of its own
    /// The shared store; null makes a new one at the next use.
    static std::shared_ptr<DesktopStore>& SharedSlot();

    struct Stored {
        std::map<std::string, int32_t, std::less<>> stats;
        std::map<std::string, bool, std::less<>> achievements;
        struct Board {
            bool ascending = false;
            std::vector<LeaderboardEntry> entries; ///< Ranked.
        };
        std::map<std::string, Board, std::less<>> leaderboards;
    };
    eng::IoValue<Stored> Load() const;
    eng::IoResult Save(const Stored& stored) const;
    static void Rank(Stored::Board& board);

    std::filesystem::path m_file;
    uint64_t m_user;
    std::optional<Stored> m_received; ///< The statistics as received, with what was set since.
    std::vector<std::string> m_newly_set;
    int32_t m_next_registration = 1;
    std::map<int32_t, StatsReceived> m_stats_received;
    std::map<int32_t, AchievementStored> m_achievement_stored;
    std::deque<std::function<void()>> m_completions;
};

} // namespace platform
