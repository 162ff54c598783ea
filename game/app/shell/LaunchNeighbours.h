#pragma once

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

/// One map of a campaign.
class Gauntlet {
public:
    /// One row of the campaign's presets sheet: what the map played under it leads to.
    struct Preset {
        int32_t map_number = 0;
        bool player_perk_major = false; ///< A major player perk is picked after the map.
        bool player_perk_minor = false;
        bool rebel_perk = false; ///< An insurgent perk is added after the map.
        float gov_precontrol = 0; ///< Share of zones the government holds at the start, before the map's variation.
        float rebel_precontrol = 0; ///< Share of zones the insurgents hold at the start, before the variation.

        float initial_gov_control_perc(const Gauntlet& gauntlet) const
        {
            return gov_precontrol * gauntlet.random_variation;
        }
        float initial_rebel_control_perc(const Gauntlet& gauntlet) const
        {
            return rebel_precontrol * gauntlet.random_variation;
        }
    };

    korvun::engine::Guid guid;
    /// The official map the campaign plays here; none reads as the first map.
    const Launcher* launcher = nullptr;
    std::vector<const Perk*> perks; ///< The map perks this map starts with.
    std::string gauntletName;
    bool flip_map = false;
    float random_variation = 1; ///< Scales the preset's starting control shares on this map.
    bool completed = false;
    std::shared_ptr<const ScoreCard> scoreCard; ///< The card of the finished map; none before.
    std::shared_ptr<const Preset> presetUsed; ///< Set when the map is completed.
};

/// One campaign run: its maps and difficulty. The menus and the launch descriptions share it.
class Campaign : public std::enable_shared_from_this<Campaign> {
public:
    using Loader = std::function<std::shared_ptr<Campaign>(const std::string& filename)>;

    korvun::engine::Guid guid;
    int32_t difficulty = Difficulty::Normal;
    /// The campaign's operation name; the naming screen sets it.
    std::string campaignName = "Campaign Name";
    std::vector<std::shared_ptr<Gauntlet>> gauntlets;
    std::shared_ptr<Gauntlet> currentGauntlet;
    std::vector<float> perkOdds;
    /// Three campaign-long achievements stay possible while these hold: no advisor taken along so far, no map
    /// finished after 2014, no peace deal completed.
    bool solo_governor = true;
    bool arbitrary_deadline = true;
    bool the_art_of_war = true;
    /// No airstrike's civilian toll was covered up in this campaign.
    bool honesty_is_the_best_policy = true;
    /// Games played with each governor in this campaign, by governor ident.
    std::map<std::string, int32_t> partnerCounts;
    bool justWon = false; ///< The last map has just been won.
    bool hasLost = false; ///< A map was lost or the campaign forfeited.
    bool justLost = false; ///< The last map has just been lost.
    /// The presets sheet's rows; map k of the campaign is played under preset k.
    std::vector<std::shared_ptr<const Gauntlet::Preset>> presets;
    /// Perk picks due before the next map.
    bool needPlayerPerkMinor = false;
    bool needPlayerPerkMajor = false;
    bool needRebelPerk = false;
    std::vector<const Perk*> playerUnlockedPerks; ///< Player perks picked so far, applied to every later map.
    std::vector<const Perk*> removedPlayerPerks; ///< Taken away again; never offered again.
    std::vector<const Perk*> rebelUnlockedPerks; ///< Insurgent perks added so far, applied to every later map.
    korvun::engine::DynBitSet staffPlayed; ///< Advisors, by ordinal, taken along to won maps.
    korvun::engine::DynBitSet staffSelected; ///< Advisors, by ordinal, chosen for the next map.

    /// The crisis the campaign's scripted events bring: it first strikes on one map, then on every later map at
    /// the same game turn.
    enum class EventNarrative : int32_t { NONE = 0, CHOLERA = 1, JOBS = 2, TELECOMS = 3 };
    EventNarrative e_narrative_enabled = EventNarrative::NONE;
    int32_t e_narrative_map = 0; ///< The map number the crisis first strikes on.
    int32_t e_narrative_turn = 0; ///< The game turn it struck at; 0 before it struck.

    /// While this perk is unlocked governors and advisors never wear out.
    static constexpr int32_t kFullyChargedStaffPerk = 92;
    /// The extra life: a lost map is undone once, and the perk goes.
    static constexpr int32_t kExtraLifePerk = 142;

    const std::shared_ptr<Gauntlet>& gauntlet() const { return currentGauntlet; }
    /// How often the governor was played in this campaign; a governor is worn out after three games, so the
    /// count stops there.
    int32_t GetPartnerCount(const Partner& governor) const;
    /// The campaign's map with that id, or none.
    std::shared_ptr<Gauntlet> FindGauntlet(const korvun::engine::Guid& id) const;
    /// Maps completed, and completed maps whose card is a win.
    int32_t GetNumCompleted() const;
    int32_t GetNumWon() const;
    /// The number of the map being played: maps won + 1 (a lost map does not advance it).
    int32_t GetMapNumber() const;
    /// Every map won: the campaign is over.
    bool hasWon() const;
    /// The maps the player may choose next: the first not completed ones in campaign order, one more than the
    /// maps completed so far (fewer when fewer are left).
    std::vector<std::shared_ptr<Gauntlet>> GetPlayableGauntlets() const;
    bool IsPlayable(const Gauntlet& gauntlet) const;
    /// The maps not completed yet, in campaign order.
    std::vector<std::shared_ptr<Gauntlet>> GetNotCompletedGauntlets() const;
    /// Player or insurgent perks are unlocked, or (when asked) the current map has perks of its own.
    bool CampaignHasPerks(bool includeGauntlet) const;
    /// Makes the map the one played next.
    void SelectGauntlet(std::shared_ptr<Gauntlet> chosen) { currentGauntlet = std::move(chosen); }
    /// The launch description of one of the campaign's maps: its map, this campaign at its difficulty under its
    /// name, and the map's perks, then the player's and the insurgents' unlocked perks as start-up perks. The
    /// caller sets the advisors.
    std::shared_ptr<LaunchData> CreateLaunchData(const std::shared_ptr<Gauntlet>& chosen);
    /// The won, completed maps other than the current one whose card's game turn, cut to a whole number, is
    /// `turn`, in campaign order.
    std::vector<std::shared_ptr<Gauntlet>> GetCompletedGauntletsAtGameTurn(int32_t turn) const;
    bool HasCompletedGauntletsAtGameTurn(int32_t turn) const;
    /// The preset of the next map to complete; the first one (with a warning) when none is left, none without
    /// presets.
    std::shared_ptr<const Gauntlet::Preset> GetPresetToPlay() const;
    /// After a map: the current map is completed under its preset, whose perk picks are now due.
    void incrementMap();
    /// After a won map: its governor and advisors count as used, unless the staff never wears out.
    void PostGameExhaustionUpdate(const Partner* governor, const korvun::engine::DynBitSet& staff);
    bool IsFullyChargedStaff() const;
    /// Takes the player perk of that ident away (remembered as removed); false when it was not unlocked.
    bool RemovePlayerUnlockedPerk(int32_t ident);
    /// Writes the campaign to its own file through the installed writer; without one the file is left as it is.
    void Save() const;
    /// The campaign read from its save file, or none; the campaign subsystem installs the reader.
    static std::shared_ptr<Campaign> LoadFromSave(const std::string& filename);
    static void SetLoader(Loader loader);
    using Saver = std::function<void(const Campaign& campaign)>;
    static void SetSaver(Saver saver);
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

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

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
