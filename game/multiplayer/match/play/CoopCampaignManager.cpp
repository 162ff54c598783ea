/*
 * Keeps the stage count of a co-op pair through map offers, match results and the exchange with
 * the other game. The record lives in the settings and is found by the partner's id, so a load
 * must set that id before the current record can be read. A won match adds two to the count and
 * the next map offer takes one back, which makes one stage up for a win and one down for a loss.
 * The host opens the exchange by sending its record or asking for the guest's, and the handlers
 * registered in the constructor take what arrives. Where a changed record is announced, it is
 * saved first.
 */
#include "game/multiplayer/match/play/CoopCampaignManager.h"

#include "game/app/platform/SteamStats.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerCoopLaunchDataGenerator.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "platform/DesktopStore.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Target = KorvunPacket::Target;

namespace {

PacketValues ToPacket(const std::vector<int32_t>& values)
{
    PacketValues out;
    out.reserve(values.size());
    for (const int32_t value : values)
        out.emplace_back(value);
    return out;
}

/// A received stage list as ints, one per stage: a value of another kind, or a missing one, reads as not won,
/// and entries past the stages are dropped.
std::vector<int32_t> FromPacket(const PacketValues& values)
{
    std::vector<int32_t> out(CoopCampaignProgress::kStageCount, -1);
    for (size_t i = 0; i < std::min(values.size(), out.size()); ++i)
        out[i] = FitPacketValue<int32_t>(values[i]).value_or(-1);
    return out;
}

} // namespace

// Registers what the other game may call or set by name. The names must equal the strings used in
// the sending methods, and the handlers capture this object, so it has to stay at its address
// while they can be called.
CoopCampaignManager::CoopCampaignManager(Context context)
    : m_context(std::move(context))
{
    using Record = std::function<void(uint64_t, int32_t, int32_t, bool, PacketValues)>;
    m_members.Method<>("RequestCampaignSync", std::function<void()>([this] { RequestCampaignSync(); }))
        .Method<uint64_t, int32_t, int32_t, bool, PacketValues>("ReceiveCampaignSyncRequest",
            Record([this](uint64_t id, int32_t wins, int32_t plays, bool paused, PacketValues stages) {
                ReceiveCampaignSyncRequest(id, wins, plays, paused, FromPacket(stages));
            }))
        .Method<uint64_t, int32_t, int32_t, bool, PacketValues>("ReceiveCampaignSyncResponse",
            Record([this](uint64_t id, int32_t wins, int32_t plays, bool paused, PacketValues stages) {
                ReceiveCampaignSyncResponse(id, wins, plays, paused, FromPacket(stages));
            }))
        .Method<>("ReceiveNoCampaignData", std::function<void()>([this] { ReceiveNoCampaignData(); }))
        .Method<bool, bool>("ChangePauseCampaign",
            std::function<void(bool, bool)>([this](bool, bool paused) { ChangePauseCampaign(false, paused); }))
        .Method<bool>("SyncResetCampaign", std::function<void(bool)>([this](bool) { SyncResetCampaign(false); }))
        .Field("cachedOpponentRank", cachedOpponentRank)
        .Field("cachedOpponentLevel", cachedOpponentLevel);
    TakeStoreBadgeOnce();
}

// The larger of the two badge counts wins, so neither source can lower the other, and the result
// is held to 0 to 6, the number of badge levels. The flag is set only after a successful read;
// without a store it stays unset.
void CoopCampaignManager::TakeStoreBadgeOnce()
{
    GameSettings& settings = m_context.settings;
    if (settings.hasReadStoreCoopLevel || m_context.store == nullptr) return;
    m_context.store->RequestCurrentStats();
    int32_t stored = 0;
    // A store file that cannot be read now is asked again next time.
    if (!m_context.store->GetStat(TrackedStats::COOP_LEVEL, stored)) return;
    settings.coop_level
        = std::clamp(std::max(settings.coop_level, stored), 0, static_cast<int32_t>(badgeLevels.size()));
    settings.hasReadStoreCoopLevel = true;
    Log::Info("Took the co-op badge level {0} from the store's file into the settings", settings.coop_level);
    Save();
}

