/*
 * Defines the boons and penalties a genie's wish is made of. Each entry holds its text, a
 * quantity, an effect that changes the world and, where needed, a condition that decides whether
 * it may be offered. The lists only describe: nothing changes until the decision code calls an
 * effect with the entry's quantity. Conditions are tested when the card is presented and effects
 * run when an option is chosen, so a boon and penalty that would undo each other must be kept
 * apart by incompatibilities.
 */
#include "game/decisions/GenieWishes.h"

#include "game/decisions/DefencePlacement.h"

#include "game/tokens/GenericBuildingToken.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomExtensions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::RandomExtensions;

namespace {

// The const overload serves the conditions and the other one the effects, so a condition cannot
// alter the region by accident. Both dereference simulation directly, so it must be set before an
// entry is used.
const WorldSimulation& WishedRegion(const WorldController& w)
{
    return *w.simulation;
}

WorldSimulation& WishedRegion(WorldController& w)
{
    return *w.simulation;
}

bool GrantedUnderBillionaire(const WorldController& w)
{
    return w.partner == &Partner::Billionaire();
}

/// Grants up to `count` perks not yet in play, the first found of the shuffled idents each time; logs each one
/// when `logGranted`.
void GrantWishPerks(WorldController& world, std::vector<int32_t> idents, int32_t count, bool logGranted)
{
    // The list was passed by value, so shuffling it leaves the caller's untouched. This shuffle is
    // not given the card's seed.
    RandomExtensions::Shuffle(idents);
    // Each round searches from the start again. It moves on to a new perk only because the one
    // just applied now counts as enabled.
    for (int32_t granted = 0; granted < count; ++granted) {
        const Perk* next = nullptr;
        for (const int32_t ident : idents) {
            const Perk* perk = nullptr;
            // An ident the perk sheet does not hold is passed over.
            if (Perk::FindByIdent(ident).TryGet(perk) && perk != nullptr && !world.perks().IsEnabled(*perk)) {
                next = perk;
                break;
            }
        }
        // Running out is not an error: with three asked for and two left, two are granted.
        if (next == nullptr) return;
        next->ApplyWhileInGame(world);
        if (logGranted) Log::Debug("{0} : {1}", next->ident, next->title);
    }
}

} // namespace

// Builds a fresh list on each call, so the caller may shuffle it or move entries freely. The
// idents are what the penalties' incompatibilities refer to.
std::vector<GameDecisions::Upside> GameDecisions::GetUpsides()
{
    std::vector<Upside> list;
    const auto add = [&list](const char* ident, const char* name, const char* description, float quantity,
                         std::function<void(WorldController&, float)> effect,
                         std::function<bool(const WorldController&)> condition = nullptr) {
        Upside u;
        u.ident = ident;
        u.name = name;
        u.description = description;
        u.quantity = quantity;
        u.effect = std::move(effect);
        // An entry given no condition keeps the one a new Upside starts with. It must be callable,
        // since wish() calls it without a test.
        if (condition) u.condition = std::move(condition);
        list.push_back(std::move(u));
    };
    add("fortune", "Fortune", "Gain ${quantity}", 500.0f,
        [](WorldController& w, float q) { WishedRegion(w).dollar_currency += q; });
    add(
        "coalition_soldiers", "Faithful Allies", "Train {quantity} Coalition Soldiers.", 3.0f,
        [](WorldController& w, float q) {
            w.SpawnTrainee(static_cast<int32_t>(q), Partisan::International, 0, {}, -1, 0);
        },
        [](const WorldController& w) { return WishedRegion(w).total_int_soldiers < 5; });
    add(
        "national_soldiers", "Steadfast Followers", "Train {quantity} National Soldiers.", 2.0f,
        [](WorldController& w, float q) { w.SpawnTrainee(static_cast<int32_t>(q), Partisan::National, 0, {}, -1, 0); },
        [](const WorldController& w) { return WishedRegion(w).total_nat_soldiers < 4 && !GrantedUnderBillionaire(w); });
    add("reputation", "Influence", "Gain {quantity} Reputation.", 100.0f,
        [](WorldController& w, float q) { WishedRegion(w).auth_change_other += q; });
    add("tactics", "Power", "Gain {quantity} new Player Tactics.", 3.0f, [](WorldController& w, float q) {
        GrantWishPerks(w, { 23, 24, 25, 27, 30, 32, 50, 51, 54, 56, 89, 111, 112, 123, 126, 129, 137, 143, 90 },
            static_cast<int32_t>(q), false);
    });
    add("peace", "Destruction",
        "Destroy all Insurgents and Insurgent Camps. No Insurgents or Camps for {quantity} months.", 6.0f,
        [](WorldController& w, float q) {
            for (ZoneController* z : w.zones) {
                ZoneSimulate& s = z->local();
                // Takes off the zone's present count and 10 more, so a zone with 4 lowers r2rr by
                // 14 and an empty one still lowers it by 10.
                s.r2rr -= static_cast<float>(s.rebel_rebel) + 10.0f;
                // Camps are removed through the token system; without one they stay, while the
                // rest of the effect still applies.
                if (s.has_rebel_base && w.tokenSystem != nullptr)
                    w.tokenSystem->DestroySite(*z, IWorldTokens::SiteKind::RebelBase);
            }
            // The quantity is in months and the limit in turns, at six turns a month: 6 months
            // from turn 100 gives turn 136. It replaces any earlier limit.
            WishedRegion(w).prevent_base_until_turn = Simulator::gameturn() + 6 * static_cast<int32_t>(q);
        });
    add(
        "corruption", "Honour", "Disable Corruption.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = WishedRegion(w);
            r.corruption_max = 0.0f;
            // The flag also withdraws this boon and the corruption penalty from later cards, as
            // both conditions read it.
            r.disable_corruption = true;
            r.ngo_charity_corruption_mod = 0.0f;
        },
        [](const WorldController& w) { return !WishedRegion(w).disable_corruption; });
    add(
        "inflation", "Clever Vizier", "Disable Inflation.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = WishedRegion(w);
            r.ngo_charity_inflation_mod = 0.0f;
            r.disable_inflation = true;
            // Clears the multiplier along with the temporary and base rates of all three groups,
            // so no inflation already built up is left behind.
            for (float* field : { &r.inflation_multiplier, &r.civ_temp_inflation, &r.civ_base_inflation,
                     &r.gov_temp_inflation, &r.gov_base_inflation, &r.mil_temp_inflation, &r.mil_base_inflation })
                *field = 0.0f;
        },
        [](const WorldController& w) { return !WishedRegion(w).disable_inflation; });
    add("garrisons", "Protection", "Build {quantity} Garrisons.", 6.0f,
        [](WorldController& w, float q) { DefencePlacement(w).SpawnGarrisons(static_cast<int32_t>(q)); });
    add(
        "blockades", "Control", "Build {quantity} Blockades.", 12.0f,
        [](WorldController& w, float q) { DefencePlacement(w).SpawnBlockades(static_cast<int32_t>(q)); },
        [](const WorldController& w) {
            constexpr auto blockade = static_cast<int32_t>(GenericBuildingToken::Type::Blockade);
            // Counts zones that have a blockade, not blockades: nine such zones still allow the
            // offer, ten do not.
            return std::count_if(w.zones.begin(), w.zones.end(), [](const ZoneController* z) {
                return z->HasGenericBuilding(blockade);
            }) < 10;
        });
    return list;
}

