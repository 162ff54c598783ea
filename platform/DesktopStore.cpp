/*
 * Plays the part of an online game store on top of one JSON file. Requests do their file work at
 * once but queue their answers, and RunCallbacks delivers them later, so callers see the order of
 * an asynchronous store. Statistics and achievements are read and changed in a copy in memory,
 * which exists after a successful RequestCurrentStats and reaches the file through StoreStats.
 * Leaderboard calls keep no copy and load the file each time. A save writes the whole file, so
 * whoever changes one part loads the rest first.
 */
#include "platform/DesktopStore.h"

#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

/// The desktop build's player: one local user.
constexpr uint64_t kLocalUser = 76561197960265729ull;

} // namespace

DesktopStore::DesktopStore(std::filesystem::path file, uint64_t userId)
    : m_file(std::move(file))
    , m_user(userId)
{
}

DesktopStore& DesktopStore::Shared()
{
    // Made on first use only, so a store put into the slot beforehand is the one handed out.
    if (!SharedSlot())
        SharedSlot() = std::make_shared<DesktopStore>(eng::PersistentFolder() / "store.json", kLocalUser);
    return *SharedSlot();
}

std::shared_ptr<DesktopStore>& DesktopStore::SharedSlot()
{
    // Handed out by reference, so that a caller can put another store in or empty the slot.
    static std::shared_ptr<DesktopStore> store;
    return store;
}

eng::IoValue<DesktopStore::Stored> DesktopStore::Load() const
{
    Stored stored;
    // A missing file is an empty store, not a failure; the first save creates it.
    if (!eng::FileExists(m_file)) return stored;
    eng::IoValue<std::string> text = eng::ReadFileText(m_file);
    if (text.HasError()) return eng::IoValue<Stored>::Failure(text.ErrorText());
    auto refuse = [&](const std::string& cause) {
        return eng::IoValue<Stored>::Failure("The store file '" + m_file.string() + "' cannot be read: " + cause
            + "; it is left as it is until it is repaired or removed");
    };
    Json json = eng::ParseOrderedJsonOrDiscarded(text.Value());
    if (json.is_discarded()) return refuse("it is not JSON");
    if (!json.is_object()) return refuse("it does not hold an object");
    // A section may be missing, but one of the wrong type refuses the whole file. Reading it as
    // empty would let the next save wipe what it held.
    for (const char* section : { "stats", "achievements", "leaderboards" })
        if (json.contains(section) && !json[section].is_object())
            return refuse(std::string("'") + section + "' is not an object");
    // Missing sections read as empty objects. The named copies also keep alive what the loops
    // below iterate over.
    const Json stats = json.value("stats", Json::object());
    const Json achievements = json.value("achievements", Json::object());
    const Json leaderboards = json.value("leaderboards", Json::object());
    for (const auto& [name, value] : stats.items()) {
        // The two conversions differ when the number does not fit: 3000000000 becomes -1294967296
        // as 32 bits, so it is refused instead of being stored as another value.
        if (!value.is_number_integer() || value.get<int64_t>() != value.get<int32_t>())
            return refuse("statistic '" + name + "' is not a 32-bit whole number");
        stored.stats[name] = value.get<int32_t>();
    }
    for (const auto& [name, value] : achievements.items()) {
        if (!value.is_boolean()) return refuse("achievement '" + name + "' is not true or false");
        stored.achievements[name] = value.get<bool>();
    }
    for (const auto& [name, value] : leaderboards.items()) {
        Stored::Board& board = stored.leaderboards[name];
        // A board that is not an object gives null here, which fails the list check below; an
        // object without entries gives an empty list and passes.
        const Json entries = value.is_object() ? value.value("entries", Json::array()) : Json();
        if (!entries.is_array() || (value.contains("ascending") && !value["ascending"].is_boolean()))
            return refuse("board '" + name + "' is not an object with 'ascending' and a list of 'entries'");
        // Calling value() on anything but an object throws, so this relies on the check above
        // having passed.
        board.ascending = value.value("ascending", false);
        for (const Json& item : entries) {
            const Json details = item.is_object() ? item.value("details", Json::array()) : Json();
            // A missing field reads as null and so fails its type check, which covers absent and
            // mistyped fields alike. A negative user id is not an unsigned number and is refused
            // too.
            if (!item.is_object() || !item.value("userId", Json()).is_number_unsigned()
                || !item.value("score", Json()).is_number_integer() || !details.is_array())
                return refuse("board '" + name + "' has an entry without a user id, a score and a list of details");
            LeaderboardEntry entry;
            entry.userId = item["userId"].get<uint64_t>();
            entry.score = item["score"].get<int32_t>();
            for (const Json& detail : details) {
                if (!detail.is_number_integer())
                    return refuse("board '" + name + "' has a detail that is not a number");
                entry.details.push_back(detail.get<int32_t>());
            }
            board.entries.push_back(std::move(entry));
        }
        // The file holds no ranks, so they are worked out anew on each load.
        Rank(board);
    }
    return stored;
}