// ---- The record ----

CoopCampaignManager::CoopProgress* CoopCampaignManager::Current()
{
    // The record is looked up by id at each call. The pointer is good only until a record is added
    // to the list or removed from it, so callers fetch it again after either.
    if (!m_currentId) return nullptr;
    auto& records = m_context.settings.coopPairProgress;
    const auto found
        = std::find_if(records.begin(), records.end(), [&](const CoopProgress& r) { return r.id == *m_currentId; });
    return found == records.end() ? nullptr : &*found;
}

const CoopCampaignManager::CoopProgress* CoopCampaignManager::current() const
{
    // The cast only lets both forms share one search; nothing is changed, and the result is const
    // again.
    return const_cast<CoopCampaignManager*>(this)->Current();
}

std::optional<uint64_t> CoopCampaignManager::OtherPlayer() const
{
    const std::optional<SteamPlayerData> other = m_context.network.GetOtherPlayer();
    if (!other) return std::nullopt;
    return other->steamID;
}

void CoopCampaignManager::Save()
{
    if (m_context.saveSettings) m_context.saveSettings();
}

void CoopCampaignManager::Changed()
{
    onProgressChange.Raise();
}

void CoopCampaignManager::SendRecord(const char* method, const CoopProgress& record)
{
    // The values travel as id, wins, plays, paused, stages, the order the registered handlers
    // take. The id is the receiver's own, because each side keys the record by its partner.
    m_context.network.SendImmediateMethod(Target::Player, method,
        { record.id, record.winCount, record.playCount, record.isPaused, ToPacket(record.difficulties) });
}

// ---- Properties ----

bool CoopCampaignManager::isCampaign() const
{
    const CoopProgress* record = current();
    // A paused record, or one at count 0 after a lost first match, is no running campaign.
    return record != nullptr && !record->isPaused && record->winCount >= 1 && m_context.lobby.IsCoopLobby();
}

bool CoopCampaignManager::isActivateAvailable() const
{
    const CoopProgress* record = current();
    return record != nullptr && record->winCount > 0 && record->isPaused && m_context.lobby.IsCoopLobby();
}

bool CoopCampaignManager::idMatch() const
{
    // A record loaded for an earlier partner fails here, which keeps pause, reset and received
    // answers from touching the wrong pair.
    const CoopProgress* record = current();
    const std::optional<uint64_t> other = OtherPlayer();
    return m_context.network.initialized() && other && record != nullptr && record->id == *other;
}

int32_t CoopCampaignManager::winCount() const
{
    const CoopProgress* record = current();
    if (record == nullptr || record->winCount <= 0) return 0;
    // Shows the same stage before and after the map offer lowers the count. After a win the record
    // may hold 7 and this gives 6; the offer then writes 6 and sets levelReduced, and this still
    // gives 6.
    return levelReduced ? record->winCount : std::max(record->winCount - 1, 1);
}

std::vector<int32_t> CoopCampaignManager::stageDifficulties() const
{
    const CoopProgress* record = current();
    return record != nullptr ? record->difficulties : std::vector<int32_t> {};
}

int32_t CoopCampaignManager::sessionWinCount() const
{
    const CoopProgress* record = current();
    // This is the stored count, without the correction winCount() makes, so above 1 it is one
    // higher than the shown stage until the map offer has lowered it.
    return isCampaign() && record != nullptr ? record->winCount : 0;
}

int32_t CoopCampaignManager::ReadStat(std::string_view name) const
{
    // The co-op rank and badge live in the settings with the player's other ranks, which the lobby publishes.
    return name == TrackedStats::COOP_LEVEL ? m_context.settings.coop_level : m_context.settings.coop_rank;
}

int32_t CoopCampaignManager::ReadAndTell(std::string_view stat, const char* property, int32_t& lastSent)
{
    const int32_t value = ReadStat(stat);
    // The last sent value starts at 0, as does the other game's copy, so a value of 0 needs no
    // message. Reading the rank or badge is what sends it; there is no other notice of a change.
    if (value != lastSent) {
        m_context.network.SendImmediateProperty(Target::Player, property, value);
        lastSent = value;
    }
    return value;
}