// Penalties carry no ident or name, because an option takes its title from the boon. Those that
// would cancel a boon name its ident as incompatible.
std::vector<GameDecisions::Downside> GameDecisions::GetDownsides()
{
    std::vector<Downside> list;
    const auto add
        = [&list](const char* description, float quantity, std::function<void(WorldController&, float)> effect,
              std::function<bool(const WorldController&)> condition = nullptr,
              std::vector<std::string> incompatibilities = {}) {
              Downside d;
              d.description = description;
              d.quantity = quantity;
              d.effect = std::move(effect);
              if (condition) d.condition = std::move(condition);
              d.incompatibilities = std::move(incompatibilities);
              list.push_back(std::move(d));
          };
    add(
        "Insurgents attack significantly more frequently.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).attack_mission_cooldown -= 6; },
        [](const WorldController& w) { return WishedRegion(w).attack_mission_cooldown > 0; });
    add("Significantly increase Insurgent Capability.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).rebel_max_strength_local += 50.0f; });
    add(
        "Lose 1 reputation every {quantity} months.", 2.0f,
        [](WorldController& w, float q) { WishedRegion(w).auth_loss_each_month += 1.0f / q; },
        [](const WorldController& w) { return WishedRegion(w).authority() > 30.0f; });
    add("Insurgents develop {quantity} new tactics.", 2.0f, [](WorldController& w, float q) {
        GrantWishPerks(w, { 33, 34, 35, 36, 57, 91, 94, 109, 130, 131, 139, 147 }, static_cast<int32_t>(q), true);
    });
    add(
        "{operation_s} Annual Budget is significantly reduced.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).budget_multiplier *= 0.5f; },
        [](const WorldController& w) { return WishedRegion(w).budget_multiplier >= 1.0f; });
    add(
        "Significantly increase current and future Inflation.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = WishedRegion(w);
            // The condition alone cannot keep this apart from the boon that disables inflation,
            // because it is tested before either effect runs. Paired with it, the 5.0 added below
            // would bring inflation straight back.
            r.inflation_multiplier *= 2.0f;
            r.civ_temp_inflation += 5.0f;
            r.gov_temp_inflation += 5.0f;
            r.mil_temp_inflation += 5.0f;
        },
        [](const WorldController& w) { return !WishedRegion(w).disable_inflation; }, { "inflation" });
    add(
        "Reduce {operation_s} Annual Budget to $0.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).budget_multiplier = 0.0f; },
        [](const WorldController& w) {
            const float m = WishedRegion(w).budget_multiplier;
            return m > 0.0f && m < 1.0f;
        });
    add(
        "Current and future Coalition tour time is significantly reduced.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).coalition_deployment_time /= 3; },
        [](const WorldController& w) { return !GrantedUnderBillionaire(w); });
    add("Significantly increase Initiative rollout time.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).build_points *= 0.33f; });
    add(
        "Catastrophically increase Corruption Risk.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).corruption_max += 0.75f; },
        [](const WorldController& w) { return !WishedRegion(w).disable_corruption; }, { "corruption" });
    add(
        "Game locked to Maximum Speed.", 0.0f,
        [](WorldController& w, float) { WishedRegion(w).SetLockToSpeed(Simulator::GameSpeed::Faster); },
        [](const WorldController& w) { return WishedRegion(w).lock_to_speed() != Simulator::GameSpeed::Faster; });
    return list;
}

} // namespace korvun::game
