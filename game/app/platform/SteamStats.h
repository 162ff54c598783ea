#pragma once

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/TrackedStats.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DesktopStore;
struct DownloadedEntries;
struct LeaderboardHandle;
enum class LeaderboardScope;
enum class LeaderboardUploadMethod;
} // namespace platform

namespace korvun::game {

class Launcher;

/// Keeps the achievements of the store and of the settings alike: when the store's statistics arrive, those
/// achieved at the store are marked completed locally and those completed locally are set at the store.
class SteamStatSync {
public:
    /// Registers with the store for the arrival of statistics and the storing of an achievement.
    explicit SteamStatSync(platform::DesktopStore& store);
    virtual ~SteamStatSync();
    SteamStatSync(const SteamStatSync&) = delete;
    SteamStatSync& operator=(const SteamStatSync&) = delete;

    /// Asks the store for the user's statistics; the sync runs when they arrive.
    virtual void Sync();

private:
    void OnUserStatsReceived(bool ok);
    void SyncAchievements();

    platform::DesktopStore& m_store;
    int32_t m_stats_received = 0;
    int32_t m_achievement_stored = 0;
};

/// One leaderboard of the store as the game sees it: found by name, scores uploaded with their details, entries
/// downloaded and turned into high-score entries.
class SteamLeaderboard {
public:
    enum class BoardDataType : int32_t {
        MapScore = 0,
        Speedrun = 1,
        Campaign = 2,
        Challenge = 3,
        MultiplayerCoop = 4,
        MultiplayerVersus = 5
    };

    SteamLeaderboard(std::string ident, BoardDataType type, const Launcher* launcher, std::string title,
        platform::DesktopStore& store);
    ~SteamLeaderboard();
    SteamLeaderboard(const SteamLeaderboard&) = delete;
    SteamLeaderboard& operator=(const SteamLeaderboard&) = delete;

    std::function<void()> OnInitalise;
    /// Called in place of OnInitalise when the store has no board of that name.
    std::function<void()> OnNotFound;
    std::function<void()> OnDownload;
    std::function<void()> OnUpload;
    std::string ident;
    BoardDataType type;
    const Launcher* launcher;
    std::string title;
    std::shared_ptr<platform::LeaderboardHandle> leaderboard; ///< None until found.
    std::shared_ptr<const platform::DownloadedEntries> leaderboardEntries;
    /// An empty slot for an entry that could not be read.
    std::vector<std::optional<HighScoreEntry>> highScoreEntries;
    int32_t CurrentCount = 0;
    int32_t skipped = 0;
    int32_t TotalCount = 0;

    /// The details stored with each entry of this kind of board.
    int32_t metaCount() const;
    bool speedrun() const { return type == BoardDataType::Speedrun; }

    void Init();
    void UploadScore(int32_t score, platform::LeaderboardUploadMethod method);
    void UploadScore(int32_t score, const std::vector<int32_t>& metaInts, platform::LeaderboardUploadMethod method);
    void DownloadScores(int32_t start, int32_t stop, platform::LeaderboardScope scope);
    std::vector<std::optional<HighScoreEntry>> GetScores() const;
    void Logging(std::string_view, const std::vector<std::string>&) const { }

private:
    platform::DesktopStore& m_store;
    /// Completions that arrive after the board is gone find this expired and do nothing.
    std::shared_ptr<SteamLeaderboard*> m_alive;
};

} // namespace korvun::game