eng::IoResult DesktopStore::Save(const Stored& stored) const
{
    Json json = Json::object();
    // Each section is created before its loop, so an empty one is still written as {}.
    json["stats"] = Json::object();
    for (const auto& [name, value] : stored.stats)
        json["stats"][name] = value;
    json["achievements"] = Json::object();
    for (const auto& [name, value] : stored.achievements)
        json["achievements"][name] = value;
    json["leaderboards"] = Json::object();
    for (const auto& [name, board] : stored.leaderboards) {
        Json entries = Json::array();
        // A braced list of pairs that begin with a text becomes a JSON object. The rank is left
        // out, because Load derives it from the scores.
        for (const LeaderboardEntry& entry : board.entries)
            entries.push_back({ { "userId", entry.userId }, { "score", entry.score }, { "details", entry.details } });
        json["leaderboards"][name] = { { "ascending", board.ascending }, { "entries", std::move(entries) } };
    }
    // The file is replaced as a whole, with line breaks and an indent of one space.
    return eng::WriteFileTextAtomic(m_file, json.dump(1));
}

void DesktopStore::Rank(Stored::Board& board)
{
    // The sort is stable, so equal scores keep their order and still get ranks of their own: 50,
    // 70, 50 on a descending board becomes 70, 50, 50 with ranks 1, 2, 3, the earlier 50 second.
    std::stable_sort(
        board.entries.begin(), board.entries.end(), [&](const LeaderboardEntry& a, const LeaderboardEntry& b) {
            return board.ascending ? a.score < b.score : a.score > b.score;
        });
    // Ranks start at 1, which leaves 0 free to mean "no rank" in DownloadEntries.
    for (size_t i = 0; i < board.entries.size(); ++i)
        board.entries[i].globalRank = static_cast<int32_t>(i + 1);
}

int32_t DesktopStore::AddStatsReceived(StatsReceived callback)
{
    // Both kinds of callback draw from one counter, so a number belongs to a single registration
    // and Remove can try both maps without knowing the kind.
    m_stats_received.emplace(m_next_registration, std::move(callback));
    return m_next_registration++;
}

int32_t DesktopStore::AddAchievementStored(AchievementStored callback)
{
    m_achievement_stored.emplace(m_next_registration, std::move(callback));
    return m_next_registration++;
}

void DesktopStore::Remove(int32_t registration)
{
    m_stats_received.erase(registration);
    m_achievement_stored.erase(registration);
}

void DesktopStore::RequestCurrentStats()
{
    eng::IoValue<Stored> loaded = Load();
    bool ok = !loaded.HasError();
    // A failed load leaves the values received earlier usable; a successful one replaces them,
    // along with changes not yet stored.
    if (ok) m_received = std::move(loaded.Value());
    m_completions.push_back([this, ok] {
        // The callbacks run from a copy, so one of them may add or remove registrations without
        // upsetting the loop. One removed during the round is still called in it.
        std::map<int32_t, StatsReceived> callbacks = m_stats_received;
        for (const auto& [registration, callback] : callbacks)
            if (callback) callback(ok);
    });
}

bool DesktopStore::GetAchievement(std::string_view achievement, bool& achieved) const
{
    // False means the statistics have not arrived or the name is empty, and leaves the output
    // untouched. A name the store does not know is no failure: it reads as not achieved.
    if (!m_received || achievement.empty()) return false;
    auto found = m_received->achievements.find(achievement);
    achieved = found != m_received->achievements.end() && found->second;
    return true;
}

