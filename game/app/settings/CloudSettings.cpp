/*
 * Keeps the player's lifetime record in step with the cloud store. Incoming values reach the Sync
 * overloads through receivers registered by the record built last, and SyncDone then saves the
 * merged result. On the way out, SaveToCloud fills the store's outgoing copy from the same key
 * tables that the merges use, and asks for a sync. Two function-level statics are shared: the
 * pointer to the latest record, and a record that collects counts before any settings exist.
 * AdoptStatisticsOfThisRun must run after a record has been read from its file, since it adds to
 * what is already there.
 */
#include "game/app/settings/CloudSettings.h"

#include "game/app/settings/NativeCloud.h"

#include "eng/core/Fields.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// The counters that merge by the larger value, by their cloud key (the field's name) and their member, so a
/// key finds its counter without reflecting the whole record.
constexpr std::array<std::pair<std::string_view, int32_t CloudSettings::*>, 27> COUNTER_KEYS { {
    { "games_won", &CloudSettings::games_won },
    { "games_lost", &CloudSettings::games_lost },
    { "games_started", &CloudSettings::games_started },
    { "campaigns_won", &CloudSettings::campaigns_won },
    { "insurgents_run_over_by_tanks", &CloudSettings::insurgents_run_over_by_tanks },
    { "refugee_groups_accepted", &CloudSettings::refugee_groups_accepted },
    { "aid_programs_accepted", &CloudSettings::aid_programs_accepted },
    { "campaign_regions_stabilised", &CloudSettings::campaign_regions_stabilised },
    { "zones_stabilised", &CloudSettings::zones_stabilised },
    { "peace_deals_total", &CloudSettings::peace_deals_total },
    { "turns_played", &CloudSettings::turns_played },
    { "job_initiatives_rolled_out", &CloudSettings::job_initiatives_rolled_out },
    { "service_initiatives_rolled_out", &CloudSettings::service_initiatives_rolled_out },
    { "roads_built", &CloudSettings::roads_built },
    { "elections_held", &CloudSettings::elections_held },
    { "anti_corruption_team_count", &CloudSettings::anti_corruption_team_count },
    { "decisions_made", &CloudSettings::decisions_made },
    { "soldiers_deployed", &CloudSettings::soldiers_deployed },
    { "garrisons_built", &CloudSettings::garrisons_built },
    { "insurgents_killed", &CloudSettings::insurgents_killed },
    { "airstrikes_called", &CloudSettings::airstrikes_called },
    { "insurgent_camps_destroyed", &CloudSettings::insurgent_camps_destroyed },
    { "challenges_won_normal", &CloudSettings::challenges_won_normal },
    { "challenges_won_brutal", &CloudSettings::challenges_won_brutal },
    { "opium_fields_destroyed", &CloudSettings::opium_fields_destroyed },
    { "opium_fields_destroyed_by_tank", &CloudSettings::opium_fields_destroyed_by_tank },
    { "insurgents_bribed", &CloudSettings::insurgents_bribed },
} };

/// Sent in this order after the player's id and the game counts.
constexpr std::array<std::string_view, 22> SENT_COUNTERS { "campaigns_won", "best_campaign_time",
    "refugee_groups_accepted", "aid_programs_accepted", "campaign_regions_stabilised", "zones_stabilised",
    "peace_deals_total", "turns_played", "insurgents_run_over_by_tanks", "job_initiatives_rolled_out",
    "service_initiatives_rolled_out", "roads_built", "elections_held", "anti_corruption_team_count", "decisions_made",
    "soldiers_deployed", "garrisons_built", "insurgents_killed", "airstrikes_called", "insurgent_camps_destroyed",
    "challenges_won_brutal", "challenges_won_normal" };

// The float counters need a table of their own because a member pointer carries its member's type.
// Upload, merging, adoption and RaiseStatistic all walk this table, so an entry here covers those
// four; Reflect still needs its own line.
constexpr std::array<std::pair<std::string_view, float CloudSettings::*>, 3> REAL_COUNTERS { {
    { "total_campaign_money_spent", &CloudSettings::total_campaign_money_spent },
    { "total_money_spent", &CloudSettings::total_money_spent },
    { "money_lost_to_accountants", &CloudSettings::money_lost_to_accountants },
} };

// Folds only the ASCII letters, so the result does not depend on the locale: "ID.x" matches "id.".
// Callers cut the prefix off by its length, and the rest of the key keeps its case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    // Guards the indexing below, which would otherwise read past the end of a key shorter than the
    // prefix.
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(prefix[i])) return false;
    }
    return true;
}

