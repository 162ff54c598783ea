#pragma once

#include "game/app/shell/Campaign.h"
#include "game/app/shell/VersusDifficultyTier.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/SimulationTypes.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/data/SaveValueTypes.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

class LaunchData;
class Launcher;
class Partner;
class Perk;
class ScoreCard;
class WorldSimulation;
struct ChallengeHighScore;

/// The least of the campaign, challenge, tutorial and multiplayer records a launch description refers to; their
/// own subsystems build on these.

/// Tutorial modes, by their stored numbers.
enum class TutorialMode : int32_t { None = 0, Civilian = 1, Military = 2, Advanced = 3 };

/// A weekly challenge: its seed and what its map starts with.
class Challenge : public korvun::engine::Serializable {
public:
    Challenge(int32_t challengeSeed, int32_t challengeDifficulty, bool completed)
        : isCompleted(completed)
        , seed(challengeSeed)
        , difficulty(challengeDifficulty)
    {
    }

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// A new game's region: the challenge's zones held at the start, depots and caves, and a few intel zones
    /// more or less, drawn from the region's own generator.
    void Setup(RegionStartValues& region, korvun::engine::IRand& regionRand) const;

    /// The leaderboard of this challenge's difficulty class.
    std::string leaderboardIdent() const
    {
        return difficulty == Difficulty::Brutal ? "CHALLENGE_BRUTAL" : "CHALLENGE_NORMAL";
    }
    /// The kept high score of this difficulty class when it belongs to this seed, else an empty one for it.
    ChallengeHighScore GetHighScore() const;

    bool isCompleted = false;
    int32_t initialPlayerZones = 0;
    int32_t initialEnemyZones = 0;
    int32_t tankDepots = 0;
    int32_t specialistDepots = 0;
    int32_t caves = 0;
    bool flipMap = false;
    int32_t seed = 0;
    std::string region_name;
    int32_t difficulty = 0;
};

/// The other player's details in a lobby.
struct PlayerDetails {
    std::string operationName;
    int32_t versusRank = 0;
    int32_t tierBundle = 0;
    int32_t animalIndex = -1; ///< The other player's avatar animal, an ident of the animals' table.
    const Partner* governor = nullptr; ///< The governor the other player chose in the lobby; none when unchosen.
};

/// The multiplayer part of a match's launch: co-operative or competitive, the seed the generated map came from,
/// what it starts with, the pair's campaign stage and the local player's competitive handicap. Both games of a
/// match build it from the same inputs, each with its own player's tier.
struct MultiplayerMetadata {
    bool versus = false;
    int32_t map_seed = 0;
    int32_t num_caves = 0; ///< Caves made at the start.
    int32_t rebel_precontrol = 0; ///< Zones the insurgents hold at the start.
    bool isCampaign = false; ///< The match counts for the pair's campaign.
    int32_t campaignStage = 0; ///< 1 to 9 in a campaign.
    /// The local player's competitive handicap: the tier's row of the difficulty's tables. Empty (no tables,
    /// so every modifier reads 0) outside a competitive match.
    VersusDifficultyTier difficultyTier;

    bool isVersus() const { return versus; }
    bool isCoop() const { return !versus; }
    /// The set-up step of the match's region: in the first phase the start's insurgent zones and caves, and the
    /// speed lock above the pause.
    void Setup(WorldSimulation& global, LoadPhase phase) const;
};

} // namespace korvun::game
