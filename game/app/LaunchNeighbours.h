#pragma once

#include "game/app/Difficulty.h"

#include "foundation/data/SaveValueTypes.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class Partner;
struct ChallengeHighScore;

/// The least of the campaign, challenge, tutorial and multiplayer records a launch description refers to; their
/// own subsystems build on these.

/// Tutorial modes, by their stored numbers.
enum class TutorialMode : int32_t { None = 0, Civilian = 1, Military = 2, Advanced = 3 };

/// One map of a campaign.
class Gauntlet {
public:
    korvun::engine::Guid guid;
    std::string gauntletName;
    bool flip_map = false;
};

/// One campaign run: its maps and difficulty.
class Campaign {
public:
    using Loader = std::function<std::shared_ptr<Campaign>(const std::string& filename)>;

    korvun::engine::Guid guid;
    int32_t difficulty = Difficulty::Normal;
    std::vector<std::shared_ptr<Gauntlet>> gauntlets;
    std::shared_ptr<Gauntlet> currentGauntlet;
    std::vector<float> perkOdds;
    /// Three campaign-long achievements stay possible while these hold: no advisor taken along so far, no map
    /// finished after 2014, no peace deal completed.
    bool solo_governor = true;
    bool arbitrary_deadline = true;
    bool the_art_of_war = true;
    /// Games played with each governor in this campaign, by governor ident.
    std::map<std::string, int32_t> partnerCounts;

    const std::shared_ptr<Gauntlet>& gauntlet() const { return currentGauntlet; }
    /// How often the governor was played in this campaign; a governor is worn out after three games, so the
    /// count stops there.
    int32_t GetPartnerCount(const Partner& governor) const;
    /// The campaign's map with that id, or none.
    std::shared_ptr<Gauntlet> FindGauntlet(const korvun::engine::Guid& id) const;
    /// The campaign read from its save file, or none; the campaign subsystem installs the reader.
    static std::shared_ptr<Campaign> LoadFromSave(const std::string& filename);
    static void SetLoader(Loader loader);
};

/// A weekly challenge: its seed and what its map starts with.
class Challenge : public korvun::engine::Serializable {
public:
    Challenge(int32_t challengeSeed, int32_t challengeDifficulty, bool completed)
        : isCompleted(completed)
        , seed(challengeSeed)
        , difficulty(challengeDifficulty)
    {
    }

    void Serialize(korvun::engine::Context& context, korvun::engine::SerializationVersion version,
        korvun::engine::Phase phase) override;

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
};

} // namespace korvun::game