bool DesktopStore::SetAchievement(std::string_view achievement)
{
    if (!m_received || achievement.empty()) return false;
    bool& achieved = m_received->achievements[std::string(achievement)];
    // Only the step from not achieved to achieved is noted, so setting it twice before storing
    // announces it once.
    if (!achieved) m_newly_set.emplace_back(achievement);
    achieved = true;
    return true;
}

bool DesktopStore::GetStat(std::string_view stat, int32_t& value) const
{
    if (!m_received || stat.empty()) return false;
    auto found = m_received->stats.find(stat);
    // A statistic that was never set reads as 0 and still counts as success.
    value = found == m_received->stats.end() ? 0 : found->second;
    return true;
}

bool DesktopStore::SetStat(std::string_view stat, int32_t value)
{
    if (!m_received || stat.empty()) return false;
    m_received->stats[std::string(stat)] = value;
    return true;
}

bool DesktopStore::StoreStats()
{
    if (!m_received) return false;
    eng::IoValue<Stored> current = Load(); // boards may have changed since the statistics arrived
    if (current.HasError()) return false;
    Stored stored = std::move(current.Value());
    // Statistics and achievements are replaced as whole sections by the copy in memory, while the
    // boards stay as just loaded.
    stored.stats = m_received->stats;
    stored.achievements = m_received->achievements;
    // Returning here keeps the list of new achievements, so a later StoreStats that succeeds still
    // announces them.
    if (Save(stored).HasError()) return false;
    // The exchange empties the list as it is read, so the next store does not announce the same
    // achievements again.
    for (const std::string& achievement : std::exchange(m_newly_set, {}))
        m_completions.push_back([this, achievement] {
            std::map<int32_t, AchievementStored> callbacks = m_achievement_stored;
            for (const auto& [registration, callback] : callbacks)
                if (callback) callback(achievement);
        });
    return true;
}

void DesktopStore::FindLeaderboard(std::string_view name, std::function<void(std::optional<LeaderboardHandle>)> done)
{
    eng::IoValue<Stored> stored = Load();
    std::optional<LeaderboardHandle> found;
    // An unreadable file and an unknown board give the caller the same answer: no handle.
    if (!stored.HasError() && stored.Value().leaderboards.contains(name))
        found = LeaderboardHandle { std::string(name) };
    m_completions.push_back([done = std::move(done), found] {
        if (done) done(found);
    });
}

