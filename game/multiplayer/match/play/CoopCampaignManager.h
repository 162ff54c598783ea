#pragma once

#include "game/app/settings/GameSettings.h"
#include "game/matchrecords/lobby/CoopCampaignHooks.h"
#include "game/matchrecords/lobby/LobbyEvent.h"
#include "game/multiplayer/match/play/CoopCampaignProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class DesktopStore;
}

namespace korvun::game {

class ITransportLobby;
class SteamNetworkManager;

/// The shared campaign of two co-op players: nine stages, one up for each won match and one down for each lost
/// one. Each player keeps the pair's record in their own settings, keyed by the other player's store id; the
/// host's copy is the reference and is sent to the guest when the pair meets. Holds the stage arithmetic at the
/// map offer and after a match, the synchronisation of the two copies, pause, resume and reset, the co-op badge
/// statistic and the campaign's popups.
class CoopCampaignManager final : public CoopCampaignHooks, public CoopCampaignProgress {
public:
    using CoopProgress = GameSettings::CoopProgress;

    /// What the campaign works with: the lobby's transport and lobby, the settings holding the pair records and
    /// how they are saved, and the store whose file earlier versions kept the co-op badge in (none: no store).
    struct Context {
        SteamNetworkManager& network;
        ITransportLobby& lobby;
        GameSettings& settings;
        std::function<void()> saveSettings;
        platform::DesktopStore* store = nullptr;
    };

    explicit CoopCampaignManager(Context context);

    // ---- What the lobby phase asks ----
    bool LoadCampaignIfAvailable() override;
    void LowerLevelFromMapSelect() override;
    int32_t sessionWinCount() const override;
    std::shared_ptr<LaunchData> GenerateCandidate(
        int32_t seed, int32_t difficulty, std::vector<const Launcher*>& maps) const override;
    void PersistentLobbyUpdate(bool wasWin, int32_t difficulty) override;
    void IncrementPlayCount() override;
    void Clear() override;
    void Update(float realSeconds) override;

    // ---- Read-only properties ----
    bool isCampaign() const override;
    bool isActivateAvailable() const override;
    int32_t winCount() const override;
    std::vector<int32_t> stageDifficulties() const override;
    /// The record is the present partner's.
    bool idMatch() const;
    /// The local co-op rank and badge level; a change is sent to the other player at once.
    int32_t coopRank();
    int32_t coopLevel();
    /// The other player's, the larger of the store's and the received value.
    int32_t coopOpponentRank() const;
    int32_t coopOpponentLevel() const;
    /// The record of the present pair; none without one.
    const CoopProgress* current() const;

    // ---- Operations ----
    /// Host only: the record to the guest, or a request for the guest's when there is none here.
    void PerformSync(bool requestFromOpponent);
    void ChangePauseCampaign(bool localCall, bool isPaused);
    void SyncResetCampaign(bool fromLocal);
    /// "Resume progress?": resume, or reset on both sides.
    void ShowResetPopup();
    void ShowCampaignWonPopup();
    void IncreaseCoopLevelStat(int32_t level);
    /// The local "coop_rank" statistic plus one, kept in the settings with the player's other ranks.
    void IncreaseCoopRank();

    // ---- Received from the other player ----
    void RequestCampaignSync();
    void ReceiveCampaignSyncRequest(
        uint64_t id, int32_t wins, int32_t plays, bool isPaused, const std::vector<int32_t>& difficulties);
    void ReceiveCampaignSyncResponse(
        uint64_t id, int32_t wins, int32_t plays, bool isPaused, const std::vector<int32_t>& difficulties);
    void ReceiveNoCampaignData();

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

    LobbyEvent<bool> onCampaignSync;
    LobbyEvent<bool> onCampaignPauseChange;
    LobbyEvent<> onCampaignReset;

    bool levelReduced = false;
    static constexpr std::array<int32_t, 6> badgeLevels { 1, 2, 3, 5, 7, 9 };
    /// The highest co-op rank taken from the other player.
    static constexpr int32_t kMaxCoopRank = 1'000'000;
    int32_t cachedRank = 0;
    int32_t cachedLevel = 0;
    bool hasHostSentCampaignSyncRequest = false;
    /// A host without a record asks the guest for its own; the guest may not hear a request sent before it took
    /// the host's session, so an unanswered one goes again, this often and at most this many times.
    static constexpr float kSyncRequestRetrySeconds = 1.0f;
    static constexpr int32_t kMaxSyncRequests = 5;
    int32_t syncRequestsSent = 0;
    int32_t cachedOpponentRank = 0;
    int32_t cachedOpponentLevel = 0;

private:
    CoopProgress* Current();
    void Save();
    void SendRecord(const char* method, const CoopProgress& record);
    /// The other player's store id; none without another player.
    std::optional<uint64_t> OtherPlayer() const;
    /// The local "coop_rank" or "coop_level", kept in the settings.
    int32_t ReadStat(std::string_view name) const;
    /// A badge earlier versions kept in the store's file comes into the settings, once.
    void TakeStoreBadgeOnce();
    /// A local statistic (0 unread), sent as the property to the other player when it changed since last sent.
    int32_t ReadAndTell(std::string_view stat, const char* property, int32_t& lastSent);
    /// The other player's statistic: the larger of the store's and the received value, with both connected.
    int32_t OpponentStat(std::string_view stat, int32_t received) const;
    /// Raises the progress event after a change of the record.
    void Changed();
    void SendSyncRequest();

    Context m_context;
    /// The other player's id of the current record: the record itself lives in the settings list, which grows.
    std::optional<uint64_t> m_currentId;
    /// The guest answered the host's request (with its record, or that it has none).
    bool m_syncAnswered = false;
    float m_sinceSyncRequest = 0.0f;
    ReceiverMembers m_members;
};

} // namespace korvun::game
