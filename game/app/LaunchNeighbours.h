#pragma once

#include "foundation/data/SaveValueTypes.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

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
    int32_t difficulty = 1;
    std::vector<std::shared_ptr<Gauntlet>> gauntlets;
    std::shared_ptr<Gauntlet> currentGauntlet;
    std::vector<float> perkOdds;

    const std::shared_ptr<Gauntlet>& gauntlet() const { return currentGauntlet; }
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
