// A campaign's generation from the presets sheet, its progress between maps and the set-up of each map's region.
#include "game/app/shell/Campaign.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSelector.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Reservoir.h"
#include "foundation/core/Utils.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;

namespace {

/// One sheet row read into a preset: the columns name the preset's fields.
struct PresetRow : korvun::engine::IExcelCreatable {
    // The row is read straight into the caller's preset through a reference, so the preset must
    // outlive this reader.
    explicit PresetRow(Gauntlet::Preset& filled)
        : preset(filled)
    {
    }
    void Reflect(eng::Fields& f)
    {
        // These strings are matched with the sheet's column headings, so a heading and its string
        // have to change together. The preset's guid is no column; GenerateGauntlets derives it
        // from the row number.
        f.Add("map_number", preset.map_number).Column();
        f.Add("player_perk_major", preset.player_perk_major).Column();
        f.Add("player_perk_minor", preset.player_perk_minor).Column();
        f.Add("rebel_perk", preset.rebel_perk).Column();
        f.Add("cave_chance", preset.cave_chance).Column();
        f.Add("depot_chance", preset.depot_chance).Column();
        f.Add("gov_precontrol", preset.gov_precontrol).Column();
        f.Add("rebel_precontrol", preset.rebel_precontrol).Column();
    }
    void PostCSVLoad(korvun::engine::CSVContainer&, int) override { }
    Gauntlet::Preset& preset;
};

/// A new campaign's id, from the time it was made; it never draws from a game generator.
korvun::engine::Guid NewCampaignGuid()
{
    const eng::Engine* engine = eng::Engine::TryCurrent();
    const auto now = engine != nullptr ? engine->GetClock().NowUtc() : std::chrono::system_clock::now();
    const auto ticks = static_cast<uint64_t>(now.time_since_epoch().count());
    // The 64-bit tick count is folded into a 32-bit seed by XOR, so its upper half influences the
    // id as well as its lower half.
    Rand bytes(static_cast<int32_t>(ticks ^ (ticks >> 32)));
    korvun::engine::Guid guid;
    for (uint8_t& byte : guid.bytes)
        byte = static_cast<uint8_t>(bytes.RandomInt(0, 256));
    // Bytes 6 and 8 receive the marks of a random (version 4) UUID: the high four bits of byte 6
    // become 4, and the top two bits of byte 8 become binary 10. For example, 0xA7 becomes 0x47
    // and 0xFF becomes 0xBF.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

bool Contains(const std::vector<const Perk*>& perks, const Perk* perk)
{
    return std::find(perks.begin(), perks.end(), perk) != perks.end();
}

// Moves the first held perk with this ident to the removed list. StillToGive leaves out what is on
// that list, so a perk taken away is not offered again. When the perk is not held, both lists stay
// as they are and the answer is false.
bool RemovePerk(std::vector<const Perk*>& unlocked, std::vector<const Perk*>& removed, int32_t ident)
{
    const auto found = std::find_if(unlocked.begin(), unlocked.end(),
        [ident](const Perk* perk) { return perk != nullptr && perk->ident == ident; });
    if (found == unlocked.end()) return false;
    const Perk* perk = *found;
    unlocked.erase(found);
    if (!Contains(removed, perk)) removed.push_back(perk);
    return true;
}

bool HasWords(const std::array<std::string, 5>& words)
{
    return std::any_of(words.begin(), words.end(), [](const std::string& word) { return !word.empty(); });
}

} // namespace

// The guid takes part in the comparison, so two presets with equal numbers from different sheet
// rows are different.
bool Gauntlet::Preset::operator==(const Preset& other) const
{
    return guid == other.guid && map_number == other.map_number && player_perk_major == other.player_perk_major
        && player_perk_minor == other.player_perk_minor && rebel_perk == other.rebel_perk
        && cave_chance == other.cave_chance && depot_chance == other.depot_chance
        && gov_precontrol == other.gov_precontrol && rebel_precontrol == other.rebel_precontrol;
}

// Unlike the constructor below, this one makes no id and draws nothing at random.
Campaign::Campaign()
    : savefile(Constants::CampaignFilename)
{
}

// Sets up the identity and the narrative rolls but no maps; GenerateGauntlets has to run
// afterwards to create the presets and gauntlets.
Campaign::Campaign(std::string file, int32_t campaignDifficulty)
    : guid(NewCampaignGuid())
    , savefile(std::move(file))
    , difficulty(campaignDifficulty)
{
    // The two narratives are rolled separately at 20 percent each, so about 4 percent of campaigns
    // get both and 64 percent get neither.
    if (korvun::Utils::Chance(0.2f)) {
        d_narrative_enabled = static_cast<DecisionNarrative>(Rand::Int(0, 4));
        d_narrative_map = Rand::Int(2, 5);
    }
    if (korvun::Utils::Chance(0.2f)) {
        e_narrative_enabled = static_cast<EventNarrative>(Rand::Int(0, 4));
        e_narrative_map = Rand::Int(2, 5);
    }
    Log::Info("Generated a campaign with {0} gauntlets.", static_cast<int32_t>(gauntlets.size()));
}

// Keeps bytes 0 to 9 of the campaign's id, puts the low 16 bits of the salt into bytes 10 and 11
// and a hash into bytes 12 to 15. Salt 0x0102 gives byte 10 = 0x02 and byte 11 = 0x01. Nothing
// random is drawn, so the same campaign id and salt give the same record id each time.
korvun::engine::Guid Campaign::DerivedGuid(uint32_t salt) const
{
    korvun::engine::Guid derived = guid;
    // FNV-1a over the campaign's id and the salt: distinct records get distinct ids, the same record the same.
    uint32_t hash = 2166136261u;
    for (const uint8_t byte : guid.bytes)
        hash = (hash ^ byte) * 16777619u;
    for (int shift = 0; shift < 32; shift += 8)
        hash = (hash ^ ((salt >> shift) & 0xFFu)) * 16777619u;
    for (size_t i = 0; i < 4; ++i)
        derived.bytes[12 + i] = static_cast<uint8_t>(hash >> (8 * i));
    derived.bytes[10] = static_cast<uint8_t>(salt);
    derived.bytes[11] = static_cast<uint8_t>(salt >> 8);
    return derived;
}

com::korvunworks::foundation::Error<> Campaign::GenerateGauntlets(std::string_view sheet)
{
    using com::korvunworks::foundation::Error;
    if (!gauntlets.empty() || !presets.empty()) {
        Log::Warning("Calling GenerateGauntlets when they are already generated. Removing existing gauntlets.");
        // The old maps are gone from here on, so a sheet that then fails to load leaves the
        // campaign without any.
        gauntlets.clear();
        presets.clear();
        currentGauntlet = nullptr;
    }
    std::optional<korvun::engine::CSVContainer> csv = korvun::engine::CSVContainer::CreateFromAsset(sheet, true, 0);
    if (!csv) return Error<>("The campaign presets sheet '" + std::string(sheet) + "' could not be read");

    // The odds are indexed by ident, so the list needs the highest ident plus one entries: a
    // maximum of 5 gives 6. Idents without a perk stay at 0, and the lower bound of 0 keeps the
    // size at 1 or more.
    perkOdds.assign(static_cast<size_t>(std::max(Perk::ComputeMaxIdent(), 0)) + 1, 0.0f);
    for (const Perk* perk : Perk::All())
        if (perk->ident >= 0) perkOdds[static_cast<size_t>(perk->ident)] = perk->odds;

    // No map may come twice, so a campaign has at most one map per official map.
    const int rows = std::min(csv->Count(), static_cast<int>(Launcher::All().size()));
    if (csv->Count() > rows)
        Log::Warning("The campaign presets sheet has {0} rows; a campaign plays at most {1} maps.", csv->Count(), rows);
    for (int row = 0; row < rows; ++row) {
        Log::Debug("Generating gauntlet number {0}", row);
        auto preset = std::make_shared<Gauntlet::Preset>();
        PresetRow filled(*preset);
        // A refused cell only causes a warning. The row is still kept, so there are as many
        // presets as rows, and with them as many maps.
        for (const auto& refused : csv->Load(row, filled))
            Log::Warning("Campaign preset {0}: {1}", row, refused.ErrorText());
        // Presets take their salts from 0x100 upwards and maps from 1 upwards. The two ranges stay
        // apart as long as a campaign has at most 255 maps.
        preset->guid = DerivedGuid(0x100u + static_cast<uint32_t>(row));
        presets.push_back(std::move(preset));
    }
    if (presets.empty()) return Error<>("The campaign presets sheet '" + std::string(sheet) + "' has no rows");

    korvun::engine::RandomPicker<const Launcher*> mapPicker(Launcher::All());
    Log::Debug(
        "mapPicker count: {0} launchers count: {1}", mapPicker.Count(), static_cast<int32_t>(Launcher::All().size()));
    // Collects the perks drawn for all earlier maps. Passing them to each pick and updating the
    // tags after each perk makes later draws depend on earlier ones.
    std::vector<const Perk*> cumulativeGauntletPerks;
    PerkSelector selector(*this);
    for (size_t i = 0; i < presets.size(); ++i) {
        auto map = std::make_shared<Gauntlet>();
        map->guid = DerivedGuid(1u + static_cast<uint32_t>(i));
        // The loop draws from the shared generator in a fixed order, so adding, removing or moving
        // a draw changes what a given seed produces for the rest of this map and for the maps
        // after it.
        map->random_variation = Rand::Float(0.8f, 1.2f);
        map->flip_map = Rand::Float(0.0f, 1.0f) < 0.5f;
        const auto draw = [&](PerkType type, int count) {
            for (const Perk* perk : selector.PickRandomPerks(type, cumulativeGauntletPerks, count, true, true)) {
                map->perks.push_back(perk);
                cumulativeGauntletPerks.push_back(perk);
                selector.UpdatePerkTags(*perk);
            }
        };
        draw(PerkType::MAP_MAJOR, 1);
        // A casual map has 1 major, 2 minor and the fixed casual perk, other difficulties 1 major
        // and 3 minor, so either way a map gets up to 4 perks.
        draw(PerkType::MAP_MINOR, difficulty == Difficulty::Casual ? 2 : 3);
        // The fixed perk goes to each map of a casual campaign and therefore stays out of the
        // cumulative list. If the table does not hold it, the map simply goes without.
        if (difficulty == Difficulty::Casual)
            if (const Perk* casual = Perk::FindByIdent(kCasualMapPerk).GetValueOrDefault(nullptr))
                map->perks.push_back(casual);
        map->launcher = mapPicker.Pop();
        // The fallback serves only the naming here; the map's own launcher stays null, and
        // CreateLaunchData falls back to the same region when the map is played.
        const Launcher& launcher = map->launcher != nullptr ? *map->launcher : Launcher::FloodPlains();
        // A two-part name is composed only when both lists hold at least one word; otherwise the
        // map carries its region's name.
        if (HasWords(launcher.campaign_left_name) && HasWords(launcher.campaign_right_name)) {
            const std::string left = korvun::engine::RandomExtensions::Random(launcher.campaign_left_name);
            const std::string right = korvun::engine::RandomExtensions::Random(launcher.campaign_right_name);
            map->gauntletName = left + " " + right;
        } else {
            map->gauntletName = launcher.region_name;
        }
        gauntlets.push_back(std::move(map));
    }
    // The front exists because an empty preset list has already returned above and the loop adds
    // one map per preset.
    currentGauntlet = gauntlets.front();
    Save();
    return Error<>::none();
}

// Counts finished maps whether won or lost. The choice of preset and the number of playable maps
// build on this count, not on the wins.
int32_t Campaign::GetNumCompleted() const
{
    return static_cast<int32_t>(std::count_if(gauntlets.begin(), gauntlets.end(),
        [](const std::shared_ptr<Gauntlet>& g) { return g != nullptr && g->completed; }));
}

int32_t Campaign::GetNumWon() const
{
    return static_cast<int32_t>(
        std::count_if(gauntlets.begin(), gauntlets.end(), [](const std::shared_ptr<Gauntlet>& g) {
            // The completed flag says only that the map was played; the win comes from the score
            // card, so a completed map without a card is not counted.
            return g != nullptr && g->completed && g->scoreCard != nullptr && g->scoreCard->gameWin;
        }));
}

int32_t Campaign::GetMapNumber() const
{
    // Counts from one and advances on wins alone: after 3 wins and 1 loss the answer is 4, while
    // GetPresetToPlay has already moved on by 4 presets.
    return GetNumWon() + 1;
}

bool Campaign::hasWon() const
{
    // Without the test for an empty list, a campaign that has no maps yet would count as won,
    // since 0 equals 0.
    return !gauntlets.empty() && GetNumWon() == static_cast<int32_t>(gauntlets.size());
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetNotCompletedGauntlets() const
{
    std::vector<std::shared_ptr<Gauntlet>> open;
    for (const std::shared_ptr<Gauntlet>& g : gauntlets)
        if (g != nullptr && !g->completed) open.push_back(g);
    return open;
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetPlayableGauntlets() const
{
    std::vector<std::shared_ptr<Gauntlet>> playable = GetNotCompletedGauntlets();
    // Each finished map opens one more choice of where to go next.
    const auto choices = static_cast<size_t>(GetNumCompleted()) + 1;
    // With 8 maps of which 2 are finished, 6 are open and the first 3 in list order can be played.
    // With 7 finished the limit of 8 exceeds the single open map and nothing is cut.
    if (playable.size() > choices) playable.resize(choices);
    return playable;
}

bool Campaign::IsPlayable(const Gauntlet& gauntlet) const
{
    const std::vector<std::shared_ptr<Gauntlet>> playable = GetPlayableGauntlets();
    // The comparison is by address, so the map must be the campaign's own object; a copy with the
    // same contents is not playable.
    return std::any_of(
        playable.begin(), playable.end(), [&](const std::shared_ptr<Gauntlet>& g) { return g.get() == &gauntlet; });
}

std::shared_ptr<Gauntlet> Campaign::GetNextGauntlet() const
{
    if (gauntlets.empty()) return nullptr;
    auto at = std::find(gauntlets.begin(), gauntlets.end(), currentGauntlet);
    if (at == gauntlets.end()) {
        Log::Warning("Current gauntlet isn't found. Using first.");
        at = gauntlets.begin();
    }
    const auto start = static_cast<size_t>(at - gauntlets.begin());
    // The search starts after the current map and wraps around, and the last step comes back to
    // the current map itself. With 4 maps and index 2 current, the order is 3, 0, 1, 2. The answer
    // is null once every map is finished.
    for (size_t step = 1; step <= gauntlets.size(); ++step) {
        const std::shared_ptr<Gauntlet>& g = gauntlets[(start + step) % gauntlets.size()];
        if (g != nullptr && !g->completed) return g;
    }
    return nullptr;
}

bool Campaign::CampaignHasPerks(bool includeGauntlet) const
{
    if (!playerUnlockedPerks.empty() || !rebelUnlockedPerks.empty()) return true;
    return includeGauntlet && currentGauntlet != nullptr && !currentGauntlet->perks.empty();
}

std::vector<const Perk*> Campaign::cumulativeMapPerks() const
{
    std::vector<const Perk*> all;
    // Perks are joined map by map without removing repeats, so one that several maps share, such
    // as the casual perk, appears once for each of them.
    for (const std::shared_ptr<Gauntlet>& g : gauntlets)
        if (g != nullptr) all.insert(all.end(), g->perks.begin(), g->perks.end());
    return all;
}

std::string Gauntlet::ControlShareText(const std::shared_ptr<const Preset>& preset, const Gauntlet& map, bool rebels)
{
    if (preset == nullptr) return korvun::engine::Locale::Text("?");
    const float share = rebels ? preset->initial_rebel_control_perc(map) : preset->initial_gov_control_perc(map);
    return korvun::engine::Locale::Percent(share, 1, false);
}

std::shared_ptr<const Gauntlet::Preset> Gauntlet::PresetShown(const Campaign& campaign) const
{
    // A finished map shows the preset that incrementMap stored in it. For an open map the answer
    // is the preset that would apply now, which changes as other maps are completed.
    return presetUsed != nullptr ? presetUsed : campaign.GetPresetToPlay();
}

std::string Campaign::Title() const
{
    return korvun::engine::Locale::Text(
        "Campaign: {0} [{1}/{2}]", campaignName, GetNumCompleted(), static_cast<int32_t>(gauntlets.size()));
}

std::shared_ptr<LaunchData> Campaign::CreateLaunchData(const std::shared_ptr<Gauntlet>& chosen)
{
    const Launcher& map
        = chosen != nullptr && chosen->launcher != nullptr ? *chosen->launcher : Launcher::FloodPlains();
    // The launch keeps the campaign alive for the game; the menus hold the campaign through the same pointer.
    auto launch = std::make_shared<LaunchData>(map, shared_from_this());
    launch->gauntlet = chosen;
    launch->operationName = campaignName;
    launch->difficulty = difficulty;
    // The startup perks are cleared first, so the launch holds just the chosen map's perks, then
    // the player's and then the rebels'.
    launch->RemoveAllStartupPerks();
    if (chosen != nullptr) launch->AddStartupPerks(chosen->perks);
    launch->AddStartupPerks(playerUnlockedPerks);
    launch->AddStartupPerks(rebelUnlockedPerks);
    return launch;
}

std::vector<std::shared_ptr<Gauntlet>> Campaign::GetCompletedGauntletsAtGameTurn(int32_t turn) const
{
    std::vector<std::shared_ptr<Gauntlet>> found;
    // The current map is left out, as are lost maps and maps without a score card, so the list
    // holds earlier wins that ended on this very turn.
    for (const std::shared_ptr<Gauntlet>& g : gauntlets)
        if (g != nullptr && g != currentGauntlet && g->completed && g->scoreCard != nullptr && g->scoreCard->gameWin
            && static_cast<int32_t>(g->scoreCard->gameturn) == turn)
            found.push_back(g);
    return found;
}

bool Campaign::HasCompletedGauntletsAtGameTurn(int32_t turn) const
{
    return !GetCompletedGauntletsAtGameTurn(turn).empty();
}

std::shared_ptr<const Gauntlet::Preset> Campaign::GetPresetToPlay() const
{
    if (presets.empty()) return nullptr;
    // Finished maps, lost ones included, serve as the index: with 2 finished, the third preset is
    // next. Past the end the first preset is reused with a warning, so a campaign that has presets
    // never answers null here.
    const auto completed = static_cast<size_t>(GetNumCompleted());
    if (completed >= presets.size()) {
        Log::Warning("There are no more presets available to play. Returning first one instead.");
        return presets.front();
    }
    return presets[completed];
}

// Counts the successes of independent rolls, so the result lies between 0 and the number of
// iterations. At odds of 0.3 three iterations add 0.9 on average, and zero or fewer iterations
// roll nothing.
int32_t Campaign::RollWeightedDie(int32_t iterations, float odds)
{
    int32_t successes = 0;
    for (int32_t i = 0; i < iterations; ++i)
        if (korvun::Utils::Chance(odds)) ++successes;
    return successes;
}

// Adjusts the region's values in place by adding and subtracting, so it must run once on fresh
// values; a second call would apply everything again. It has to come before incrementMap, after
// which GetPresetToPlay already answers with the next map's preset.
void Campaign::Setup(RegionStartValues& region, const Partner* governor)
{
    const std::shared_ptr<const Gauntlet::Preset> preset = GetPresetToPlay();
    if (preset != nullptr && currentGauntlet != nullptr) {
        // The number of intel zones falls as the campaign goes on: map number 3 takes away 3 + 2 =
        // 5.
        region.starting_intel_zones -= preset->map_number + 2;
        region.num_tank_depos += RollWeightedDie(preset->depot_chance, 0.3f);
        region.num_specialist_depos += RollWeightedDie(preset->depot_chance, 0.3f);
        region.num_caves_start += RollWeightedDie(preset->cave_chance, 0.6f);
        // The shares are fractions of the region's zones, and the cast drops the remainder: 0.15
        // of 50 zones is 7.5 and adds 7.
        const auto zones = static_cast<float>(region.zoneCount);
        region.initial_rebel_zones
            += static_cast<int32_t>(preset->initial_rebel_control_perc(*currentGauntlet) * zones);
        region.initial_gov_zones += static_cast<int32_t>(preset->initial_gov_control_perc(*currentGauntlet) * zones);
    } else {
        Log::Warning("A campaign map is set up without its map or preset; only the governor's wearing out applies.");
    }
    ApplyGovernorExhaustion(region, governor);
}

void Campaign::UpdateGovernorExhaustion(const RegionStartValues& region, const Partner* governor)
{
    // GetPartnerCount answers at most 3, which bounds the figures below. With a count of 0 they
    // become 0, 0, 1 and 0, so applying them changes nothing.
    const int32_t c = region.disable_exhaustion || governor == nullptr ? 0 : GetPartnerCount(*governor);
    const auto worn = static_cast<float>(c);
    exhaustionCount = c;
    // For a governor already played twice the reduction is 4^1.5 = 8 zones, the turn decrease 8 /
    // 72 = 0.11, the rebel multiplier 1.3^1.5 = 1.48 and the currency reduction 10^1.5 = 31.6. The
    // exponent makes each further use weigh more: the zones go 3, 8, 15.
    exhaustion_intel_reduction = static_cast<int32_t>(std::nearbyint(std::pow(2.0f * worn, 1.5f)));
    exhaustion_base_pot_turn_decrease = 4.0f * worn / 72.0f;
    exhaustion_starting_rebel_multiplier = std::pow(1.0f + 0.15f * worn, 1.5f);
    exhaustion_dollar_currency_reduction = std::pow(5.0f * worn, 1.5f);
}

void Campaign::ApplyGovernorExhaustion(RegionStartValues& region, const Partner* governor)
{
    // The figures are refreshed before use, so the members that remain afterwards describe what
    // was applied to this region. UpdateGovernorExhaustion alone computes them without touching
    // the region.
    UpdateGovernorExhaustion(region, governor);
    region.starting_intel_zones -= exhaustion_intel_reduction;
    region.base_pot_turn_increase -= exhaustion_base_pot_turn_decrease;
    region.starting_rebel_mod *= exhaustion_starting_rebel_multiplier;
    region.dollar_currency -= exhaustion_dollar_currency_reduction;
}

void Campaign::SyncPlayedPerks() const
{
    if (currentGauntlet == nullptr) {
        Log::Error("The campaign gauntlet is null. Only sync the perks once the map has been selected and the game "
                   "has been launched.");
        return;
    }
    GameSettings& settings = App::sharedSettings();
    // The lists are held by pointer to save copying them. The current map's perks are among them,
    // which is why a map must have been chosen first.
    const std::array<const std::vector<const Perk*>*, 3> lists { &playerUnlockedPerks, &rebelUnlockedPerks,
        &currentGauntlet->perks };
    for (const std::vector<const Perk*>* list : lists)
        for (const Perk* perk : *list)
            if (perk != nullptr) settings.cloud.perks_played.Add(perk->ident);
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning("The perks played could not be kept: {0}", saved.ErrorText());
}

void Campaign::incrementMap()
{
    if (currentGauntlet == nullptr) return;
    // Taken before the map counts as completed, so map k is played under preset k.
    currentGauntlet->presetUsed = GetPresetToPlay();
    // The needs are overwritten, not added up, so one still open from the previous map is replaced
    // by this preset's. TakePlayerPerk and AddRebelPerk clear them again.
    if (const auto& preset = currentGauntlet->presetUsed) {
        needPlayerPerkMajor = preset->player_perk_major;
        needPlayerPerkMinor = preset->player_perk_minor;
        needRebelPerk = preset->rebel_perk;
    }
    // This raises the count that GetPresetToPlay uses as its index. A second call for the same map
    // would therefore store the following preset in it, so call this once per finished map.
    currentGauntlet->completed = true;
}

// While the player holds this perk, wearing out is switched off as a whole:
// PostGameExhaustionUpdate records nothing, GetPartnerCount answers 0 and HasStaff answers false
// for real staff.
bool Campaign::IsFullyChargedStaff() const
{
    return std::any_of(playerUnlockedPerks.begin(), playerUnlockedPerks.end(),
        [](const Perk* perk) { return perk != nullptr && perk->ident == kFullyChargedStaffPerk; });
}

void Campaign::PostGameExhaustionUpdate(const Partner* governor, const korvun::engine::DynBitSet& staff)
{
    // Maps finished under the perk are not recorded at all, so losing the perk later does not
    // bring their wear back.
    if (IsFullyChargedStaff()) return;
    // The stored count keeps growing; the cap is applied only when GetPartnerCount reads it.
    if (governor != nullptr) partnersPlayed.SetItem(governor->ident, partnersPlayed[governor->ident] + 1);
    for (const int32_t advisor : staff.Members())
        if (Staff::FindByOrdinal(advisor) != nullptr) staffPlayed.Add(advisor);
}

void Campaign::NewRebelPerkSelected(const Perk& perk)
{
    // The address is kept, not a copy, so the perk has to outlive the campaign's use of it.
    recentRebel = &perk;
    newRebelPerkFlag = true;
}

void Campaign::NewPlayerPerkSelected(const Perk& perk)
{
    // One record is sent for each offered perk, the chosen one included, paired with the title of
    // the choice. The pool must therefore still be filled when this runs.
    for (const Perk* offered : playerPerkPool) {
        if (offered == nullptr) continue;
        const std::string texts[] = { offered->title, perk.title };
        Analytics::Kibana("perk_selection", texts);
    }
    if (perk.IsMajor()) {
        recentPlayerMajor = &perk;
        newPlayerPerkMajorFlag = true;
    } else {
        recentPlayer = &perk;
        newPlayerPerkFlag = true;
    }
}

bool Campaign::RemovePlayerUnlockedPerk(int32_t ident)
{
    return RemovePerk(playerUnlockedPerks, removedPlayerPerks, ident);
}

namespace {
/// The perks of a kind that a campaign may still be given: neither held nor taken away, in table order.
std::vector<const Perk*> StillToGive(
    PerkType type, const std::vector<const Perk*>& held, const std::vector<const Perk*>& removed)
{
    std::vector<const Perk*> open;
    // Perks are compared by address, which works because the lists point to the entries of the one
    // perk table.
    for (const Perk* perk : Perk::All())
        if (perk->perktype == type && !Contains(held, perk) && !Contains(removed, perk)) open.push_back(perk);
    return open;
}
} // namespace

const std::vector<const Perk*>& Campaign::OfferPlayerPerks(PerkType type, int count)
{
    // An offer that is still open is returned unchanged, whatever kind and count are asked for, so
    // showing the choice again does not draw new perks. The reference is to the member itself,
    // whose contents go when TakePlayerPerk clears the pool.
    if (!playerPerkPool.empty()) return playerPerkPool;
    std::vector<const Perk*> candidates = StillToGive(type, playerUnlockedPerks, removedPlayerPerks);
    PerkSelector selector(*this);
    playerPerkPool = selector.PickRandomPerks(type, playerUnlockedPerks, count, candidates, true, true, true);
    return playerPerkPool;
}

const std::vector<const Perk*>& Campaign::DrawPlayerPerkOffer(bool& major)
{
    // The minor need goes first: when both are open, this offer is minor, and the major one
    // follows once the minor need is cleared. The flag is set before the early return, so the
    // caller also gets it for an offer drawn earlier.
    major = !needPlayerPerkMinor && needPlayerPerkMajor;
    if (!playerPerkPool.empty()) return playerPerkPool;
    // The 3 percent roll happens only for a minor offer, because a major one ends the test before
    // Chance is called.
    if (major || !korvun::Utils::Chance(0.03f))
        return OfferPlayerPerks(major ? PerkType::PLAYER_MAJOR : PerkType::PLAYER_MINOR, 3);
    // The rare minor offer: two minor perks and a 2-star major one beside them.
    OfferPlayerPerks(PerkType::PLAYER_MINOR, 2);
    std::vector<const Perk*> twoStars;
    for (const Perk* perk : StillToGive(PerkType::PLAYER_MAJOR, playerUnlockedPerks, removedPlayerPerks))
        if (perk->stars == 2) twoStars.push_back(perk);
    // If no 2-star major perk can be drawn, the offer stays at the two minor ones.
    if (const Perk* extra
        = PerkSelector(*this).PickRandomPerk(PerkType::PLAYER_MAJOR, playerUnlockedPerks, &twoStars, true, true))
        playerPerkPool.push_back(extra);
    return playerPerkPool;
}

void Campaign::AddDiscoveredPerk(const Perk& perk)
{
    seenPlayerPerks.Set(perk, true);
}

// The offer's kind, not the perk's, decides which need is met. A major perk taken from the rare
// mixed offer is passed with a minor offer and clears the minor need, so the campaign's major
// choice stays open.
void Campaign::TakePlayerPerk(const Perk& perk, bool majorOffer)
{
    // Has to run before the pool is cleared, because it reports the offered perks from it.
    NewPlayerPerkSelected(perk);
    playerUnlockedPerks.push_back(&perk);
    (majorOffer ? needPlayerPerkMajor : needPlayerPerkMinor) = false;
    playerPerkPool.clear();
    PerkSelector(*this).UpdatePerkTags(perk);
}

const Perk* Campaign::AddRebelPerk()
{
    std::vector<const Perk*> candidates = StillToGive(PerkType::REBEL, rebelUnlockedPerks, removedRebelPerks);
    PerkSelector selector(*this);
    const Perk* drawn = selector.PickRandomPerk(PerkType::REBEL, rebelUnlockedPerks, &candidates, true, true);
    // The need is cleared even when nothing could be drawn, so a campaign that has used up the
    // rebel perks does not keep asking for one.
    needRebelPerk = false;
    if (drawn == nullptr) return nullptr;
    rebelUnlockedPerks.push_back(drawn);
    NewRebelPerkSelected(*drawn);
    selector.UpdatePerkTags(*drawn);
    return drawn;
}

bool Campaign::RemoveRebelUnlockedPerk(int32_t ident)
{
    return RemovePerk(rebelUnlockedPerks, removedRebelPerks, ident);
}

std::shared_ptr<Gauntlet> Campaign::FindGauntlet(const korvun::engine::Guid& id) const
{
    // Null entries are skipped, and an unknown id answers null.
    const auto found = std::find_if(
        gauntlets.begin(), gauntlets.end(), [&](const std::shared_ptr<Gauntlet>& g) { return g && g->guid == id; });
    return found == gauntlets.end() ? nullptr : *found;
}

std::shared_ptr<const Gauntlet::Preset> Campaign::FindPreset(const korvun::engine::Guid& id) const
{
    const auto found = std::find_if(presets.begin(), presets.end(),
        [&](const std::shared_ptr<const Gauntlet::Preset>& p) { return p && p->guid == id; });
    return found == presets.end() ? nullptr : *found;
}

int32_t Campaign::GetPartnerCount(const Partner& governor) const
{
    if (IsFullyChargedStaff()) return 0;
    // Five games with the same governor count as 3, so the wear stops growing after the third.
    return std::min(partnersPlayed[governor.ident], 3);
}

bool Campaign::HasStaff(const Staff* staff) const
{
    // No staff member counts as already used, and this test comes before the one for the perk, so
    // null answers true in either case.
    if (staff == nullptr) return true;
    if (IsFullyChargedStaff()) return false;
    return staffPlayed.Contains(staff->ordinal);
}

std::optional<size_t> Campaign::PickMinimap(const std::vector<std::pair<std::string, int32_t>>& minimaps)
{
    const auto wanted = static_cast<int32_t>(gauntlets.size());
    if (minimapPreset) {
        const auto named = std::find_if(minimaps.begin(), minimaps.end(),
            [&](const std::pair<std::string, int32_t>& m) { return m.first == *minimapPreset; });
        // The stored name is reused only when its number of places equals the number of maps
        // exactly; a larger minimap is turned down as well as a smaller one.
        if (named != minimaps.end() && named->second == wanted) return static_cast<size_t>(named - minimaps.begin());
        if (named != minimaps.end())
            Log::Warning("Minimap with name '{0}' was found, but it doesn't support enough gauntlets ({1} of {2}). "
                         "Picking a new one.",
                *minimapPreset, named->second, wanted);
        else
            Log::Warning("Minimap with name '{0}' was not found in scene. Picking a new one.", *minimapPreset);
    }
    // The reservoir keeps one of the considered indices at random as they pass by, so no list of
    // matches is needed. A count of 0 means that no minimap fits.
    korvun::engine::Reservoir<size_t> candidates;
    for (size_t i = 0; i < minimaps.size(); ++i)
        if (minimaps[i].second == wanted) candidates.Consider(i);
    if (candidates.Considered > 0) {
        const size_t chosen = candidates.keptItem;
        // The name is stored and not the index, so the choice still holds when the scene lists its
        // minimaps in another order. Saving at once makes the next visit find the same one.
        minimapPreset = minimaps[chosen].first;
        Save();
        return chosen;
    }
    Log::Error("Did not find a suitable MenuMinimapPreset. Returning the first one instead.");
    // The fallback to the first minimap is not stored, so the next call searches again. Only an
    // empty list answers with no index at all.
    if (minimaps.empty()) return std::nullopt;
    return 0;
}

} // namespace korvun::game