int32_t CoopCampaignManager::coopRank()
{
    return ReadAndTell(TrackedStats::COOP_RANK, "cachedOpponentRank", cachedRank);
}

int32_t CoopCampaignManager::coopLevel()
{
    return ReadAndTell(TrackedStats::COOP_LEVEL, "cachedOpponentLevel", cachedLevel);
}

int32_t CoopCampaignManager::OpponentStat(std::string_view stat, int32_t received) const
{
    const std::optional<uint64_t> other = OtherPlayer();
    const auto* lobby = dynamic_cast<const SteamLobbyManager*>(&m_context.lobby);
    // The store is asked only with both players connected and a lobby of the type that can read
    // another user's statistics. Otherwise the value received over the network stands alone.
    if (m_context.network.connectedPlayers().size() == 2 && other && lobby != nullptr)
        if (const auto stored = lobby->GetUserStat(*other, std::string(stat))) return std::max(*stored, received);
    return received;
}

int32_t CoopCampaignManager::coopOpponentRank() const
{
    // What the other game sends is bounded here: a rank is a count of matches, a badge one of the six levels.
    return std::clamp(OpponentStat(TrackedStats::COOP_RANK, cachedOpponentRank), 0, kMaxCoopRank);
}

int32_t CoopCampaignManager::coopOpponentLevel() const
{
    return std::clamp(
        OpponentStat(TrackedStats::COOP_LEVEL, cachedOpponentLevel), 0, static_cast<int32_t>(badgeLevels.size()));
}

// ---- The lobby's calls ----

bool CoopCampaignManager::LoadCampaignIfAvailable()
{
    const std::optional<uint64_t> other = OtherPlayer();
    if (!other) return false;
    auto& records = m_context.settings.coopPairProgress;
    const auto found
        = std::find_if(records.begin(), records.end(), [&](const CoopProgress& r) { return r.id == *other; });
    const bool exists = found != records.end();
    if (exists) {
        // The id has to be set before PerformSync, which sends the current record and would
        // otherwise find none.
        m_currentId = *other;
        found->SanitiseDifficulties();
        found->SanitiseWinCount();
        Save();
        Changed();
    }
    PerformSync(!exists);
    return exists;
}

void CoopCampaignManager::PerformSync(bool requestFromOpponent)
{
    // Only the host opens an exchange. On the guest this returns at once, so both sides can load
    // the campaign without two exchanges crossing.
    if (!m_context.network.isHosting()) return;
    if (const CoopProgress* record = current()) {
        // The guest answers this with ReceiveCampaignSyncResponse, or with ReceiveNoCampaignData
        // if it ends up without a record.
        SendRecord("ReceiveCampaignSyncRequest", *record);
    } else if (requestFromOpponent && !hasHostSentCampaignSyncRequest) {
        // Set before sending and kept until Clear, so repeated loads do not ask again; Update does
        // the repeating.
        hasHostSentCampaignSyncRequest = true;
        SendSyncRequest();
    }
}

void CoopCampaignManager::SendSyncRequest()
{
    ++syncRequestsSent;
    m_sinceSyncRequest = 0.0f;
    m_context.network.SendImmediateMethod(Target::Player, "RequestCampaignSync", {});
}

void CoopCampaignManager::Update(float realSeconds)
{
    // Repeats run only after a first request, and end with any answer or as soon as a record is
    // present.
    if (!hasHostSentCampaignSyncRequest || m_syncAnswered || current() != nullptr) return;
    // The first request counts towards the limit of five, so at most four repeats follow, at least
    // a second apart.
    if (syncRequestsSent >= kMaxSyncRequests || !m_context.network.isHosting() || !OtherPlayer()) return;
    m_sinceSyncRequest += realSeconds;
    // Sending sets the timer back to zero, so one long frame causes a single repeat and not
    // several.
    if (m_sinceSyncRequest >= kSyncRequestRetrySeconds) SendSyncRequest();
}

