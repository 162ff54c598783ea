/*
 * Builds the table of the ten official maps and answers questions about it: lookup, order,
 * succession and the player's records. Rows of plain data are turned into Launcher entries once,
 * on first use, and everyone then shares pointers to those entries, so maps are compared by
 * address. The position in the table carries meaning: the named accessors, the links between maps
 * and IsNewerThan() all rely on it. Progress is not kept in the entries but read from and written
 * to the cloud settings through GetState() and SetState().
 */
#include "game/app/tables/Launcher.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/data/CSVCells.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

// Lower-cases the name and turns spaces into underscores, leaving other characters such as an
// apostrophe alone: "Saffron Fields" becomes "saffron_fields". The cast to unsigned char is needed
// because tolower is undefined for negative values.
std::string Launcher::MinimapBackgroundName(std::string_view regionName)
{
    std::string name;
    for (const char c : regionName)
        name += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string_view LevelSceneName(LevelScene scene)
{
    // A value without a name gives an empty string.
    return EngEnumInfo(eng::EnumTag<LevelScene> {}).NameOf(static_cast<int64_t>(scene)).value_or("");
}

namespace {

constexpr std::string_view PREVIOUS_MAPS_ON_BRUTAL
    = "Beat all {emph}previous maps{/emph} on {emph}\u2018Brutal\u2019{/emph} difficulty with {emph}Realistic "
      "Simulation{/emph} to unlock this map.";

// One map as written in the table below. The rows are filled by position, so a field added or
// moved here must be added or moved in every row too.
struct MapRow {
    std::string ident;
    ContentTier tier;
    std::string region_name;
    int32_t zones;
    std::string population;
    LevelScene scene2d;
    LevelScene scene3d;
    Unlockable unlockable;
    const Partner* governor;
    std::string preview_state; ///< Empty: the governor's ident in lower case.
    std::string nexus;
    std::string preview;
    std::string lip_name; ///< Empty: the default project name.
    std::string description;
    std::array<std::string, 5> left;
    std::array<std::string, 5> right;
};

std::string Lower(const std::string& text)
{
    return korvun::engine::CSVCells::Lower(text);
}

// Turns a row into an entry; the links to other maps and the unlock messages are added afterwards
// by Table. The row's governor must be set, because its ident is read when no preview state is
// given.
Launcher MakeLauncher(const MapRow& row)
{
    Launcher map;
    map.partner_required = &Partner::CivilServant();
    map.ident = row.ident;
    map.contentTier = row.tier;
    // Leaderboards of the phone platform's game services, one per map.
    map.playStoreHighScoreIdent = "vesko_leaderboard_" + Lower(row.ident);
    // An empty name is skipped so that the Launcher's own default survives; only the rows with
    // "Dam" and "Opium" replace it.
    if (!row.lip_name.empty()) map.lip_name = Locale::LevelName(row.lip_name);
    map.region_name = Locale::LevelName(row.region_name);
    map.zone_count = row.zones;
    map.visual_population = row.population;
    map.level_scene2d = row.scene2d;
    map.level_scene3d = row.scene3d;
    map.unlockable_ident = row.unlockable;
    map.partner_required = row.governor;
    // FLOODPLAINS leaves the state empty and gets its governor's ident in lower case, while OPIUM
    // has the same governor but names "poppypod" to show a picture state of its own.
    map.partner_required_preview_state = row.preview_state.empty() ? Lower(row.governor->ident) : row.preview_state;
    map.nexus = row.nexus;
    map.preview_image = row.preview;
    // Named after the region's own name, not its translation: the pictures are files of the game's data.
    map.minimap_texture = "PC/minimap_backgrounds/" + Launcher::MinimapBackgroundName(row.region_name);
    map.description = Locale::LevelDescription(row.description);
    map.campaign_left_name = row.left;
    map.campaign_right_name = row.right;
    return map;
}

// Owns the entries together with the pointers to them. A copy would still point into the original,
// so the table is built in place and passed on by reference only.
struct Table {
    std::array<Launcher, 10> entries;
    std::array<const Launcher*, 10> all {};

    Table()
    {
        const std::array<MapRow, 10> rows { {
            { "FLOODPLAINS", ContentTier::Standard, "Saffron Fields", 25, "300k", LevelScene::FloodPlains2d,
                LevelScene::FloodPlains3d, Unlockable::FloodPlains, &Partner::CivilServant(), "", "Echo",
                "floodplains_preview", "",
                "An Insurgent threat from the mountains in the north east threatens these sleepy rural plains.",
                { "Saffron", "Amber", "Ivory", "Violet", "Lilac" },
                { "Garden", "Grassland", "Pasture", "Meadow", "Mead" } },
            { "KHOST", ContentTier::Standard, "Mountain Pass", 27, "300k", LevelScene::Khost2d, LevelScene::Khost3d,
                Unlockable::Khost, &Partner::Economist(), "", "Uniform", "khost_preview", "",
                "A vast mountain range separates two major cities. The only way through is a key strategic "
                "chokepoint.",
                { "Mountain", "Ridge", "Sierra", "Hilly", "Rocky" },
                { "Valley", "Canyon", "Gorge", "Passage", "Path" } },
            { "HERAT", ContentTier::Standard, "Southern Desert", 28, "300k", LevelScene::Herat2d, LevelScene::Herat3d,
                Unlockable::Herat, &Partner::General(), "", "Foxtrot", "herat_preview", "",
                "A sprawling city built on the edge of a desert holds most of the region's population. Defending it "
                "is vital.",
                { "Southern", "Eastern", "Western", "Northern", "Central" },
                { "Desert", "Dedar", "Flats", "Badlands", "Barrens" } },
            { "BADGHIS", ContentTier::Standard, "Pistachio Forest", 27, "320k", LevelScene::Badghis2d,
                LevelScene::Badghis3d, Unlockable::Badghis, &Partner::Banker(), "", "India", "badghis_preview", "",
                "Thick forests run through this mostly rural community. Limited roads significantly reduce mobility.",
                { "Pistachio", "Cashew", "Peppertree", "Sumac", "Pomegranate" },
                { "Jungle", "Woodland", "Thicket", "Grove", "Copse" } },
            { "NANGAHAR", ContentTier::Standard, "Distant Steppe", 26, "430k", LevelScene::Nangahar2d,
                LevelScene::Nangahar3d, Unlockable::Nangahar, &Partner::Smuggler(), "", "Delta", "nangahar_preview", "",
                "Impenetrable mountains and forests dominate the steppe and provide safe haven for the Insurgents.",
                { "Desolate", "Isolated", "Secluded", "Solitary", "Remote" },
                { "Steppe", "Prairie", "Savanna", "Plains", "Shrubland" } },
            { "ASADABAD", ContentTier::Special, "Black Caves", 29, "350k", LevelScene::Asadabad2d,
                LevelScene::Asadabad3d, Unlockable::Asadabad, &Partner::TankCommander(), "", "Echo", "asadabad_preview",
                "",
                "Underground cave networks allow Insurgents to hide and regroup, leaving towns and farms along the "
                "river under constant threat.",
                { "Dark", "Charcoal", "Ebony", "Onyx", "Winding" }, { "Caves", "Range", "River", "Creek", "Caverns" } },
            { "AZUREDAM", ContentTier::Special, "Azure Dam", 29, "290k", LevelScene::AzureDam2d, LevelScene::AzureDam3d,
                Unlockable::AzureDam, &Partner::DevelopmentDirector(), "", "Echo", "azuredam_preview", "Dam",
                "Protect vulnerable convoys from Insurgent raids in a struggle to rebuild a vast dam before it floods "
                "the region.",
                { "Cobalt", "Cerulean", "Shimmering", "Lapis", "Sapphire" },
                { "Dam", "Reservoir", "Lake", "Gate", "Weir" } },
            { "OPIUM", ContentTier::Special, "Opium Trail", 29, "250k", LevelScene::Opium2d, LevelScene::Opium3d,
                Unlockable::OpiumMap, &Partner::CivilServant(), "poppypod", "Echo", "opiummap_preview", "Opium",
                "Locals in this secluded river valley depend upon opium farming to survive, but so do the "
                "insurgents...",
                { "Poppy", "Silk", "Papave", "Opiate", "Crimson" },
                { "Delta", "Road", "Highway", "Field", "Corridor" } },
            { "BLACKGOLD", ContentTier::Special, "Golden Dedar", 29, "290k", LevelScene::BlackGold2d,
                LevelScene::BlackGold3d, Unlockable::BlackGoldMap, &Partner::CivilServant(), "oilderrick", "Echo",
                "blackgold_preview", "",
                "Vast riches are buried deep below the dunes. Control the oil. Control the Region.",
                { "Bejeweled", "Tepid", "Forbidden", "Silver", "Golden" },
                { "Oasis", "Valley", "Dunes", "Rocks", "Strand" } },
            { "ERUPTION", ContentTier::Special, "Devil's Peak", 26, "290k", LevelScene::Eruption2d,
                LevelScene::Eruption3d, Unlockable::Eruption, &Partner::Billionaire(), "billionaire", "Echo",
                "eruption_preview", "",
                "Volcanic activity detected. Evacuate locals and survive lethal eruptions across the region.",
                { "Liquid", "Mount", "Red", "Impending", "Dark" }, { "Heat", "Fear", "Hazard", "Lava", "Ash" } },
        } };
        // Row i becomes entry i, and the accessors use fixed indices. Inserting or reordering rows
        // therefore means adjusting the accessors, the links and the unlock messages below.
        for (size_t i = 0; i < rows.size(); ++i) {
            entries[i] = MakeLauncher(rows[i]);
            all[i] = &entries[i];
        }
        // The links are functions, not pointers taken now, because Khost() and its siblings go
        // through TheTable(). Calling one while this constructor runs would re-enter the
        // initialisation of the same static, which is undefined. For the same reason nothing
        // called from here may ask for a map.
        entries[0].leads_to_fn = [] { return &Launcher::Khost(); };
        entries[1].leads_to_fn = [] { return &Launcher::Herat(); };
        entries[2].leads_to_fn = [] { return &Launcher::Badghis(); };
        entries[3].leads_to_fn = [] { return &Launcher::Nangahar(); };
        // From Nangahar on, the chain continues through the brutal links, one map at a time up to
        // Eruption, which has no successor. No entry has both kinds of link.
        entries[4].leads_to_brutal_fn = [] { return &Launcher::Asadabad(); };
        entries[5].leads_to_brutal_fn = [] { return &Launcher::AzureDam(); };
        entries[6].leads_to_brutal_fn = [] { return &Launcher::OpiumTrail(); };
        entries[7].leads_to_brutal_fn = [] { return &Launcher::BlackGold(); };
        entries[8].leads_to_brutal_fn = [] { return &Launcher::Eruption(); };
        entries[5].unlock_popup_message = Locale::LevelDescription(
            "Beat all {emph}5 standard maps{/emph} on {emph}\u2018Brutal\u2019{/emph} difficulty with "
            "{emph}Realistic Simulation{/emph} to unlock this map.");
        // Starts at 6 because entry 5, the first special map, has the message about the five
        // standard maps, and the standard maps get none here.
        for (size_t i = 6; i < entries.size(); ++i)
            entries[i].unlock_popup_message = std::string(PREVIOUS_MAPS_ON_BRUTAL);
    }
};

// The language guarantees that a function's static is built once, even when several threads arrive
// first together. Building on first use also avoids depending on the order in which source files
// initialise their globals.
const Table& TheTable()
{
    static const Table s_table;
    return s_table;
}

// Compares addresses, so a copy of an entry does not count as being in the table; null gives
// false.
bool InAll(const Launcher* map)
{
    const auto all = Launcher::All();
    return map != nullptr && std::find(all.begin(), all.end(), map) != all.end();
}

} // namespace

// This accessor and the nine after it return the table's own objects, so their addresses can be
// compared with those from All().
const Launcher& Launcher::FloodPlains()
{
    return TheTable().entries[0];
}
const Launcher& Launcher::Khost()
{
    return TheTable().entries[1];
}
const Launcher& Launcher::Herat()
{
    return TheTable().entries[2];
}
const Launcher& Launcher::Badghis()
{
    return TheTable().entries[3];
}
const Launcher& Launcher::Nangahar()
{
    return TheTable().entries[4];
}
const Launcher& Launcher::Asadabad()
{
    return TheTable().entries[5];
}
const Launcher& Launcher::AzureDam()
{
    return TheTable().entries[6];
}
const Launcher& Launcher::OpiumTrail()
{
    return TheTable().entries[7];
}
const Launcher& Launcher::BlackGold()
{
    return TheTable().entries[8];
}
const Launcher& Launcher::Eruption()
{
    return TheTable().entries[9];
}

// The span views the static table and remains valid for the rest of the run. Its order is the
// order of the rows.
std::span<const Launcher* const> Launcher::All()
{
    return TheTable().all;
}

// The match is exact, including case: "KHOST" is found and "khost" is not. FindByName() is the
// lenient form.
const Launcher* Launcher::GetByIdent(std::string_view ident)
{
    for (const Launcher* map : All())
        if (map->ident == ident) return map;
    return nullptr;
}

const Launcher* Launcher::FindByName(std::string_view name)
{
    for (const Launcher* map : All())
        if (korvun::engine::CSVCells::EqualsIgnoreCase(map->ident, name)) return map;
    return nullptr;
}

// The flat and the 3D scene both lead to the same map, so a caller need not know which one is
// loaded. Case is ignored.
const Launcher* Launcher::FindByScene(std::string_view sceneName)
{
    using korvun::engine::CSVCells;
    for (const Launcher* map : All())
        if (CSVCells::EqualsIgnoreCase(LevelSceneName(map->level_scene2d), sceneName)
            || CSVCells::EqualsIgnoreCase(LevelSceneName(map->level_scene3d), sceneName))
            return map;
    return nullptr;
}

// Returns the first match in table order, which matters for a governor with several maps:
// CivilServant stands on FLOODPLAINS, OPIUM and BLACKGOLD, and the answer is FLOODPLAINS. Partners
// are compared by address, so the argument must be the shared object and not a copy.
const Launcher* Launcher::WhoUnlocks(const Partner& partner)
{
    for (const Launcher* map : All())
        if (map->partner_required == &partner) return map;
    return nullptr;
}

// The ordinary successor takes precedence, and the brutal one is asked only when there is none.
// Khost leads to Herat, Nangahar to Asadabad, and Eruption to null. A successor outside the table
// also gives null, without trying the other link.
const Launcher* Launcher::LeadsToPC(const Launcher& map)
{
    if (const Launcher* next = map.leads_to()) return InAll(next) ? next : nullptr;
    if (const Launcher* brutal = map.leads_to_brutal()) return InAll(brutal) ? brutal : nullptr;
    return nullptr;
}

CloudSettings& Launcher::Statistics()
{
    return CloudSettings::Current();
}

// GetState() and SetState() are the one way to the cloud settings for the records here and for
// those of Cheat. The default is returned for a key without a value, so each reader chooses what
// "no record" means.
int32_t Launcher::GetState(const std::string& key, int32_t defaultValue)
{
    return Statistics().GetInt(key, defaultValue);
}

void Launcher::SetState(const std::string& key, int32_t value)
{
    Statistics().SetInt(key, value);
}

// Looks at the ordinary link alone. Maps without one, which are Nangahar and the special maps,
// answer true, as there is nothing left to unlock on that path.
bool Launcher::HasUnlockedNextLevel() const
{
    const Launcher* next = leads_to();
    if (next == nullptr) return true;
    return Statistics().unlockables.Contains(next->unlockable_ident);
}

// Compares positions in the table: Herat at 2 is newer than Khost at 1. Both searches must run
// over the same span, or their iterators could not be compared. A map that is not in the table
// ranks behind the last entry.
bool Launcher::IsNewerThan(const Launcher& other) const
{
    const auto all = All();
    return std::find(all.begin(), all.end(), this) >= std::find(all.begin(), all.end(), &other);
}

// Realistic and arcade wins are kept under separate keys, so progress in one never shows in the
// other. The -1 means no win, because 0 is a valid difficulty.
int32_t Launcher::highestCompletedDifficultyRealisticSimulation() const
{
    return GetState(Key("_difficulty"), -1);
}
// Stores the value as given and logs it as a new record, so the caller decides beforehand whether
// it is one.
void Launcher::SetHighestCompletedDifficultyRealisticSimulation(int32_t difficulty) const
{
    Log::Info("New highest difficulty for '{0}' = {1}", ident, difficulty);
    SetState(Key("_difficulty"), difficulty);
}
int32_t Launcher::highestCompletedDifficultyArcadeSimulation() const
{
    return GetState(Key("_difficulty_arcade"), -1);
}
void Launcher::SetHighestCompletedDifficultyArcadeSimulation(int32_t difficulty) const
{
    Log::Info("New highest difficulty arcade for '{0}' = {1}", ident, difficulty);
    SetState(Key("_difficulty_arcade"), difficulty);
}
// Since a missing record is -1, the larger of the two is right without a special case: realistic 2
// and no arcade win give 2, and only two missing records give -1.
int32_t Launcher::highestCompletedDifficultyAnySimulation() const
{
    return std::max(highestCompletedDifficultyRealisticSimulation(), highestCompletedDifficultyArcadeSimulation());
}
// The counters start at 0, not -1, so a caller can add one to the result even for a map never
// played.
int32_t Launcher::gamesWon() const
{
    return GetState(Key("_won"), 0);
}
void Launcher::SetGamesWon(int32_t value) const
{
    SetState(Key("_won"), value);
}
int32_t Launcher::gamesLost() const
{
    return GetState(Key("_lost"), 0);
}
void Launcher::SetGamesLost(int32_t value) const
{
    SetState(Key("_lost"), value);
}
int32_t Launcher::gamesStarted() const
{
    return GetState(Key("_started"), 0);
}
void Launcher::SetGamesStarted(int32_t value) const
{
    SetState(Key("_started"), value);
}
// Fewer turns are better here, so the -1 for "no record" must be tested before comparing: taken as
// a number, it would beat every real run.
int32_t Launcher::bestSpeedrun() const
{
    return GetState(Key("_speedrun"), -1);
}
// Overwrites the stored turns without checking that the new run is shorter.
void Launcher::SetBestSpeedrun(int32_t turns) const
{
    SetState(Key("_speedrun"), turns);
}

} // namespace korvun::game