/// The machine's name and kind stand for the phone's device name and model.
std::string DeviceName()
{
    // Zero-filled and offered with one byte less than its size, because gethostname need not end a
    // truncated name with a zero; the last byte does so here.
    std::array<char, 256> host {};
    if (gethostname(host.data(), host.size() - 1) != 0) return "unknown";
    return host.data();
}

// Joins the system's name and the hardware kind with a space, for example "Linux x86_64".
std::string DeviceModel()
{
    utsname system {};
    if (uname(&system) != 0) return "unknown";
    return std::string(system.sysname) + " " + system.machine;
}

/// Every value of the record into the cloud store's outgoing copy. The noise values every upload carries are
/// drawn only when a generator is given; without one they are left as they are.
void PutIntoCloudCopy(const CloudSettings& cloud, korvun::engine::Rand* noise)
{
    NativeCloud::SetCloudLongValue("uniqueid", cloud.uniqueid);
    NativeCloud::SetCloudLongValue("games_won", cloud.games_won);
    NativeCloud::SetCloudLongValue("games_lost", cloud.games_lost);
    NativeCloud::SetCloudLongValue("games_started", cloud.games_started);
    // The flag travels as 1 or 0 under a key that differs from its name in Reflect; Sync reads it
    // back under this same cloud key.
    NativeCloud::SetCloudLongValue("tutorial_nagged_popup", cloud.askedToPlayTutorialAfterLoss ? 1 : 0);
    NativeCloud::SetCloudStringValue("deviceName", DeviceName());
    NativeCloud::SetCloudStringValue("deviceModel", DeviceModel());
    // Bit sets travel in their text form, which MergeString takes in again on arrival.
    NativeCloud::SetCloudStringValue("unlockables", cloud.unlockables.StringForSerialization());
    if (noise != nullptr) NativeCloud::SetCloudDoubleValue("floatNumber", noise->RandomFloat(0.0f, 1.0f));
    for (std::string_view key : SENT_COUNTERS) {
        // The best time is missing from COUNTER_KEYS because it merges by the smaller value, so
        // the search below would find nothing and leave it out of the upload.
        if (key == "best_campaign_time") {
            NativeCloud::SetCloudLongValue(std::string(key), cloud.best_campaign_time);
            continue;
        }
        // A name in SENT_COUNTERS without a match here is skipped silently. In the other
        // direction, a counter listed only in COUNTER_KEYS merges but is not uploaded: it also
        // needs a place in SENT_COUNTERS or a line of its own, as the game counts above and the
        // opium and bribe counts below have.
        for (const auto& [name, member] : COUNTER_KEYS)
            if (name == key) NativeCloud::SetCloudLongValue(std::string(key), cloud.*member);
    }
    NativeCloud::SetCloudStringValue("perks_played", cloud.perks_played.StringForSerialization());
    for (const auto& [key, member] : REAL_COUNTERS)
        NativeCloud::SetCloudDoubleValue(std::string(key), cloud.*member);
    NativeCloud::SetCloudLongValue("opium_fields_destroyed", cloud.opium_fields_destroyed);
    NativeCloud::SetCloudLongValue("opium_fields_destroyed_by_tank", cloud.opium_fields_destroyed_by_tank);
    NativeCloud::SetCloudLongValue("insurgents_bribed", cloud.insurgents_bribed);
    if (noise != nullptr) NativeCloud::SetCloudLongValue("intNumber", noise->RandomInt(0, 100));
    // The prefix keeps free records apart from the fixed keys and tells Sync which dictionary to
    // use: a record "x_won" leaves as "id.x_won" and is stored again as "x_won".
    for (const auto& [key, value] : cloud.intDict)
        NativeCloud::SetCloudLongValue(std::string(CloudSettings::intDictKey) + key, value);
    for (const auto& [key, value] : cloud.floatDict)
        NativeCloud::SetCloudDoubleValue(std::string(CloudSettings::floatDictKey) + key, value);
    for (const auto& [key, value] : cloud.stringDict)
        NativeCloud::SetCloudStringValue(std::string(CloudSettings::stringDictKey) + key, value);
}

// Returns a reference to the pointer so that callers can assign it as well as read it. The pointer
// owns nothing; it is null until a record is built and again once the latest one is destroyed.
CloudSettings*& Latest()
{
    static CloudSettings* s_latest = nullptr;
    return s_latest;
}

} // namespace

CloudSettings::CloudSettings()
{
    // A provisional id for a new record; an incoming "uniqueid" replaces it.
    uniqueid = m_noise.RandomLong();
    RegisterReceivers();
    // Building a record is enough to make it current, even while an older one still exists.
    Latest() = this;
}

