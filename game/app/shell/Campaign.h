#pragma once

#include "game/app/tables/Difficulty.h"

#include "foundation/core/CountSet.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/Error.h"
#include "foundation/data/SaveValueTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvun::engine {
class Context;
enum class Phase : int32_t;
} // namespace korvun::engine

namespace korvun::game {

class Campaign;
class LaunchData;
class Launcher;
class Partner;
class Perk;
enum class PerkType : int32_t;
class ScoreCard;
class Staff;

/// The region's starting values that a campaign map or a weekly challenge changes when a new game is set up;
/// the region copies them out, lets the campaign or challenge change them, and takes them back.
struct RegionStartValues {
    int32_t starting_intel_zones = 0;
    int32_t num_tank_depos = 0;
    int32_t num_specialist_depos = 0;
    int32_t num_caves_start = 0;
    int32_t initial_rebel_zones = 0;
    int32_t initial_gov_zones = 0;
    float base_pot_turn_increase = 0;
    float starting_rebel_mod = 1;
    float dollar_currency = 0;
    bool disable_exhaustion = false; ///< Perks may switch the governor's wearing out off.
    int32_t zoneCount = 0; ///< The map's zones, which the starting control shares are taken of.
};

/// One map of a campaign.
class Gauntlet {
public:
    /// One row of the campaign's presets sheet: what the map played under it starts with and leads to.
    struct Preset {
        korvun::engine::Guid guid;
        int32_t map_number = 0; ///< Only the reduction of the starting intel zones reads it.
        bool player_perk_major = false; ///< A major player perk is picked after the map.
        bool player_perk_minor = false;
        bool rebel_perk = false; ///< An insurgent perk is added after the map.
        int32_t cave_chance = 0; ///< Chances of 60% for an extra insurgent cave each.
        int32_t depot_chance = 0; ///< Chances of 30% for an extra tank depot, and as many for a specialist depot.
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
        void Serialize(korvun::engine::Context& context);
        bool operator==(const Preset& other) const;
    };

    /// A start control share as the campaign screens show it: a percentage with one decimal, or "?" without a
    /// preset.
    static std::string ControlShareText(const std::shared_ptr<const Preset>& preset, const Gauntlet& map, bool rebels);
    /// The preset the map is played under: the one it was completed under, else the campaign's next.
    std::shared_ptr<const Preset> PresetShown(const Campaign& campaign) const;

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

/// One campaign run: maps (gauntlets) generated from the presets sheet at one difficulty, perks picked between
/// maps and carried forward, governors and advisors wearing out as they are reused. The menus and the launch
/// descriptions share it; it is written whole to its own file after every change.
class Campaign : public std::enable_shared_from_this<Campaign> {
public:
    using Loader = std::function<std::shared_ptr<Campaign>(const std::string& filename)>;
    using Saver = std::function<void(const Campaign& campaign)>;

    static constexpr std::string_view kPresetsSheet = "generated/Campaign - default";
    static constexpr std::string_view kChapter = "campaign";
    /// A check value of the campaign chapter's bytes, so that a damaged file is refused rather than played.
    static constexpr std::string_view kCheckChapter = "campaign_check";
    /// While this perk is unlocked governors and advisors never wear out.
    static constexpr int32_t kFullyChargedStaffPerk = 92;
    /// Added to every map of a Casual campaign.
    static constexpr int32_t kCasualMapPerk = 104;
    /// The extra life: a lost map is undone once, and the perk goes.
    static constexpr int32_t kExtraLifePerk = 142;

    enum class DecisionNarrative : int32_t { NONE = 0, CAREPACKAGE = 1, GRANT = 2, REFUGEES = 3 };
    /// The crisis the campaign's scripted events bring: it first strikes on one map, then on every later map at
    /// the same game turn.
    enum class EventNarrative : int32_t { NONE = 0, CHOLERA = 1, JOBS = 2, TELECOMS = 3 };

    /// An empty campaign under the campaign file's name (tests and readers fill it).
    Campaign();
    /// A new campaign at a difficulty, its storylines drawn from the shared generator; no maps yet.
    Campaign(std::string savefile, int32_t difficulty);

