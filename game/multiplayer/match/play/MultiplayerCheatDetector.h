#pragma once

#include <cstdint>

namespace korvun::game {

class SteamNetworkManager;
class WorldController;

/// Watches the local region between two quarter updates for jumps in money or reputation that the game's own
/// rules cannot make, tells the other player once per kind ("opponentCheated") and reports it to analytics; the
/// result card then shows that the match was not clean.
class MultiplayerCheatDetector {
public:
    /// The same for both players of every match.
    static constexpr float kMoneyJumpThreshold = 200.0f; ///< Money between two checks, gifts received left out.
    static constexpr float kReputationJumpThreshold = 30.0f; ///< Authority points between two checks.
    static constexpr float kStartingReferenceReputation = 100.0f;
    /// The first turn whose changes are judged: until then a region is still taking its start (its first turn's
    /// support alone can lift its reputation by more than a jump), which only moves the values compared with.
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

    WorldController& m_world;
    SteamNetworkManager& m_network;
};

} // namespace korvun::game
