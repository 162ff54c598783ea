/*
 * Matches achievements between the store and the local settings, and wraps one store leaderboard
 * for finding, uploading and downloading. Both parts work through store callbacks: the sync waits
 * for the statistics to arrive, while a leaderboard needs Init to have found its handle before
 * scores can be uploaded or downloaded. A download stores the raw entries and their count first,
 * then turns them into high-score entries and tells the listener.
 */
#include "game/app/platform/SteamStats.h"

#include "foundation/core/Log.h"
#include "game/app/progress/Achievement.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Launcher.h"
#include "platform/DesktopStore.h"

namespace korvun::game {

using korvun::engine::Log;

SteamStatSync::SteamStatSync(platform::DesktopStore& store)
    : m_store(store)
{
    // The callback holds a bare `this`, so the returned ids are kept for the destructor to remove.
    m_stats_received = m_store.AddStatsReceived([this](bool ok) { OnUserStatsReceived(ok); });
    m_achievement_stored = m_store.AddAchievementStored([](const std::string& achievement) {
        std::string name = achievement;
        // The store reports its own ident; the display name is looked up for the log, and an ident
        // that matches no known achievement is logged as it came.
        for (const Achievement* known : Achievement::GetAll())
            if (known->playIdent == achievement) name = known->displayName;
        Log::Debug("Achievement: {0} unlocked", name);
    });
}

SteamStatSync::~SteamStatSync()
{
    // Once this object is gone, a statistics callback still registered would call into freed
    // memory.
    m_store.Remove(m_stats_received);
    m_store.Remove(m_achievement_stored);
}

void SteamStatSync::Sync()
{
    m_store.RequestCurrentStats();
}

void SteamStatSync::OnUserStatsReceived(bool ok)
{
    if (!ok) {
        Log::Debug("User Stats not recieved, progress will not be sync'd");
        return;
    }
    SyncAchievements();
}

void SteamStatSync::SyncAchievements()
{
    // A reference, so additions below change the live settings directly.
    korvun::engine::DynBitSet& completed = App::sharedSettings().progress.completedAchievements;
    for (const Achievement* achievement : Achievement::GetAll()) {
        bool achieved = false;
        // When the store gives no state for this achievement, neither side is changed.
        if (!m_store.GetAchievement(achievement->playIdent, achieved)) continue;
        bool local = completed.Contains(achievement->ordinalValue);
        if (achieved && !local) {
            Log::Debug("Achievement {0} is unlocked at the store but not locally; marking it completed",
                achievement->displayName);
            completed.Add(achievement->ordinalValue); // no banner, no save: the next save carries it
        } else if (local && !achieved) {
            // Setting is followed by a store request for each achievement, so one pass may send
            // several.
            m_store.SetAchievement(achievement->playIdent);
            m_store.StoreStats();
        }
    }
}

// `m_alive` holds a pointer to this very object, and callbacks keep only a weak reference to it.
// That works because the class can't be copied: the address stays right for the object's whole
// life.
SteamLeaderboard::SteamLeaderboard(std::string boardIdent, BoardDataType boardType, const Launcher* boardLauncher,
    std::string boardTitle, platform::DesktopStore& store)
    : ident(std::move(boardIdent))
    , type(boardType)
    , launcher(boardLauncher)
    , title(std::move(boardTitle))
    , m_store(store)
    , m_alive(std::make_shared<SteamLeaderboard*>(this))
{
}

SteamLeaderboard::~SteamLeaderboard() = default;

// Tells the store how many details to read for each entry. A co-op board needs two because the
// other player's 64-bit id is split over two 32-bit details.
int32_t SteamLeaderboard::metaCount() const
{
    switch (type) {
    case BoardDataType::Speedrun:
        return 1;
    case BoardDataType::Challenge:
    case BoardDataType::MultiplayerCoop:
        return 2;
    default:
        return 0;
    }
}

// Must succeed before any upload or download, as both refuse with a warning while `leaderboard` is
// null. Exactly one of OnInitalise and OnNotFound is called, if set, when the answer comes and the
// board still lives.
void SteamLeaderboard::Init()
{
    std::weak_ptr<SteamLeaderboard*> alive = m_alive;
    m_store.FindLeaderboard(ident, [alive](std::optional<platform::LeaderboardHandle> found) {
        std::shared_ptr<SteamLeaderboard*> board = alive.lock();
        if (!board) return;
        if (!found) {
            if ((*board)->OnNotFound) (*board)->OnNotFound();
            return;
        }
        (*board)->leaderboard = std::make_shared<platform::LeaderboardHandle>(std::move(*found));
        if ((*board)->OnInitalise) (*board)->OnInitalise();
    });
}

void SteamLeaderboard::UploadScore(int32_t score, platform::LeaderboardUploadMethod method)
{
    UploadScore(score, {}, method);
}

void SteamLeaderboard::UploadScore(
    int32_t score, const std::vector<int32_t>& metaInts, platform::LeaderboardUploadMethod method)
{
    if (!leaderboard) {
        Log::Warning("Unable to upload score {0} to {1}, leaderboard is null!", score, ident);
        return;
    }
    std::weak_ptr<SteamLeaderboard*> alive = m_alive;
    // The stored flag is ignored: OnUpload runs whether or not the store accepted the score.
    m_store.UploadScore(*leaderboard, method, score, metaInts, [alive](bool) {
        std::shared_ptr<SteamLeaderboard*> board = alive.lock();
        if (board && (*board)->OnUpload) (*board)->OnUpload();
    });
}

void SteamLeaderboard::DownloadScores(int32_t start, int32_t stop, platform::LeaderboardScope scope)
{
    if (!leaderboard) {
        Log::Warning("Unable to download scores for {0}, leaderboard is null!", ident);
        return;
    }
    std::weak_ptr<SteamLeaderboard*> alive = m_alive;
    m_store.DownloadEntries(*leaderboard, scope, start, stop,
        [alive](std::shared_ptr<const platform::DownloadedEntries> entries, int32_t total) {
            std::shared_ptr<SteamLeaderboard*> board = alive.lock();
            if (!board) return;
            SteamLeaderboard& self = **board;
            // The count is read before the entries are moved away on the next line; no entries at
            // all count as 0.
            self.CurrentCount = entries ? static_cast<int32_t>(entries->entries.size()) : 0;
            self.leaderboardEntries = std::move(entries);
            self.TotalCount = total;
            // GetScores reads `CurrentCount` and `leaderboardEntries`, so both must be set by now.
            self.highScoreEntries = self.GetScores();
            if (self.OnDownload) self.OnDownload();
        });
}

std::vector<std::optional<HighScoreEntry>> SteamLeaderboard::GetScores() const
{
    // One slot for each downloaded entry, so positions match the download even when some entries
    // can't be read and stay empty.
    std::vector<std::optional<HighScoreEntry>> scores(static_cast<size_t>(std::max(CurrentCount, 0)));
    for (int32_t i = 0; i < CurrentCount; ++i) {
        platform::LeaderboardEntry entry;
        if (!platform::DesktopStore::GetDownloadedEntry(leaderboardEntries, i, entry, metaCount())) {
            Log::Debug("Unable to retrive score on {0} at index {1}", ident, i);
            continue;
        }
        std::string map;
        if (type == BoardDataType::MapScore || type == BoardDataType::Speedrun) {
            const Launcher* match = nullptr;
            // A board may be named by a map's normal ident or by its speedrun ident; the first map
            // that fits either gives the region name.
            for (const Launcher* official : Launcher::All())
                if (official->playStoreHighScoreIdent == ident || official->SpeedrunHighScoreIdent() == ident) {
                    match = official;
                    break;
                }
            if (match) {
                map = match->region_name;
            } else {
                Log::Warning(
                    "Unable to find launcher for ident {0}, region name will be set to {0} when displaying score",
                    ident);
                map = ident;
            }
        }
        HighScoreEntry score("", map, static_cast<float>(entry.score));
        // An entry stored with fewer details than expected reads the absent ones as 0 rather than
        // past the end.
        auto detail = [&](size_t index) { return index < entry.details.size() ? entry.details[index] : 0; };
        if (type == BoardDataType::Speedrun) {
            score.govID = detail(0);
        } else if (type == BoardDataType::Challenge) {
            score.govID = detail(0);
            score.seed = detail(1);
        } else if (type == BoardDataType::MultiplayerCoop) {
            // Detail 0 is the high half of the id and detail 1 the low half. The low half goes
            // through uint32_t so that a negative value isn't sign-extended into the high half:
            // details 1 and -1 give 4294967296 + 4294967295 = 8589934591.
            score.otherPlayerSteamId = static_cast<uint64_t>(static_cast<int64_t>(detail(0))) * 4294967296ull
                + static_cast<uint32_t>(detail(1));
        }
        scores[static_cast<size_t>(i)] = std::move(score);
    }
    return scores;
}

} // namespace korvun::game