    korvun::engine::Guid guid;
    korvun::engine::DynBitSet seenPlayerPerks;
    std::string savefile; ///< The campaign file's name (Constants::CampaignFilename unless read from another).
    int32_t difficulty = Difficulty::Normal;
    /// The campaign's operation name; the naming screen sets it.
    std::string campaignName = "Campaign Name";
    std::vector<std::shared_ptr<Gauntlet>> gauntlets;
    std::shared_ptr<Gauntlet> currentGauntlet;
    std::vector<float> perkOdds; ///< The campaign's weight of every perk, by ident.
    std::optional<std::string> minimapPreset;
    /// Campaign-long achievements stay possible while these hold: no advisor taken along, no map finished after
    /// 2014, no peace deal signed, no airstrike's civilian toll covered up.
    bool no_advisors_used = true;
    bool arbitrary_deadline = true;
    bool the_art_of_war = true;
    bool honesty_is_the_best_policy = true;
    korvun::engine::CountSet<std::string> partnersPlayed; ///< Won maps per governor ident.
    bool justWon = false; ///< The last map has just been won.
    bool hasLost = false; ///< A map was lost or the campaign forfeited.
    bool justLost = false; ///< The last map has just been lost.
    /// The presets sheet's rows; map k of the campaign is played under preset k.
    std::vector<std::shared_ptr<const Gauntlet::Preset>> presets;
    /// Perk picks due before the next map.
    bool needPlayerPerkMinor = false;
    bool needPlayerPerkMajor = false;
    bool needRebelPerk = false;
    std::vector<const Perk*> playerPerkPool; ///< Player perks on offer, kept so that a restart offers the same.
    bool newRebelPerkFlag = false;
    bool newPlayerPerkFlag = false;
    bool newPlayerPerkMajorFlag = false;
    const Perk* recentPlayer = nullptr;
    const Perk* recentRebel = nullptr;
    const Perk* recentPlayerMajor = nullptr;
    DecisionNarrative d_narrative_enabled = DecisionNarrative::NONE;
    int32_t d_narrative_map = 0;
    int32_t d_narrative_turn = 0;
    int16_t d_narrative_size = 2;
    EventNarrative e_narrative_enabled = EventNarrative::NONE;
    int32_t e_narrative_map = 0; ///< The map number the crisis first strikes on.
    int32_t e_narrative_turn = 0; ///< The game turn it struck at; 0 before it struck.
    std::vector<const Perk*> playerUnlockedPerks; ///< Player perks picked so far, applied to every later map.
    std::vector<const Perk*> rebelUnlockedPerks; ///< Insurgent perks added so far, applied to every later map.
    std::vector<const Perk*> removedPlayerPerks; ///< Taken away again; never offered again.
    std::vector<const Perk*> removedRebelPerks;
    korvun::engine::DynBitSet staffPlayed; ///< Advisors, by ordinal, taken along to won maps.
    korvun::engine::DynBitSet staffSelected; ///< Advisors, by ordinal, chosen for the next map.
    /// The wearing out of the governor of the map being set up; recomputed at each map's set-up, not saved.
    int32_t exhaustionCount = 0;
    int32_t exhaustion_intel_reduction = 0;
    float exhaustion_base_pot_turn_decrease = 0;
    float exhaustion_starting_rebel_multiplier = 1;
    float exhaustion_dollar_currency_reduction = 0;

    static std::string campaignLeaderboard() { return "CAMPAIGN_ID"; }

    const std::shared_ptr<Gauntlet>& gauntlet() const { return currentGauntlet; }
    /// Builds presets and maps from the presets sheet (a warning and a fresh start when they exist) and saves.
    /// A sheet that cannot be read, or has no rows, leaves the campaign without maps and answers why.
    com::korvunworks::foundation::Error<> GenerateGauntlets(std::string_view sheet = kPresetsSheet);

    /// Won maps with that governor, at most 3; 0 while the staff never wears out.
    int32_t GetPartnerCount(const Partner& governor) const;
    /// True for no advisor; false while the staff never wears out; else whether the advisor was taken along.
    bool HasStaff(const Staff* staff) const;
    std::shared_ptr<Gauntlet> FindGauntlet(const korvun::engine::Guid& id) const;
    std::shared_ptr<const Gauntlet::Preset> FindPreset(const korvun::engine::Guid& id) const;
    int32_t GetNumCompleted() const;
    int32_t GetNumWon() const;
    /// The number of the map being played: maps won + 1 (a lost map does not advance it).
    int32_t GetMapNumber() const;
    bool hasWon() const;
    /// The first not completed maps in campaign order, one more than the maps completed so far.
    std::vector<std::shared_ptr<Gauntlet>> GetPlayableGauntlets() const;
    bool IsPlayable(const Gauntlet& gauntlet) const;
    std::vector<std::shared_ptr<Gauntlet>> GetNotCompletedGauntlets() const;
    /// The first not completed map after the current one, wrapping round; none when all are completed.
    std::shared_ptr<Gauntlet> GetNextGauntlet() const;
    bool CampaignHasPerks(bool includeGauntlet) const;
    /// Every map's map perks, map by map.
    std::vector<const Perk*> cumulativeMapPerks() const;
    /// "Campaign: {0} [{1}/{2}]" localised with the name, the maps completed and the map count.
    std::string Title() const;
    void SelectGauntlet(std::shared_ptr<Gauntlet> chosen) { currentGauntlet = std::move(chosen); }
    /// The launch of one of the campaign's maps: its map, this campaign at its difficulty under its name, and the
    /// map's perks, then the unlocked player and insurgent perks. The caller sets the advisors.
    std::shared_ptr<LaunchData> CreateLaunchData(const std::shared_ptr<Gauntlet>& chosen);
    std::vector<std::shared_ptr<Gauntlet>> GetCompletedGauntletsAtGameTurn(int32_t turn) const;
    bool HasCompletedGauntletsAtGameTurn(int32_t turn) const;
    std::shared_ptr<const Gauntlet::Preset> GetPresetToPlay() const;