CloudSettings::~CloudSettings()
{
    // An older record may be destroyed after a newer one has taken over. It must then leave the
    // pointer and the receivers alone, or the newer record would stop getting cloud values.
    if (Latest() != this) return;
    Latest() = nullptr;
    // The receivers captured this record's address, so each is replaced by an empty one before the
    // record is gone; a later delivery would otherwise call into a destroyed object.
    NativeCloud::SetCloudSyncDone(NativeCloud::DoneReceiver());
    NativeCloud::SetCloudSync(NativeCloud::LongReceiver());
    NativeCloud::SetCloudSync(NativeCloud::DoubleReceiver());
    NativeCloud::SetCloudSync(NativeCloud::StringReceiver());
}

std::unique_ptr<CloudSettings>& CloudSettings::RunRecord()
{
    // The cloud store's receivers outlive the record, which clears them when it goes at the program's end.
    static_cast<void>(NativeCloud::HasStore());
    // Function-level statics are destroyed in the reverse order of their construction, so the
    // store has to be touched before this one is built.
    static std::unique_ptr<CloudSettings> s_run;
    return s_run;
}

CloudSettings& CloudSettings::Current()
{
    if (Latest() == nullptr) {
        Log::Info("No game settings are loaded yet; lifetime statistics of this run are kept until they are.");
        // The constructor itself sets Latest(), which is why the dereference below finds a record
        // without any assignment here.
        RunRecord() = std::make_unique<CloudSettings>();
    }
    return *Latest();
}

bool CloudSettings::AdoptStatisticsOfThisRun()
{
    // Moving the record out empties the shared holder, so a second call finds nothing to take.
    // With 40 wins in the file and 2 from this run the total becomes 42; adding the same record
    // twice would give 44. The local pointer destroys the run's record when the method returns.
    std::unique_ptr<CloudSettings> run = std::move(RunRecord());
    if (!run || run.get() == this) return false;
    for (const auto& [key, member] : COUNTER_KEYS)
        this->*member += run.get()->*member;
    for (const auto& [key, member] : REAL_COUNTERS)
        this->*member += run.get()->*member;
    // Zero stands for no time yet and must not win the comparison. A run time of 35 replaces a
    // stored 0 or 50 but leaves a stored 30.
    if (run->best_campaign_time >= 1)
        best_campaign_time
            = best_campaign_time > 0 ? std::min(best_campaign_time, run->best_campaign_time) : run->best_campaign_time;
    askedToPlayTutorialAfterLoss = askedToPlayTutorialAfterLoss || run->askedToPlayTutorialAfterLoss;
    unlockables.MergeString(run->unlockables.StringForSerialization());
    perks_played.MergeString(run->perks_played.StringForSerialization());
    for (const auto& [key, value] : run->intDict)
        AdoptRecordOfThisRun(key, value);
    // Goes through the cloud merge, with the prefix put on so that Sync recognises the dictionary
    // and strips it again; the larger value stays.
    for (const auto& [key, value] : run->floatDict)
        Sync(std::string(floatDictKey) + key, static_cast<double>(value));
    for (const auto& [key, value] : run->stringDict)
        stringDict.SetItem(key, value);
    // The run's record goes now; the receivers and the current record stay this one's.
    if (Latest() == run.get()) {
        // Has to happen before the run's record is destroyed at the end of the method: its
        // destructor then sees that it is no longer the latest and leaves the new receivers in
        // place.
        Latest() = this;
        RegisterReceivers();
    }
    return true;
}