void DesktopStore::UploadScore(const LeaderboardHandle& board, LeaderboardUploadMethod method, int32_t score,
    std::vector<int32_t> details, std::function<void(bool)> done)
{
    // Tells whether the board was found and the file saved, not whether the score was taken: a
    // worse score under a method other than ForceUpdate still ends in true.
    bool ok = false;
    eng::IoValue<Stored> loaded = Load();
    if (!loaded.HasError()) {
        Stored stored = std::move(loaded.Value());
        auto found = stored.leaderboards.find(board.name);
        if (found != stored.leaderboards.end()) {
            Stored::Board& kept = found->second;
            auto own = std::find_if(kept.entries.begin(), kept.entries.end(),
                [&](const LeaderboardEntry& entry) { return entry.userId == m_user; });
            // The test against the end comes first, so a player without an entry is not looked up.
            // With 90 kept, an 80 is better on an ascending board and worse on a descending one.
            bool better = own == kept.entries.end() || (kept.ascending ? score < own->score : score > own->score);
            if (own == kept.entries.end()) {
                // The rank of 0 is a placeholder that Rank fills in below. Adding may move the
                // entries, so "own" must not be used after this.
                kept.entries.push_back({ m_user, 0, score, details });
            } else if (method == LeaderboardUploadMethod::ForceUpdate || better) {
                // Score and details change together, so the details kept are those of the score
                // kept.
                own->score = score;
                own->details = details;
            }
            // Ranks are not saved but the order of the entries is, and it decides between equal
            // scores at the next load.
            Rank(kept);
            ok = !Save(stored).HasError();
        }
    }
    m_completions.push_back([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void DesktopStore::DownloadEntries(const LeaderboardHandle& board, LeaderboardScope scope, int32_t start, int32_t stop,
    std::function<void(std::shared_ptr<const DownloadedEntries>, int32_t total)> done)
{
    auto download = std::make_shared<DownloadedEntries>();
    int32_t total = 0;
    eng::IoValue<Stored> loaded = Load();
    if (!loaded.HasError()) {
        auto found = loaded.Value().leaderboards.find(board.name);
        if (found != loaded.Value().leaderboards.end()) {
            const std::vector<LeaderboardEntry>& entries = found->second.entries;
            // The total counts the whole board, however few entries the range takes.
            total = static_cast<int32_t>(entries.size());
            // Stays 0 when the player has no entry, and a range around the player is then empty.
            int32_t own_rank = 0;
            for (const LeaderboardEntry& entry : entries)
                if (entry.userId == m_user) own_rank = entry.globalRank;
            for (const LeaderboardEntry& entry : entries) {
                bool taken = false;
                // Both ends of a range count. Globally, 1 to 10 takes up to ten entries; around a
                // player ranked 5, -2 to 2 takes ranks 3 to 7, and around one ranked 1 it takes 1
                // to 3. Any other scope takes the player's own entry alone.
                if (scope == LeaderboardScope::Global)
                    taken = entry.globalRank >= start && entry.globalRank <= stop;
                else if (scope == LeaderboardScope::AroundUser)
                    taken = own_rank > 0 && entry.globalRank >= own_rank + start && entry.globalRank <= own_rank + stop;
                else
                    taken = entry.userId == m_user;
                if (taken) download->entries.push_back(entry);
            }
        }
    }
    // After a failed load or for an unknown board the callback gets an empty list and a total of
    // 0, not a null pointer.
    m_completions.push_back([done = std::move(done), download, total] {
        if (done) done(download, total);
    });
}

bool DesktopStore::GetDownloadedEntry(const std::shared_ptr<const DownloadedEntries>& download, int32_t index,
    LeaderboardEntry& entry, int32_t maxDetails)
{
    if (!download || index < 0 || index >= static_cast<int32_t>(download->entries.size())) return false;
    entry = download->entries[static_cast<size_t>(index)];
    // A negative limit counts as 0. Only the caller's copy is shortened, so the download can be
    // asked again with a larger limit.
    if (static_cast<int32_t>(entry.details.size()) > std::max(maxDetails, 0))
        entry.details.resize(static_cast<size_t>(std::max(maxDetails, 0)));
    return true;
}

void DesktopStore::RunCallbacks()
{
    // Called every frame: an empty queue is left as it is, since putting a new one in its place allocates.
    if (m_completions.empty()) return;
    // Completions queued by these completions wait for the next call, as a store's would.
    std::deque<std::function<void()>> due = std::exchange(m_completions, {});
    for (std::function<void()>& completion : due)
        completion();
}

eng::IoResult DesktopStore::AddLeaderboard(std::string_view name, bool ascending)
{
    eng::IoValue<Stored> loaded = Load();
    if (loaded.HasError()) return eng::IoResult::Failure(loaded.ErrorText());
    Stored stored = std::move(loaded.Value());
    auto found = stored.leaderboards.find(name);
    // A board that already has this direction is left alone, without writing the file.
    if (found != stored.leaderboards.end() && found->second.ascending == ascending) return eng::IoResult::Success();
    // Creates the board, or turns an existing one round with its entries kept; the new ranks come
    // with the next load.
    stored.leaderboards[std::string(name)].ascending = ascending;
    return Save(stored);
}

eng::IoResult DesktopStore::AddEntries(std::string_view board, std::vector<LeaderboardEntry> entries)
{
    eng::IoValue<Stored> loaded = Load();
    if (loaded.HasError()) return eng::IoResult::Failure(loaded.ErrorText());
    Stored stored = std::move(loaded.Value());
    auto found = stored.leaderboards.find(board);
    if (found == stored.leaderboards.end())
        return eng::IoResult::Failure("The store has no board '" + std::string(board) + "'");
    for (LeaderboardEntry& entry : entries) {
        // A user has one entry per board, so the earlier one goes whatever its score. If the list
        // names a user twice, the later entry stays.
        std::erase_if(found->second.entries, [&](const LeaderboardEntry& kept) { return kept.userId == entry.userId; });
        found->second.entries.push_back(std::move(entry));
    }
    // Ranked once after the whole list is in, which also overwrites ranks the given entries came
    // with.
    Rank(found->second);
    return Save(stored);
}

} // namespace platform
