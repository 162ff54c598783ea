// Rules of official scenarios carried by events: the rising reputation damage of the immortal fortress, the
// insurgency that evolves new tactics in the long war, the convoys of the red route, the ramping insurgency of
// the embassy evacuation and the two insurgent waves of the insurgent tide. Each exists only in its scenario.

#include "game/events/GameEvents.h"

#include "game/initiatives/TechCard.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/PathSearch.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "game/app/perks/Perk.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace korvun {

using engine::Locale;
using game::Simulator;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;

namespace {

/// The region's difficulty as an index of the four-entry tables, Casual to MegaBrutal.
size_t DifficultyIndex(const game::WorldSimulation& region)
{
    // The result is used unchecked as an index into tables of four, so the difficulty must stay
    // within 0 to 3; a negative value would turn into a huge index. A new difficulty level needs a
    // new entry in each of those tables.
    return static_cast<size_t>(game::RulesDifficulty(region));
}

/// The scenario initiatives every evolution of the long war unlocks.
constexpr std::array<const char*, 6> kEvolutionInitiatives { "e1a87200-8d0b-449c-8f93-21aa5add6bdf",
    "da85a107-ac6e-4b77-8a73-b8ba9c77c29b", "da804c07-35d3-4655-a9a5-3dd44f87524e",
    "1c241006-e0f8-4536-b342-f2435cafd855", "41c9aaf2-2252-4696-92dc-17d312bbcdd5",
    "e710776e-f2d9-4b81-963d-7d7c03c0f6c0" };

} // namespace

// Works silently: the outcome adds a small step to the region's modifier and shows no message. The
// condition and the outcome both derive their numbers from the difficulty, so their formulas must
// be changed together.
std::optional<bool> GameEvents::immortal_fortress_rebel_auth_rampup()
{
    if (condition_enable) return InScenario(OfficialScenario::ImmortalFortress);
    if (condition_global) {
        const int32_t d = game::RulesDifficulty(global()), turn = Simulator::gameturn();
        // Harder levels start and stop earlier. With d = 0 the window covers turns 100 to 649,
        // with d = 3 turns 25 to 439.
        return turn >= 100 - 25 * d && turn < 650 - 70 * d;
    }
    if (outcome) {
        const int32_t d = game::RulesDifficulty(global());
        const float ramp = d == game::Difficulty::Casual ? 0.125f : 0.25f;
        // The divisor is the length of the window above: (650 - 70d) - (100 - 25d) = 550 - 45d.
        // One step on each turn of the window therefore adds up to the whole ramp, for example 415
        // steps of 0.25 / 415 with d = 3.
        global().rebel_auth_mod += ramp / static_cast<float>(550 - 45 * d);
    }
    return std::nullopt;
}

// Turns one bit number of scenario_perk_list into its effect. Most effects add to or scale the
// current value, so applying a bit twice would count double; long_war_rebel_evolution prevents
// that by drawing only unused bits. Any other number changes nothing.
void GameEvents::ApplyInsurgentEvolution(int32_t bit)
{
    game::WorldSimulation& region = global();
    switch (bit) {
    case 0:
        // Keeps a fifth, rounded down to a whole number: 7 becomes 1.4 and then 1.
        region.invasion_shock = static_cast<int32_t>(std::floor(static_cast<float>(region.invasion_shock) * 0.2f));
        break;
    case 1:
        region.rebel_strength_mod += 1.0f;
        break;
    case 2:
        // The cast gives null when there is no such object or it is of another type, and the
        // cooldowns then stay as they are.
        if (auto* abilities = dynamic_cast<game::AbilitySystem*>(world.TakenOver("AbilitySystem")))
            for (const AbilityType type : { AbilityType::Drone_Passive, AbilityType::Airstrike_Passive })
                if (game::Ability* ability = abilities->Find(type))
                    ability->ModifyCooldown(ability->aa_cooldown_modifier * 2.0f);
        break;
    case 3: {
        const int32_t k = 12 * std::min(Simulator::gameturn() / 600, 1);
        region.gov_perception_max -= static_cast<float>(k);
        region.hostile_perception_max += static_cast<float>(k) / 2.0f;
        break;
    }
    case 4:
        region.attack_mission_cooldown -= 3;
        break;
    case 5:
        region.rebel_zone_support_amount += 0.15f;
        break;
    case 6:
        region.rebel_bonus_on_cap = true;
        break;
    case 7:
        region.enter_no_intel_rebel_spawn += 1;
        region.intel_decay_mod += 1.0f;
        region.lose_intel_rebel_adjacent = true;
        region.intel_change_mod -= 0.3f;
        break;
    case 8:
        region.penalise_soldier_retreat = true;
        break;
    case 9:
        region.rebel_lethal = true;
        break;
    case 10:
        region.rebel_hidden = true;
        break;
    case 11:
        region.max_flee_destinations += 1;
        break;
    case 12:
        region.rebels_flee_across_water = true;
        break;
    case 13:
        region.rebels_can_attack_across_water = true;
        break;
    case 14:
        region.stabilise_rebel_spawn_num += 1;
        break;
    case 15:
        region.int_withdraw_cost_mod *= 1.5f;
        break;
    default:
        break;
    }
}