void CloudSettings::AdoptRecordOfThisRun(const std::string& key, int32_t value)
{
    int32_t stored = 0;
    // A key the file does not hold is taken over as it is, whatever its suffix or sign.
    if (!intDict.TryGetValue(key, stored)) {
        intDict.SetItem(key, value);
        return;
    }
    const auto endsWith = [&key](std::string_view suffix) {
        return key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    // Game counts of a map, a governor or an advisor were played in both places; a speed run is best when
    // fewest (below 0 none); every other record keeps the larger value, as cloud values do.
    if (endsWith("_won") || endsWith("_lost") || endsWith("_started")) {
        // A stored 12 and 3 from this run give 15.
        intDict.SetItem(key, stored + value);
    } else if (endsWith("_speedrun")) {
        // Zero counts as a valid result here, unlike in best_campaign_time. A stored -1 gives way
        // to 40, a stored 30 stays against 40, and an incoming -1 changes nothing.
        if (value >= 0 && (stored < 0 || value < stored)) intDict.SetItem(key, value);
    } else if (value > stored) {
        intDict.SetItem(key, value);
    }
}

// Looks the key up among the integer counters first, then the float ones. The best campaign time
// is in neither table, so its key answers false.
bool CloudSettings::RaiseStatistic(std::string_view key, float amount)
{
    // std::lround rounds halves away from zero: 2.5 adds 3, while 0.4 adds nothing.
    if (int32_t* counter = Counter(key)) {
        *counter += static_cast<int32_t>(std::lround(amount));
        return true;
    }
    if (float* counter = RealCounter(key)) {
        *counter += amount;
        return true;
    }
    return false;
}

// Each call replaces the receivers set before it. The lambdas hold a bare pointer to this record,
// which the destructor and the adoption of a run's record rely on being swapped out in time.
void CloudSettings::RegisterReceivers()
{
    // The receivers reach the record built last, which is the one inside the shared settings.
    NativeCloud::SetCloudSyncDone(NativeCloud::DoneReceiver([this](bool initial) { SyncDone(initial); }));
    // Naming the receiver type selects the SetCloudSync overload, and the type of the value then
    // selects the matching Sync.
    NativeCloud::SetCloudSync(NativeCloud::LongReceiver([this](const std::string& k, int64_t v) { Sync(k, v); }));
    NativeCloud::SetCloudSync(NativeCloud::DoubleReceiver([this](const std::string& k, double v) { Sync(k, v); }));
    NativeCloud::SetCloudSync(
        NativeCloud::StringReceiver([this](const std::string& k, const std::string& v) { Sync(k, v); }));
}

// Points into this record, so the result is good only while the record lives; null means the key
// is no integer counter.
int32_t* CloudSettings::Counter(std::string_view key)
{
    for (const auto& [name, member] : COUNTER_KEYS)
        if (name == key) return &(this->*member);
    return nullptr;
}

float* CloudSettings::RealCounter(std::string_view key)
{
    for (const auto& [name, member] : REAL_COUNTERS)
        if (name == key) return &(this->*member);
    return nullptr;
}

// Merges one whole number. Only the id uses all 64 bits; for the rest, 4294967301 (2^32 + 5)
// arrives as 5.
void CloudSettings::Sync(const std::string& key, int64_t value)
{
    // 32-bit records take the low 32 bits of the cloud value.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    if (StartsWithIgnoreCase(key, intDictKey)) {
        const std::string dictKey = key.substr(intDictKey.size());
        int32_t stored = 0;
        // The missing-key test comes first, so a first value is stored even when it is zero or
        // negative, which the comparison with the initial 0 would refuse.
        if (!intDict.TryGetValue(dictKey, stored) || stored < low) intDict.SetItem(dictKey, low);
        return;
    }
    // A key that matches no branch is ignored, which is what happens to the "intNumber" that
    // uploads carry.
    if (key == "uniqueid") {
        uniqueid = value;
    } else if (key == "best_campaign_time") {
        // Zero means no time and would win every std::min, so only values from 1 upwards take
        // part: 50 stored and 35 incoming give 35.
        if (low >= 1) best_campaign_time = best_campaign_time > 0 ? std::min(best_campaign_time, low) : low;
    } else if (key == "tutorial_nagged_popup") {
        // An incoming 0 does not clear the flag; once set on either side it stays set.
        if (low >= 1) askedToPlayTutorialAfterLoss = true;
    } else if (int32_t* counter = Counter(key)) {
        *counter = std::max(*counter, low);
    }
}

void CloudSettings::Sync(const std::string& key, double value)
{
    // The store keeps doubles and the records floats: a value past the floats' range is held at their largest,
    // never turned into an infinity that the settings file cannot hold; one that is no number is no record.
    if (std::isnan(value)) return;
    constexpr double kLargest = std::numeric_limits<float>::max();
    // The clamp has to come before the cast, because converting a double outside the float range
    // is undefined behaviour. An incoming 1e39 is held at about 3.4e38.
    const auto held = static_cast<float>(std::clamp(value, -kLargest, kLargest));
    if (StartsWithIgnoreCase(key, floatDictKey)) {
        const std::string dictKey = key.substr(floatDictKey.size());
        float stored = 0;
        if (!floatDict.TryGetValue(dictKey, stored) || static_cast<double>(stored) < value)
            floatDict.SetItem(dictKey, held);
        return;
    }
    if (float* counter = RealCounter(key)) *counter = std::max(*counter, held);
}

// Bit sets join with what is stored, while free texts are replaced by the arriving one. Other
// keys, the device name and model among them, are dropped.
void CloudSettings::Sync(const std::string& key, const std::string& value)
{
    if (key == "unlockables") {
        unlockables.MergeString(value);
    } else if (key == "perks_played") {
        perks_played.MergeString(value);
    } else if (StartsWithIgnoreCase(key, stringDictKey)) {
        stringDict.SetItem(key.substr(stringDictKey.size()), value);
    }
}