    /// A new map's region: fewer intel zones, depots and caves by the preset's chances, the starting control
    /// shares, and the governor's wearing out. Draws from the shared generator.
    void Setup(RegionStartValues& region, const Partner* governor);
    void UpdateGovernorExhaustion(const RegionStartValues& region, const Partner* governor);
    void ApplyGovernorExhaustion(RegionStartValues& region, const Partner* governor);
    /// Marks the campaign's perks and the current map's in the lifetime set of played perks, and saves it.
    void SyncPlayedPerks() const;

    /// After a map: the current map is completed under its preset, whose perk picks are now due.
    void incrementMap();
    /// After a won map: its governor and advisors count as used, unless the staff never wears out.
    void PostGameExhaustionUpdate(const Partner* governor, const korvun::engine::DynBitSet& staff);
    bool IsFullyChargedStaff() const;
    void NewRebelPerkSelected(const Perk& perk);
    /// Records the pick (analytics of what was on offer); the caller adds it to the unlocked perks.
    void NewPlayerPerkSelected(const Perk& perk);
    /// Takes the perk of that ident away (remembered as removed); false when it was not unlocked.
    bool RemovePlayerUnlockedPerk(int32_t ident);
    /// The player perks of a kind on offer before the next map: the kept offer, else `count` drawn by the
    /// campaign's odds among those neither held nor taken away (kept, so that a restart offers the same).
    const std::vector<const Perk*>& OfferPlayerPerks(PerkType type, int count);
    /// The offer of the pick due next (a minor pick before a major one): the kept offer, else a new one, kept.
    /// A major offer holds three major perks; a minor one three minor perks, or in 3 of 100 draws two minor perks
    /// and a 2-star major one. `major` tells which pick the offer is for.
    const std::vector<const Perk*>& DrawPlayerPerkOffer(bool& major);
    /// Takes a perk of the offer: it joins the unlocked perks, the pick of the offer's kind is no longer due and
    /// the offer goes.
    void TakePlayerPerk(const Perk& perk, bool majorOffer);
    /// The player has seen the perk offered (kept with the campaign).
    void AddDiscoveredPerk(const Perk& perk);
    /// Adds the insurgents' perk due before the next map, drawn by the campaign's odds; none when none is left.
    const Perk* AddRebelPerk();
    bool RemoveRebelUnlockedPerk(int32_t ident);
    /// The preset of a minimap whose marker count fits the map count; the stored choice while it fits, else a
    /// new one drawn evenly (and saved). Names and marker counts of the scene's presets, in scene order; the
    /// index chosen, 0 with an error when none fits, none for no presets.
    std::optional<size_t> PickMinimap(const std::vector<std::pair<std::string, int32_t>>& minimaps);
    static int32_t RollWeightedDie(int32_t iterations, float odds);

    /// The symmetric record of the campaign chapter.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// Writes the whole file atomically (a failed write leaves the previous file); false on failure, logged
    /// unless the disk is full.
    bool Save();
    /// The same, with the reason of a failure.
    com::korvunworks::foundation::Error<> Write();
    /// The campaign of that file of the save folder (a rooted path stands for itself); none when missing.
    static std::shared_ptr<Campaign> LoadFromSave(const std::string& filename);
    /// The same, with why a file that exists was refused (damaged, another kind of file, a later format).
    static com::korvunworks::foundation::Error<std::shared_ptr<Campaign>> Read(const std::string& filename);
    /// The check value kept beside the campaign record: FNV-1a over the record chapter's bytes, its name included.
    static uint32_t RecordCheck(std::span<const uint8_t> record);
    static bool HasSavedGame(const std::string& filename);
    /// Deletes the campaign file and the campaign quick save; answers whether the campaign file existed.
    static bool DeleteSave(const std::string& savefile);
    bool Delete() const { return DeleteSave(savefile); }
    bool CampaignHasSaveOrCompletedGauntlet() const;

    /// Replaces how the campaign is saved or read while set (tests that count saves).
    static void SetLoader(Loader loader);
    static void SetSaver(Saver saver);

private:
    /// Ids of this campaign's own records, made from its id so that no shared generator is moved.
    korvun::engine::Guid DerivedGuid(uint32_t salt) const;
};

} // namespace korvun::game
