// The world's symbols in every text of a running game, and the generic perks a custom scenario switches on.

#include "game/world/WorldLocaleSymbols.h"
#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Rand;

namespace {

/// One uniformly chosen produce name, localised.
template <size_t N> std::string AnyOf(const std::array<const char*, N>& names)
{
    // The upper bound given to Rand::Int is the array's size, so it has to be exclusive: with two
    // names the draw is 0 or 1. The chosen name is the key handed to Locale::Text.
    return Locale::Text(names[static_cast<size_t>(Rand::Int(0, static_cast<int32_t>(N)))]);
}

// The range includes min and leaves out max, as in AnyOf: 25 and 35 give 25 to 34.
std::string RandomNumber(int32_t min, int32_t max)
{
    return Locale::Number(static_cast<float>(Rand::Int(min, max)), 0, false);
}

std::string WholeNumber(float value)
{
    return Locale::Number(value, 0, false);
}

} // namespace

// Registers two sorts of symbol. Those given a finished string are fixed at this call: a later
// change to the operation name, governor or region does not reach them until this runs again.
// Those given a function work out their text whenever that function is called. The world's
// simulation and launchdata must exist by now, since both are dereferenced unchecked; the map's
// meta, the partner, the simulator and the score card may still be missing.
void WorldLocaleSymbols::SetupLocaleSymbols()
{
    // The symbols outlive this world in the locale's table; once it is gone they answer empty texts.
    m_symbol_owner = std::make_shared<WorldController*>(&m_world);
    // Turns a function of the world into one without arguments, as AddSymbol takes it. The closure
    // holds only a weak pointer, so m_symbol_owner alone decides how long the symbols answer.
    // Running the setup again replaces that owner, and closures from the earlier run then give
    // empty texts.
    const auto of_world = [owner = std::weak_ptr<WorldController*>(m_symbol_owner)](
                              std::function<std::string(WorldController&)> value) {
        // Both captures are copies because the returned function lives on after this call;
        // references to the locals would dangle.
        return std::function<std::string()>([owner, value] {
            const std::shared_ptr<WorldController*> world = owner.lock();
            // The first dereference gives the stored WorldController pointer, the second the
            // world. The shared pointer owns only that pointer and does not keep the world alive,
            // so this object must not outlive its world.
            return world ? value(**world) : std::string();
        });
    };
    // Copied once for the three operation symbols, which differ only in their quotes and ending.
    const std::string opname = m_world.simulation->opname;
    Locale::AddSymbol("{operation}",
        korvun::engine::Format("{0}{1}{2}", Locale::SingleQuoteStart(), opname, Locale::SingleQuoteEnd()));
    Locale::AddSymbol("{operation_noquote}", korvun::engine::Format("{0}", opname));
    // The possessive ending goes inside the closing quote: an operation named Dawn reads as Dawn's
    // with the quotation marks around the whole.
    Locale::AddSymbol("{operation_s}",
        korvun::engine::Format("{0}{1}'s{2}", Locale::SingleQuoteStart(), opname, Locale::SingleQuoteEnd()));
    // A fixed text, since no single zone belongs to the world as a whole.
    Locale::AddSymbol("{zone}", std::string("N/A"));
    const Launcher* map = m_world.launchdata->meta;
    Locale::AddSymbol("{visual_population}", map != nullptr ? map->visual_population : std::string());
    Locale::AddSymbol("{int_partner}", Locale::Text("Coalition"));
    // The title is translated here, at setup, and not when a text uses the symbol. Without a
    // governor the symbol is still registered, with an empty text.
    Locale::AddSymbol("{governor}", m_world.partner != nullptr ? Locale::Text(m_world.partner->title) : std::string());
    Locale::AddSymbol("{region}", m_world.launchdata->GetActualRegionName());
    // The calendar symbols are functions because the date moves on during the game. Each checks
    // the simulator when it runs, so they may be registered before there is one.
    Locale::AddSymbol("{date}", of_world([](WorldController& world) {
        return world.simulator != nullptr ? Locale::Date(world.simulator->GetDate()) : std::string();
    }));
    Locale::AddSymbol("{month}", of_world([](WorldController& world) {
        return world.simulator != nullptr ? Locale::Month(world.simulator->GetDate()) : std::string();
    }));
    Locale::AddSymbol("{year}", of_world([](WorldController& world) {
        return world.simulator != nullptr ? std::to_string(world.simulator->GetDate().year) : std::string();
    }));
    // These draw afresh at each call, so the same symbol can show different numbers in two texts.
    // As the upper bound is left out, the three percentage bands meet without overlapping: 25 to
    // 34, 35 to 54 and 55 to 74.
    Locale::AddSymbol("{perc_low}", std::function<std::string()>([] { return RandomNumber(25, 35); }));
    Locale::AddSymbol("{perc_med}", std::function<std::string()>([] { return RandomNumber(35, 55); }));
    Locale::AddSymbol("{perc_high}", std::function<std::string()>([] { return RandomNumber(55, 75); }));
    Locale::AddSymbol("{num_single}", std::function<std::string()>([] { return RandomNumber(2, 10); }));
    Locale::AddSymbol("{number_tens}", std::function<std::string()>([] { return RandomNumber(10, 100); }));
    Locale::AddSymbol("{number_hundreds}", std::function<std::string()>([] { return RandomNumber(100, 1000); }));
    Locale::AddSymbol("{crop}", std::function<std::string()>([] {
        return AnyOf(std::array<const char*, 2> { "wheat", "saffron" });
    }));
    Locale::AddSymbol("{livestock}", std::function<std::string()>([] {
        return AnyOf(std::array<const char*, 5> { "cattle", "sheep", "poultry", "goat", "camel" });
    }));
    Locale::AddSymbol("{remote_crop}", std::function<std::string()>([] {
        return AnyOf(std::array<const char*, 7> {
            "pistachios", "cucumbers", "pigeon pea", "hing", "flax", "walnut", "chickpea" });
    }));
    Locale::AddSymbol("{exported_products}", std::function<std::string()>([] {
        return AnyOf(std::array<const char*, 3> { "pistachios", "carpets", "vehicle parts" });
    }));
    Locale::AddSymbol("{lip_name}", of_world([](WorldController& world) {
        // Read from the launch data at each call, unlike the population above, so it follows a
        // meta that is set or changed after setup.
        const Launcher* current = world.launchdata->meta;
        return current != nullptr ? Locale::Text(current->lip_name) : std::string();
    }));
    // The governor's best speedrun on the current map, with the default launcher standing in when
    // the map has no meta. It gives -1 without a governor; the symbols below take any value under
    // 1 as no record.
    const auto best_speedrun = [](const WorldController& world) {
        const Launcher& current = world.launchdata->meta != nullptr ? *world.launchdata->meta : Launcher::Default();
        return world.partner != nullptr ? world.partner->GetBestSpeedrunForLevel(current) : -1;
    };
    // The turn held by the player's score card, or 0 while there is no card.
    const auto card_turn = [](const WorldController& world) {
        return world.playerScoreCard != nullptr ? world.playerScoreCard->gameturn : 0.0f;
    };
    Locale::AddSymbol("{negturns}", of_world([best_speedrun, card_turn](WorldController& world) {
        const int32_t best = best_speedrun(world);
        // This game's turn less the record, so a negative number means a faster game: turn 42
        // against a best of 50 shows -8. Without a record it shows 0.
        return WholeNumber(best >= 1 ? card_turn(world) - static_cast<float>(best) : 0.0f);
    }));
    Locale::AddSymbol("{turns}", of_world([card_turn](WorldController& world) {
        const float turn = card_turn(world);
        // The card's turn comes first, so the figure stays with the card even if the simulator's
        // turn differs. With no card, or a card at turn 0, the simulator's current turn is shown.
        return WholeNumber(turn > 0.0f ? turn : static_cast<float>(Simulator::gameturn()));
    }));
    Locale::AddSymbol("{bestturn}", of_world([best_speedrun](WorldController& world) {
        const int32_t best = best_speedrun(world);
        // Uses the same limit of 1 as {negturns}, so a dash here goes with a 0 there.
        return best < 1 ? std::string("-") : WholeNumber(static_cast<float>(best));
    }));
    Locale::AddSymbol("{SCORE}", of_world([](WorldController& world) {
        return WholeNumber(world.playerScoreCard != nullptr ? world.playerScoreCard->score : 0.0f);
    }));
    // Chosen once at setup. Only an exact match with Difficulty::Brutal gives the brutal text;
    // every other difficulty reads as standard.
    Locale::AddSymbol("{challenge_type}",
        Locale::Text(m_world.launchdata->difficulty == Difficulty::Brutal ? "Brutal Challenge" : "Standard Challenge"));
    // The other player's map and name come from the match, which single-player games lack: the map from the
    // other region as received, the name as the lobby's transport gave it to the match.
    const auto other_of = [](WorldController& world) -> const OpponentWorldInfo* {
        // Null outside multiplayer and before the simulation exists, and opponentWorld may be null
        // itself, so both symbols below test the result before using it.
        return world.launchdata->isMultiplayer() && world.simulation != nullptr ? world.simulation->opponentWorld
                                                                                : nullptr;
    };
    Locale::AddSymbol("{other_region}", of_world([other_of](WorldController& world) {
        const OpponentWorldInfo* other = other_of(world);
        // The map name goes through the locale, while the player's name below is shown just as it
        // was received.
        return other != nullptr ? Locale::Text(other->mapName) : std::string();
    }));
    Locale::AddSymbol("{other_player}", of_world([other_of](WorldController& world) {
        const OpponentWorldInfo* other = other_of(world);
        return other != nullptr ? other->playerName : std::string();
    }));
    Locale::AddSymbol("{opponent_operation}", of_world([](WorldController& world) {
        const LaunchData& launch = *world.launchdata;
        // Stricter than the two symbols above: the match must be versus, so other kinds of
        // multiplayer game give an empty text. The metadata is tested first because isVersus is
        // called through it.
        const bool versus = launch.multiplayerMetadata && launch.multiplayerMetadata->isVersus();
        return versus && launch.opponentData ? launch.opponentData->operationName : std::string();
    }));
}