void CoopCampaignManager::LowerLevelFromMapSelect()
{
    // The flag makes this work once per match: a second map offer before the match starts leaves
    // the count alone. IncrementPlayCount clears it.
    if (!isCampaign() || levelReduced) return;
    CoopProgress& record = *Current();
    // With nine entries, a count of 5 becomes 4 and entries 4 to 7 are cleared, while entry 8 is
    // kept. A count of 1 stays at 1, the lowest stage of a running campaign.
    record.winCount = std::max(record.winCount - 1, 1);
    // The last entry marks a completed campaign and survives the lowering.
    for (size_t i = static_cast<size_t>(record.winCount); i + 1 < record.difficulties.size(); ++i)
        record.difficulties[i] = -1;
    Save();
    levelReduced = true;
    Changed();
}

std::shared_ptr<LaunchData> CoopCampaignManager::GenerateCandidate(
    int32_t seed, int32_t difficulty, std::vector<const Launcher*>& maps) const
{
    // The generator gets the stored count, so the offer has to be lowered first for the maps to
    // fit the stage shown. Outside a running campaign it gets 0.
    MultiplayerCoopLaunchDataGenerator generator(sessionWinCount());
    std::vector<const Partner*> unused;
    return generator.GenerateLaunchData(seed, difficulty, unused, maps);
}

// Books the result of a match: moves the count, handles a completed campaign, starts a record for
// a new pair, marks the stage's difficulty, and then saves. The map offer has already taken its
// one off the count, so a loss subtracts nothing here.
void CoopCampaignManager::PersistentLobbyUpdate(bool wasWin, int32_t difficulty)
{
    if (m_context.network.isHosting()) Analytics::KibanaString("coop_end", std::array<std::string, 1> { "Continue" });
    // Loading normalises a lowered record, which clears the last stage's mark of a completed campaign: whether
    // this is the first completion is read before.
    const std::optional<uint64_t> partner = OtherPlayer();
    const auto& records = m_context.settings.coopPairProgress;
    const auto before = std::find_if(
        records.begin(), records.end(), [&](const CoopProgress& r) { return partner && r.id == *partner; });
    const bool completedBefore
        = before != records.end() && !before->difficulties.empty() && before->difficulties.back() != -1;
    const bool found = LoadCampaignIfAvailable();
    bool completed = false;
    if (found) {
        CoopProgress& record = *Current();
        // From a lowered count of 4, a win gives 6 and the next offer 5; a loss leaves 4 and the
        // next offer gives 3. A paused record does not move.
        if (!record.isPaused) record.winCount = std::max(record.winCount + (wasWin ? 2 : 0), 0);
        const auto entries = static_cast<int32_t>(record.difficulties.size());
        // With nine entries, a win from the lowered count 8 gives 10, which means the last stage
        // was won. The count goes back to 9, so the pair can go on playing the last stage.
        if (record.winCount == entries + 1) {
            IncreaseCoopLevelStat(9);
            record.winCount -= 1;
            if (!completedBefore) ShowCampaignWonPopup();
            completed = true;
        }
    } else {
        const std::optional<uint64_t> other = OtherPlayer();
        if (!other) return;
        // The arguments are id, plays, wins, paused: plays come before wins here, the other way
        // round from the network messages. A first win starts at 2, shown as stage 1; a first loss
        // starts at 0, which is not yet a campaign.
        m_context.settings.coopPairProgress.emplace_back(*other, 1, wasWin ? 2 : 0, false);
        m_currentId = *other;
    }
    // Both branches above have set the current id, so the record exists. It is fetched again
    // because adding one may have moved the list.
    CoopProgress& record = *Current();
    if (idMatch()) {
        const auto entries = static_cast<int32_t>(record.difficulties.size());
        if (wasWin && !record.isPaused) {
            // The entry is the count less the two just added: a first win gives 2 and marks entry
            // 0. On completion the count was already taken back by one, so 9 less 1 marks entry 8.
            const int32_t stage = record.winCount - (completed ? 1 : 2);
            if (stage >= 0 && stage < entries) record.difficulties[static_cast<size_t>(stage)] = difficulty;
        } else if (!completed && record.winCount >= 3 && record.winCount <= entries) {
            // After a loss at count 5, the entries from 4 to the end are cleared, as the next
            // offer falls back to stage 4.
            for (auto i = static_cast<size_t>(record.winCount - 1); i < record.difficulties.size(); ++i)
                record.difficulties[i] = -1;
        }
    }
    Save();
    Changed();
    // The match start has cleared levelReduced, so winCount() gives the stage just won: a count of
    // 7 is stage 6. A completion has already been credited as stage 9 above.
    if (wasWin && isCampaign() && !completed) IncreaseCoopLevelStat(winCount());
}

