#pragma once

#include <cstdint>
#include <vector>

namespace korvun::game {

class SteamNetworkManager;
class WorldController;
class WorldSimulation;

/// Watches the local region between two quarter updates for jumps in money or reputation that the game's own
/// rules cannot make, tells the other player once per kind ("opponentCheated") and reports it to analytics; the
/// result card then shows that the match was not clean.
class MultiplayerCheatDetector {
public:
    /// The same for both players of every match.
    static constexpr float kMoneyJumpThreshold = 200.0f; ///< Money a turn, gifts received left out.
    /// Authority points a turn, besides what the people of zones turned stable bring.
    static constexpr float kReputationJumpThreshold = 30.0f;
    static constexpr float kStartingReferenceReputation = 100.0f;
    /// The first turn whose changes are judged: until then a region is still taking its start, which only moves
    /// the values compared with.
    static constexpr int32_t kFirstJudgedTurn = 2;

    struct DollarsJump {
        bool isCheating = false;
        float newFunds = 0.0f;
    };
    struct ReputationJump {
        bool isCheating = false;
        float newReputation = 0.0f;
    };

    MultiplayerCheatDetector(WorldController& world, SteamNetworkManager& network);

    /// At the end of every quarter update.
    void CheckForCheating();
    bool AnyCheatDetected() const { return cheatDollars.isCheating || cheatReputation.isCheating; }

    DollarsJump cheatDollars;
    ReputationJump cheatReputation;
    float previousFunds = 0.0f;
    float previousReputation = kStartingReferenceReputation;

private:
    void Report(const char* kind, int32_t number);
    /// Sets what the next check compares with.
    void TakeBaseline(WorldSimulation& region, int32_t turn);
    /// The reputation the zones turned stable since the last check bring, added to what is left from the turn
    /// before (the region counts a zone's people in at its own step, which may fall after this check).
    void CreditStabilisedZones(const WorldSimulation& region, int32_t turn);

    int32_t m_lastCheckedTurn = -1; ///< -1 until the first check of the match
    std::vector<int32_t> m_stabilisedCounts; ///< each zone's times stabilised at the last check
    float m_stabilisedSupport = 0.0f; ///< reputation zones turned stable may still bring
    int32_t m_stabilisedSupportTurn = -1;

    WorldController& m_world;
    SteamNetworkManager& m_network;
};

} // namespace korvun::game