void CloudSettings::SyncDone(bool initialSync)
{
    Log::Info("Cloud syncing done. Initial sync? {0}", initialSync);
    // The callback is optional, and calling an empty std::function would throw. The save runs
    // before the outgoing copy is examined, since the save may fill it.
    if (saveSettings) saveSettings();
    // A save that found the file already holding these settings wrote nothing and filled no outgoing copy; the
    // upload that follows a delivery must still carry the whole record, not an empty one.
    if (NativeCloud::cloudLong().empty()) PutIntoCloudCopy(*this, nullptr);
}

// Flags share the integer dictionary with SetInt, so a flag and a number under the same ident
// overwrite each other.
void CloudSettings::SetBool(const std::string& ident, bool value)
{
    intDict.SetItem(ident, value ? 1 : 0);
}

bool CloudSettings::GetBool(const std::string& ident, bool defaultValue) const
{
    int32_t value = 0;
    if (!intDict.TryGetValue(ident, value)) return defaultValue;
    // Any positive number reads as true; 0 and negative numbers read as false.
    return value > 0;
}

// Writes without comparing, so it can lower a value, but an incoming cloud value that is larger
// raises it again.
void CloudSettings::SetInt(const std::string& ident, int32_t value)
{
    intDict.SetItem(ident, value);
}

int32_t CloudSettings::GetInt(const std::string& ident, int32_t defaultValue) const
{
    int32_t value = 0;
    // The default stands in only for a missing ident; a stored 0 is returned as 0.
    return intDict.TryGetValue(ident, value) ? value : defaultValue;
}

void CloudSettings::SaveToCloud()
{
    Log::Info("Writing data to Cloud backend");
    // The copy has to be complete before the sync is requested. Passing the generator gives this
    // upload fresh noise values, unlike the refill in SyncDone.
    PutIntoCloudCopy(*this, &m_noise);
    NativeCloud::CloudSync();
}

// Names each stored field for the settings file. The counters use the same names as their cloud
// keys, but nothing ties the two together: a new counter needs a line here as well as in the
// tables above.
void CloudSettings::Reflect(eng::Fields& f)
{
    f.Add("unlockables", unlockables);
    f.Add("uniqueid", uniqueid);
    f.Add("intDict", intDict);
    f.Add("floatDict", floatDict);
    f.Add("stringDict", stringDict);
    f.Add("games_won", games_won);
    f.Add("games_lost", games_lost);
    f.Add("games_started", games_started);
    f.Add("askedToPlayTutorialAfterLoss", askedToPlayTutorialAfterLoss);
    f.Add("perks_played", perks_played);
    f.Add("campaigns_won", campaigns_won);
    f.Add("insurgents_run_over_by_tanks", insurgents_run_over_by_tanks);
    f.Add("best_campaign_time", best_campaign_time);
    f.Add("total_campaign_money_spent", total_campaign_money_spent);
    f.Add("refugee_groups_accepted", refugee_groups_accepted);
    f.Add("aid_programs_accepted", aid_programs_accepted);
    f.Add("money_lost_to_accountants", money_lost_to_accountants);
    f.Add("campaign_regions_stabilised", campaign_regions_stabilised);
    f.Add("zones_stabilised", zones_stabilised);
    f.Add("peace_deals_total", peace_deals_total);
    f.Add("turns_played", turns_played);
    f.Add("total_money_spent", total_money_spent);
    f.Add("job_initiatives_rolled_out", job_initiatives_rolled_out);
    f.Add("service_initiatives_rolled_out", service_initiatives_rolled_out);
    f.Add("roads_built", roads_built);
    f.Add("elections_held", elections_held);
    f.Add("anti_corruption_team_count", anti_corruption_team_count);
    f.Add("decisions_made", decisions_made);
    f.Add("soldiers_deployed", soldiers_deployed);
    f.Add("garrisons_built", garrisons_built);
    f.Add("insurgents_killed", insurgents_killed);
    f.Add("airstrikes_called", airstrikes_called);
    f.Add("insurgent_camps_destroyed", insurgent_camps_destroyed);
    f.Add("challenges_won_normal", challenges_won_normal);
    f.Add("challenges_won_brutal", challenges_won_brutal);
    f.Add("opium_fields_destroyed", opium_fields_destroyed);
    f.Add("opium_fields_destroyed_by_tank", opium_fields_destroyed_by_tank);
    f.Add("insurgents_bribed", insurgents_bribed);
}

} // namespace korvun::game