void CoopCampaignManager::IncrementPlayCount()
{
    // The match starts: its map offer is over, and the next offer lowers the stage again. Kept set, a pair that
    // stays in its lobby would climb two stages for every win.
    levelReduced = false;
    CoopProgress* record = Current();
    if (record == nullptr) return;
    ++record->playCount;
    Save();
}

// Forgets the session with this partner; the records in the settings stay. Zeroing the last sent
// rank and badge makes them go out again to the next partner, and resetting the request state lets
// a host ask anew.
void CoopCampaignManager::Clear()
{
    m_currentId.reset();
    levelReduced = false;
    cachedRank = 0;
    cachedLevel = 0;
    cachedOpponentRank = 0;
    cachedOpponentLevel = 0;
    hasHostSentCampaignSyncRequest = false;
    syncRequestsSent = 0;
    m_syncAnswered = false;
    m_sinceSyncRequest = 0.0f;
    Changed();
}

// ---- Pause, resume and reset ----

void CoopCampaignManager::ChangePauseCampaign(bool localCall, bool isPaused)
{
    if (!idMatch()) return;
    Current()->isPaused = isPaused;
    Save();
    onCampaignPauseChange.Raise(isPaused);
    Changed();
    // Only a local change is sent on. The handler for the received call passes false for
    // localCall, so the two games do not send the change back and forth.
    if (localCall) m_context.network.SendImmediateMethod(Target::Player, "ChangePauseCampaign", { false, isPaused });
}

void CoopCampaignManager::SyncResetCampaign(bool fromLocal)
{
    if (!idMatch()) return;
    auto& records = m_context.settings.coopPairProgress;
    // The erase compares with m_currentId, so the id may be reset only afterwards. Once it is
    // gone, idMatch() fails and a repeated reset does nothing.
    std::erase_if(records, [&](const CoopProgress& r) { return r.id == *m_currentId; });
    m_currentId.reset();
    Save();
    onCampaignReset.Raise();
    Changed();
    if (fromLocal) m_context.network.SendImmediateMethod(Target::Player, "SyncResetCampaign", { false });
}

// ---- Popups and statistics ----

void CoopCampaignManager::ShowResetPopup()
{
    if (current() == nullptr) return;
    const std::optional<uint64_t> other = OtherPlayer();
    const std::string partner = other ? m_context.lobby.PersonaName(*other) : std::string();
    // Reset removes the record here and, as a local call, on the other player's side too.
    MenuPopup::Show(nullptr, Locale::Text("Resume progress?"),
        Locale::Text("You and {0} reached Stage {1}", partner, winCount()), Locale::Text("Resume"),
        Locale::Text("Reset"), {}, [this](MenuPopup&) { SyncResetCampaign(true); });
}

void CoopCampaignManager::ShowCampaignWonPopup()
{
    MenuPopup::Show(nullptr, Locale::Text("Co-Op Campaign Completed!"),
        Locale::Text("Congratulations on completing the Co-Op Campaign! You can continue playing on Stage 9 or "
                     "pause/reset to return to Stage 1."),
        Locale::Text("Okay"));
}

void CoopCampaignManager::IncreaseCoopLevelStat(int32_t level)
{
    // The stored badge is a count of badge stages, compared as the stage it was given for.
    if (ReadStat(TrackedStats::COOP_LEVEL) >= level) return;
    // Turns a stage into the number of badges reached: stage 6 covers 1, 2, 3 and 5 and gives 4,
    // stage 9 gives all 6. The badge count only ever rises, so falling back a stage costs no
    // badge.
    const auto badges = static_cast<int32_t>(
        std::count_if(badgeLevels.begin(), badgeLevels.end(), [level](int32_t badge) { return badge <= level; }));
    if (badges <= m_context.settings.coop_level) return;
    m_context.settings.coop_level = badges;
    Save();
}

