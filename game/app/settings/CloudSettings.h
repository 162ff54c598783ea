#pragma once

#include "foundation/core/DynBitSet.h"
#include "foundation/core/Listionary.h"
#include "foundation/core/Rand.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class Fields;
}

namespace korvun::game {

/// The player's lifetime statistics that also live in the platform's cloud key-value store: counters, the earned
/// unlocks and the perks met, the player's id and three free dictionaries in which other parts keep per-map,
/// per-governor and per-advisor records. Every settings save hands all values to the cloud store; every
/// incoming value merges in by the larger value, a union or a replacement, so statistics never go down.
class CloudSettings {
public:
    static constexpr std::string_view intDictKey = "id.";
    static constexpr std::string_view floatDictKey = "fd.";
    static constexpr std::string_view stringDictKey = "sd.";

    /// Draws the player's id (from the record's own generator) and makes this record the receiver of incoming cloud
    /// values.
    CloudSettings();
    CloudSettings(const CloudSettings&) = delete;
    CloudSettings& operator=(const CloudSettings&) = delete;
    ~CloudSettings();

    void Sync(const std::string& key, int64_t value);
    void Sync(const std::string& key, double value);
    void Sync(const std::string& key, const std::string& value);
    /// End of a delivery: saves the settings, which sends the merged values back out.
    void SyncDone(bool initialSync);

    void SetBool(const std::string& ident, bool value);
    bool GetBool(const std::string& ident, bool defaultValue) const;
    void SetInt(const std::string& ident, int32_t value);
    int32_t GetInt(const std::string& ident, int32_t defaultValue) const;

    /// Raises the lifetime counter of that key (its cloud key) by the amount, rounded to whole counts for the
    /// integer counters; answers false, changing nothing, for a key that names no counter.
    bool RaiseStatistic(std::string_view key, float amount);

    /// Puts every value into the cloud store's outgoing copy, then asks the store to sync.
    void SaveToCloud();

    void Reflect(eng::Fields& f);

    /// The record built last, which is the one inside the shared settings and the one incoming values reach.
    /// Before any settings exist, a record of this run alone collects what is counted; the next settings to load
    /// take it over (AdoptStatisticsOfThisRun), so nothing counted before the file was read is lost.
    static CloudSettings& Current();

    /// Adds what this run counted before any settings existed to this record, which has just been read from its
    /// file: counts add up (the per-map, per-governor and per-advisor game counts too), best times keep the
    /// smaller value, the bit sets join, and the other free records merge as cloud values do (the larger number,
    /// the newer text). The run's record then starts over, so nothing is counted twice. Answers whether there
    /// was anything to take.
    bool AdoptStatisticsOfThisRun();

    /// What SyncDone saves; the settings record that owns this one sets it.
    std::function<void()> saveSettings;

    korvun::engine::DynBitSet unlockables;
    int64_t uniqueid = 0;
    korvun::engine::IntListionary intDict;
    korvun::engine::FloatListionary floatDict;
    korvun::engine::StringListionary stringDict;
    int32_t games_won = 0;
    int32_t games_lost = 0;
    int32_t games_started = 0;
    bool askedToPlayTutorialAfterLoss = false;
    korvun::engine::DynBitSet perks_played;
    int32_t campaigns_won = 0;
    int32_t insurgents_run_over_by_tanks = 0;
    int32_t best_campaign_time = 0;
    float total_campaign_money_spent = 0;
    int32_t refugee_groups_accepted = 0;
    int32_t aid_programs_accepted = 0;
    float money_lost_to_accountants = 0;
    int32_t campaign_regions_stabilised = 0;
    int32_t zones_stabilised = 0;
    int32_t peace_deals_total = 0;
    int32_t turns_played = 0;
    float total_money_spent = 0;
    int32_t job_initiatives_rolled_out = 0;
    int32_t service_initiatives_rolled_out = 0;
    int32_t roads_built = 0;
    int32_t elections_held = 0;
    int32_t anti_corruption_team_count = 0;
    int32_t decisions_made = 0;
    int32_t soldiers_deployed = 0;
    int32_t garrisons_built = 0;
    int32_t insurgents_killed = 0;
    int32_t airstrikes_called = 0;
    int32_t insurgent_camps_destroyed = 0;
    int32_t challenges_won_normal = 0;
    int32_t challenges_won_brutal = 0;
    int32_t opium_fields_destroyed = 0;
    int32_t opium_fields_destroyed_by_tank = 0;
    int32_t insurgents_bribed = 0;

private:
    friend struct CloudSettingsTestAccess; // the run's record otherwise lives for the run
    int32_t* Counter(std::string_view key);
    /// Joins one free integer record this run kept before the file was read to what the file holds.
    void AdoptRecordOfThisRun(const std::string& key, int32_t value);
    /// The run's own record of what was counted before any settings existed; none until something asked.
    static std::unique_ptr<CloudSettings>& RunRecord();
    float* RealCounter(std::string_view key);
    void RegisterReceivers();

    /// Draws the player's id and the values every upload carries; never the game's generator, so that a settings
    /// save during play leaves the game's draws as they were.
    korvun::engine::Rand m_noise;
};

} // namespace korvun::game