std::optional<bool> GameEvents::long_war_rebel_evolution()
{
    if (condition_enable) return InScenario(OfficialScenario::TheArtOfWar);
    if (condition_global) {
        const int32_t n = Utils::CountSetBits(global().scenario_perk_list);
        // Drawn anew at every check, so the exact turn of an evolution varies and cannot be
        // computed in advance.
        const int32_t k = engine::Rand1::Int(0, 20);
        const float s = n == 0 ? -50.0f : 50.0f;
        // The number of evolutions so far sets the next date, and after six there are no more.
        // With none yet, the offset of -50 puts the limit below zero, so the first is due at once.
        // With k = 10, the second needs 100 + 1 + 10 + 50 = 161 turns to have passed, and the
        // third about 264 + 61 = 325.
        return n < 6
            && 100.0f * std::pow(static_cast<float>(n), 1.4f) + 1.0f + static_cast<float>(k) + s
            < static_cast<float>(Simulator::gameturn());
    }
    if (outcome) {
        // Bit 0 can only be drawn up to turn 19; later draws start at bit 1.
        const int32_t lo = Simulator::gameturn() > 19 ? 1 : 0;
        int32_t bit = engine::Rand1::Int(lo, 15);
        // Draws again until an unused bit comes up. This ends because the condition allows at most
        // five bits to be set beforehand, which leaves free ones among the sixteen.
        while ((global().scenario_perk_list & (1 << bit)) != 0)
            bit = engine::Rand1::Int(lo, 15);
        // Adding equals setting the bit only because the loop has made sure it is clear: a list of
        // 5 with bit 3 becomes 13. The count of set bits is what the condition reads next time.
        global().scenario_perk_list += 1 << bit;
        ApplyInsurgentEvolution(bit);
        // Takes the mask, not the bit number. Without a perk the dialog still appears, just with
        // no tactic named.
        const std::unique_ptr<game::Perk> perk = game::WorldController::GetScenarioPerk(1 << bit);
        const std::string tactic = perk != nullptr ? perk->title + " - " + perk->description : std::string();
        ShowDialog(Locale::Text("Insurgency Evolved"),
            Locale::Text("Insurgents have developed a new tactic: ") + tactic + "\n\n"
                + Locale::Text("Initiatives unlocked."),
            "scenario_rebeltank", nullptr, true);
        // Repeated at each evolution; from the second on, the padlocks are already off unless
        // something has closed them again.
        if (const ui::TechCard* card = Techs())
            for (const char* ident : kEvolutionInitiatives)
                card->Find(ident, [](game::Tech& tech) { tech.padlock = false; });
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::red_route_send_1()
{
    if (condition_enable) return InScenario(OfficialScenario::RedRoute);
    if (condition_global) return Simulator::gameturn() > 20;
    if (outcome) {
        game::ZoneController* from = world.FindZone("Victor");
        game::ZoneController* to = world.FindZone("Alpha");
        // Checked before anything is spawned, so a map without these zones gets a warning and no
        // stray convoy.
        if (from == nullptr || to == nullptr || world.tokens == nullptr) {
            engine::Log::Warning(
                "The red route needs the zones Victor and Alpha and the map's tokens; no convoy sent.");
            return std::nullopt;
        }
        // The cast covers both failures, no token made and a token that is not a convoy, with the
        // one null check below.
        auto* convoy = dynamic_cast<game::Convoy*>(world.tokens->SpawnToken(*from, game::Convoy::kTemplatePath));
        if (convoy == nullptr) {
            engine::Log::Warning("The red route's convoy could not be made.");
            return std::nullopt;
        }
        const game::PathRoute<game::ZoneController> route
            = world.Path(*from, *to, game::Convoy::CostFunction, false, true);
        if (route.foundDestination()) {
            // Holds plain pointers to the zones in the order of the route; the vector does not own
            // them.
            std::vector<game::ZoneController*> zones;
            for (const auto& step : route.waypoints)
                zones.push_back(step.hex);
            convoy->SetDestinationPath(*to, zones, false);
        }
    }
    return std::nullopt;
}

std::optional<bool> GameEvents::embassy_ramping_insurgency()
{
    if (condition_enable) return InScenario(OfficialScenario::EmbassyEvacuation);
    if (condition_global) {
        // Turns between steps by difficulty: on turn 12 the condition holds for all but the
        // easiest level, on turn 16 for every level.
        static constexpr std::array<int32_t, 4> kInterval { 8, 4, 2, 2 };
        return global().insurgency_started && Simulator::gameturn() % kInterval[DifficultyIndex(global())] == 0;
    }
    if (outcome) global().rebel_max_strength_local += 0.12f;
    return std::nullopt;
}

// The interval must not be zero, as it is the divisor. The two waves use 43 and 46, which share no
// factor, so they first fall on the same turn at 1978.
bool GameEvents::InsurgentTideDue(int32_t every) const
{
    return !global().peace_complete && global().insurgency_started && Simulator::gameturn() % every == 0;
}

// A stable region gets one more insurgent, a crowded one fewer: one less for every full four above
// 20. Base 6 with stability 0.6 and 30 insurgents gives 6 + 1 - 2 = 5. With 60 it would be -3,
// which the lower limit raises to 1, so a wave is never empty.
int32_t GameEvents::InsurgentTideWave(int32_t base) const
{
    const int32_t calm = global().stability() > 0.55f ? 1 : 0;
    const int32_t crowded = std::max((global().total_rebels() - 20) / 4, 0);
    return std::max(base + calm - crowded, 1);
}

std::optional<bool> GameEvents::insurgent_tide_spawn_rebels_1()
{
    if (condition_enable) return InScenario(OfficialScenario::InsurgentTide);
    if (condition_global) return InsurgentTideDue(43);
    if (outcome) {
        static constexpr std::array<int32_t, 4> kBase { 6, 6, 8, 8 };
        // Added to the pending number, not assigned, so insurgents already waiting to spawn are
        // kept.
        global().auto_spawn_rebels += InsurgentTideWave(kBase[DifficultyIndex(global())]);
    }
    return std::nullopt;
}

// The smaller of the two waves, with a base two lower at every difficulty. When both fall due
// together, each adds its own number.
std::optional<bool> GameEvents::insurgent_tide_spawn_rebels_2()
{
    if (condition_enable) return InScenario(OfficialScenario::InsurgentTide);
    if (condition_global) return InsurgentTideDue(46);
    if (outcome) {
        static constexpr std::array<int32_t, 4> kBase { 4, 4, 6, 6 };
        global().auto_spawn_rebels += InsurgentTideWave(kBase[DifficultyIndex(global())]);
    }
    return std::nullopt;
}

} // namespace korvun