void CoopCampaignManager::IncreaseCoopRank()
{
    // A negative stored rank counts as 0, so the first increase from there gives 1.
    m_context.settings.coop_rank = std::max(m_context.settings.coop_rank, 0) + 1;
    Save();
}

// ---- Received ----

void CoopCampaignManager::RequestCampaignSync()
{
    // Sends the same message the host opens with, so the host takes over this record and answers
    // it like a guest would.
    if (const CoopProgress* record = current()) {
        SendRecord("ReceiveCampaignSyncRequest", *record);
        return;
    }
    // Neither side has a record: the host's screens learn that there is no campaign.
    m_context.network.SendImmediateMethod(Target::Player, "ReceiveNoCampaignData", {});
}

void CoopCampaignManager::ReceiveCampaignSyncRequest(
    uint64_t id, int32_t wins, int32_t plays, bool isPaused, const std::vector<int32_t>& difficulties)
{
    m_syncAnswered = true;
    // The sender's message may arrive before this side has loaded the pair, so the own record is
    // looked for first.
    if (current() == nullptr) LoadCampaignIfAvailable();
    CoopProgress* record = Current();
    if (record != nullptr && idMatch()) {
        // The host's copy is taken only when it is ahead on every count.
        if (wins != record->winCount && plays != record->playCount && record->winCount < wins
            && record->isPaused != isPaused) {
            record->difficulties = difficulties;
            record->playCount = plays;
            record->winCount = wins;
            record->isPaused = isPaused;
            record->SanitiseWinCount();
        }
    } else if (record == nullptr && id == m_context.lobby.localUserID()) {
        if (const std::optional<uint64_t> other = OtherPlayer()) {
            m_context.settings.coopPairProgress.emplace_back(*other, plays, wins, isPaused, difficulties);
            m_currentId = *other;
            record = Current();
        }
    }
    Save();
    // Still no record means that the message was about somebody else or the other player is gone.
    // The sender is told, so that a waiting host stops asking.
    if (record == nullptr) {
        Log::Error("A coop campaign doesn't exist. Cannot send response to sync request.");
        m_context.network.SendImmediateMethod(Target::Player, "ReceiveNoCampaignData", {});
        return;
    }
    SendRecord("ReceiveCampaignSyncResponse", *record);
    onCampaignSync.Raise(record->isPaused);
    Changed();
}

// Ends the exchange: the answer replaces this side's copy and nothing is sent back.
void CoopCampaignManager::ReceiveCampaignSyncResponse(
    uint64_t id, int32_t wins, int32_t plays, bool isPaused, const std::vector<int32_t>& difficulties)
{
    // Set before the checks, so even an answer that is then ignored stops the repeated requests.
    m_syncAnswered = true;
    CoopProgress* record = Current();
    if (!idMatch() || record == nullptr) return;
    // The answer is the other player's record of this pair: one about somebody else, or with counts no record
    // can hold, leaves this side's record as it is.
    if (id != m_context.lobby.localUserID() || wins < 0 || plays < 0) {
        Log::Warning("The other player's campaign answer is not about this pair or holds no counts; it is ignored");
        return;
    }
    record->difficulties = difficulties;
    record->playCount = plays;
    record->winCount = wins;
    record->isPaused = isPaused;
    // Received values get the same clean-up as a record loaded from the settings, and before the
    // save, so the stored copy has it too.
    record->SanitiseDifficulties();
    record->SanitiseWinCount();
    Save();
    onCampaignSync.Raise(isPaused);
    Changed();
}

void CoopCampaignManager::ReceiveNoCampaignData()
{
    m_syncAnswered = true;
    // Listeners waiting for the exchange to end are released with false, as there is no paused
    // campaign to resume.
    onCampaignSync.Raise(false);
}

} // namespace korvun::game
