#pragma once

#include <cstdint>
#include <optional>

namespace korvun::game {

class ChatWindowManager;
class GameSettings;
class OpponentWorldInfo;
class SteamNetworkManager;
class WorldController;

/// What the game screen's information strip tells of a running match: nothing, the link to the other game failing,
/// the countdown to place the own headquarters once the other's stands, or the wait for the other's.
struct MatchNotice {
    enum class Kind { None, LosingConnection, PlaceHeadquarters, WaitingForOtherPlayer };
    Kind kind = Kind::None;
    int32_t secondsLeft = 0; ///< Of the headquarters' countdown, in whole seconds.
    bool operator==(const MatchNotice&) const = default;
};

/// The running two-player match as the in-game screens see it: the match driver, a component on the world's
/// object, implements it for the match it keeps.
class MultiplayerController {
public:
    /// A match runs: set by the match driver once it is initialised for a launch that carries a lobby, and
    /// cleared when the match ends. False in every other game.
    static bool isMultiplayer;
    /// The running match is co-operative (true until a match says otherwise).
    static bool isCoop;

    virtual ~MultiplayerController();

    /// The other player's ping in whole milliseconds; 0 without another player.
    virtual int32_t GetOpponentPing() const = 0;
    /// The ping has been high again and again, not once.
    virtual bool detectedRegularHighPing() const = 0;
    /// The other player's region as last received; none before the match has made it.
    virtual const OpponentWorldInfo* opponentWorldInfo() const = 0;
    /// What the information strip tells of the match now.
    virtual MatchNotice notice() const { return {}; }
    /// The other player has left the match (their game gone from the lobby) while this one plays on.
    virtual bool otherPlayerLeft() const { return false; }
    /// The lobby's transport the match talks through; none once it has gone.
    virtual const SteamNetworkManager* network() const = 0;
    /// The match's own integrity checks have flagged this game (money or reputation that jumped).
    virtual bool anyCheatDetected() const { return false; }
    /// The match's chat; none while the match shows no chat windows.
    virtual ChatWindowManager* chat() const { return nullptr; }
    /// The local player pressed a speed button (a `Simulator::GameSpeed`): true when the match takes the press
    /// as a request to the other player; false lets the clock change the speed itself (outside a match, before
    /// both games are in, or while the match applies an agreed speed).
    virtual bool TakeSpeedPress(int32_t /*speed*/) { return false; }

    /// The two votes, after a match, to go back to the lobby together: a co-operative pair goes on there as a
    /// campaign, a competitive one meets for another match.
    struct ContinueCampaignVotes {
        bool mine = false;
        bool partner = false;
    };
    /// The local player's vote to go on as a campaign is turned on or off; false when no vote is held here.
    virtual bool ToggleContinueCampaignVote() { return false; }
    /// The votes as they stand; none outside a match.
    virtual std::optional<ContinueCampaignVotes> continueCampaignVotes() const { return std::nullopt; }

    /// The match kept on the world's object; none outside a match.
    static MultiplayerController* Of(const WorldController& world);

    /// A competitive result booked in the player's record: the rank and streak stored, a win counted, the best
    /// rank raised to the new one, and the record saved.
    static void StoreVersusResult(GameSettings& settings, int32_t rank, int32_t streak, bool won);
    /// The developers' tools' competitive result against a player of `opponentRank`, booked at once from the stored
    /// record (no provisional loss, no turns counted): a win gains 20 for each win of the streak, less the tiers
    /// apart, plus 110, at most 200; a loss costs 100. Answers the stored rank's change.
    static int32_t DebugChangeVersusRank(GameSettings& settings, bool wasWin, int32_t opponentRank);
    /// Tells the telemetry the player's competitive rank, with the player's store id.
    static void SendRankAnalytics(const GameSettings& settings);
};

} // namespace korvun::game
