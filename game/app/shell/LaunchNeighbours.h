#pragma once

#include "game/app/shell/Campaign.h"
#include "game/app/tables/Difficulty.h"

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
};

/// Co-operative or competitive, and the map seed, of a match.
struct MultiplayerMetadata {
    bool versus = false;
    int32_t map_seed = 0;
    bool isVersus() const { return versus; }
    bool isCoop() const { return !versus; }
};

} // namespace korvun::game