namespace {

// One perk as plain constants, from which BuildGenericPerk makes the real Perk. The title and
// description are keys for Locale::Text, so rewording one here also changes the text that is
// looked up.
struct GenericPerkRow {
    // The perk's bit in the scenario's set, a power of two, and the only field the lookup
    // compares. It must be unique within its table, as the first match wins.
    int32_t id;
    PerkType type;
    const char* title;
    // Null makes BuildGenericPerk use Blackout's two sentences, so any other row left null would
    // get them too.
    const char* description;
    // Passed on to the Perk and separate from id. In both tables the rows with ids 1 to 16 have
    // their own value and all later rows share kShared, so ident cannot tell those perks apart.
    int32_t ident;
    const char* icon;
    const char* overlay;
    const char* corner;
};

// The ident of every row from id 32 upwards, in both tables. It differs from the idents of the
// first five rows.
constexpr int32_t kShared = 1 << 20;

// The ids double from 1 to 32768, one row for each of the lowest 16 bits, and every row is of type
// REBEL.
constexpr GenericPerkRow kInsurgentPerks[] = {
    { 1, PerkType::REBEL, "Local Agitators", "Start of the insurgency is accelerated.", 1 << 21,
        "techicons/perk_singleRebel_small", "techoverlays/full_exclamationMark_small", "" },
    { 2, PerkType::REBEL, "Insurgent Tanks", "Insurgents are significantly stronger.", 1 << 22,
        "techicons/military_tankAttach_small", "", "techoverlays/corner_plus" },
    { 4, PerkType::REBEL, "AA Guns", "Airstrikes and Drones have increased cooldown.", 1 << 24,
        "techicons/military_airstrikesNat_small", "techoverlays/full_cross_small", "" },
    { 8, PerkType::REBEL, "Propaganda Team", "Catastrophically decrease Support Level.", 1 << 28,
        "techicons/perk_govSupport_small", "", "techoverlays/corner_arrowDown" },
    { 16, PerkType::REBEL, "Relentless Assault", "Insurgents attack more frequently.", 16,
        "techicons/perk_rebelswarm_small", "techoverlays/full_exclamationMark_small", "" },
    { 32, PerkType::REBEL, "Combat Network", "Non-fighting insurgents support insurgents in adjacent zones.", kShared,
        "techicons/perk_singlerebel_small", "techoverlays/full_supportArrow_small", "" },
    { 64, PerkType::REBEL, "Local Recruitment", "Insurgents increase in numbers as they gain control of zones.",
        kShared, "techicons/perk_rebelswarm_small", "", "techoverlays/corner_arrowUp" },
    { 128, PerkType::REBEL, "Blackout", nullptr, kShared, "techicons/perk_insurgentIntel_small", "",
        "techoverlays/corner_arrowDown" },
    { 256, PerkType::REBEL, "Combat Recruitment", "Insurgents increase in number when soldiers flee combat", kShared,
        "techicons/perk_rebelswarm_small", "techoverlays/full_fastArrow_small", "" },
    { 512, PerkType::REBEL, "Overwhelming Force", "Insurgents can kill national soldiers, requiring more to be trained",
        kShared, "techicons/military_afghanForces_small", "techoverlays/full_cross_small", "" },
    { 1024, PerkType::REBEL, "Radio Silence", "Insurgent activity is hidden", kShared, "techicons/perk_empty",
        "techoverlays/full_exclamationMark_small", "" },
    { 2048, PerkType::REBEL, "Split and Run", "When defeated in combat, insurgents flee to multiple zones", kShared,
        "techicons/perk_rebelswarm_small", "", "" },
    { 4096, PerkType::REBEL, "Swimming Lessons", "Insurgents able to flee across rivers", kShared,
        "techicons/perk_river_small", "", "" },
    { 8192, PerkType::REBEL, "River Fording", "Insurgents able to attack across rivers", kShared,
        "techicons/perk_river_small", "techoverlays/full_exclamationMark_small", "" },
    { 16384, PerkType::REBEL, "Sleeper Cells",
        "Insurgents will occasionally launch surprise attacks when zones stabilise for the first time", kShared,
        "techicons/perk_singlerebel_small", "techoverlays/full_ring_small", "" },
    { 32768, PerkType::REBEL, "Violent Ambushes",
        "Deployment of coalition soldiers costs significantly more reputation to extend", kShared,
        "techicons/military_USforcesNat_small", "", "" },
};

constexpr PerkType kMinor = PerkType::PLAYER_MINOR;
constexpr PerkType kMajor = PerkType::PLAYER_MAJOR;

// The ids double from 1 to 262144, one row for each of the lowest 19 bits. They overlap the
// insurgent ids with other meanings: 8 is Trip Wires here but Propaganda Team above, so an id only
// makes sense together with its table.
constexpr GenericPerkRow kPlayerPerks[] = {
    { 1, kMinor, "Targeted Air Support", "Manually control airstrikes", 1 << 21, "techicons/perk_airstrikes_off_small",
        "", "" },
    { 2, kMinor, "Targeted Reconnaissance", "Manually control drones", 1 << 22, "techicons/perk_drones_small", "", "" },
    { 4, kMajor, "Targeted Construction", "Manually choose garrison locations", 1 << 24,
        "techicons/perk_fort_off_small", "", "" },
    { 8, kMinor, "Trip Wires", "When destroyed, garrisons kill all insurgents in the neighbouring zones", 1 << 28,
        "techicons/military_garrisons_small", "techoverlays/full_exclamationMark_small", "" },
    { 16, kMajor, "Informants", "Insurgent Camps are always revealed", 16, "techicons/perk_insurgentIntel_off_small",
        "", "" },
    { 32, kMinor, "Deficit Funding", "Can go into debt at the expense of reputation", kShared,
        "techicons/perk_budget_small", "", "techoverlays/corner_arrowDown" },
    { 64, kMinor, "Heavy Fortifications", "Government structures are indestructible", kShared,
        "techicons/military_garrisons_small", "techoverlays/full_shield_small", "" },
    { 128, kMinor, "War Censorship", "No additional reputation loss when insurgents retake zones", kShared,
        "techicons/perk_authority_small", "techoverlays/full_shield_small", "" },
    { 256, kMinor, "Accelerated Training", "Speed up training of soldiers", kShared,
        "techicons/perk_limitedLogistics_small", "techoverlays/full_ring_small", "" },
    { 512, kMinor, "Morale Boost", "When winning battles, coalition units gain additional deployment time", kShared,
        "techicons/military_USforcesNat_small", "", "techoverlays/corner_gun" },
    { 1024, kMinor, "Long Range Scanners", "Drones scan multiple zones at once", kShared,
        "techicons/military_surveillanceDronesNat_small", "techoverlays/full_radar_small", "" },
    { 2048, kMajor, "Propaganda Team", "Gain reputation when insurgent camps are destroyed", kShared,
        "techicons/perk_authority_small", "techoverlays/full_exclamationMark_small", "" },
    { 4096, kMajor, "Windfall Tax", "Gain significantly more income from stable zones", kShared,
        "techicons/perk_budget_off_small", "techoverlays/full_ring_off_small", "" },
    { 8192, kMajor, "Advanced Warfare", "Increase soldier combat strength", kShared,
        "techicons/military_militaryDeployment_small", "", "" },
    { 16384, kMajor, "Personal Teleporters", "Soldiers instantly travel across regions", kShared,
        "techicons/perk_limitedLogistics_off_small", "techoverlays/full_fastArrow_off_small", "" },
    { 32768, kMajor, "On The Job Training", "Coalition soldiers leave a national unit when they are withdrawn", kShared,
        "techicons/military_afghanForces_off_small", "techoverlays/full_radar_off_small", "" },
    { 65536, kMajor, "Government Takeover", "Insurgent camps become garrisons when destroyed", kShared,
        "techicons/perk_rebelflag_off_small", "techoverlays/full_explosion_off_small", "" },
    { 131072, kMinor, "Coordinated Fireteams", "Soldiers can support while fighting", kShared,
        "techicons/military_afghanArmsUpgrade_small", "techoverlays/full_supportArrow_small", "" },
    { 262144, kMajor, "Sniper Support",
        "Fleeing insurgents take 1 casualty for every soldier and garrison assisting in the fight", kShared,
        "techicons/perk_singlerebel_off_small", "techoverlays/full_jaggedLine_off_small", "" },
};

// Finds the row and builds a new perk that the caller owns. Title and description are translated
// at this moment, so the perk keeps the language in force when it was made.
std::unique_ptr<Perk> BuildGenericPerk(std::span<const GenericPerkRow> table, int32_t id)
{
    for (const GenericPerkRow& row : table) {
        // Compared as a whole number, not as a mask: 3, which is bits 1 and 2 together, matches no
        // row. A caller with a set must split it and ask once for each bit.
        if (row.id != id) continue;
        // Blackout's description is two localised sentences joined by one space.
        const std::string description = row.description != nullptr ? Locale::Text(row.description)
                                                                   : Locale::Text("Intel is harder to maintain.") + " "
                + Locale::Text("Insurgents launch surprise attacks when soldiers enter no-intel zones.");
        return Perk::CreateGenericPerk(
            row.type, Locale::Text(row.title), description, row.ident, row.icon, row.overlay, row.corner);
    }
    korvun::engine::Log::Error("WorldController.GetScenarioPerk(id): Attempted to create a generic perk, but no "
                               "generic perk of that id exists.");
    // Reached for 0, for combined bits and for bits beyond the table, so callers must be ready for
    // a null perk.
    return nullptr;
}

} // namespace

std::unique_ptr<Perk> WorldLocaleSymbols::GetScenarioPerk(int32_t id)
{
    // Bits above 32768 are unknown here even though the player table has them.
    return BuildGenericPerk(kInsurgentPerks, id);
}

std::unique_ptr<Perk> WorldLocaleSymbols::GetScenarioPlayerPerk(int32_t id)
{
    // Takes bits from the player's own set; an insurgent id up to 32768 would also be found, but
    // as a different perk.
    return BuildGenericPerk(kPlayerPerks, id);
}

} // namespace korvun::game
