/*
 * Runs the genie card, which offers up to three wishes, each pairing a benefit with a drawback.
 * GetUpsides and GetDownsides build lists of entries that carry their text, a quantity, an effect
 * and sometimes a condition; wish shuffles both with the card's seed, pairs the entries that suit
 * the present world and turns each pair into an option. Taking an option applies the benefit first
 * and the drawback second to the same world. The conditions are tested while the card is built,
 * before either effect has run, which is why some pairs also have to be excluded by name.
 */
#include "game/decisions/GameDecisions.h"
#include "game/decisions/GenieWishes.h"

#include "game/tokens/GenericBuildingToken.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"

#include "customscenarios/MetaVariables.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;
using korvun::engine::Rand;
using korvun::engine::RandomExtensions;

namespace {

// The const overload serves the conditions, which may only read, and the other serves the effects.
// Both dereference simulation without a test, so the world needs one before a wish is looked at.
const WorldSimulation& RegionOf(const WorldController& w)
{
    return *w.simulation;
}

WorldSimulation& RegionOf(WorldController& w)
{
    return *w.simulation;
}

bool IsBillionaire(const WorldController& w)
{
    // Compares addresses, so it holds only for the one shared Billionaire instance and not for an
    // equal copy.
    return w.partner == &Partner::Billionaire();
}

} // namespace

bool GameDecisions::OnGenieScenario() const
{
    // launchdata is tested first so that launch() is not called without it.
    return world.launchdata && world.launch().IsScenario(OfficialScenario::Genie);
}

// Turns on up to count perks, picked at random from the idents. The list is taken by value, so
// shuffling it leaves the caller's order alone.
void GameDecisions::GrantWishPerks(std::vector<int32_t> idents, int32_t count, bool logGranted)
{
    RandomExtensions::Shuffle(idents);
    for (int32_t granted = 0; granted < count; ++granted) {
        const Perk* next = nullptr;
        // Each round searches again from the front and skips enabled perks. That relies on
        // ApplyWhileInGame leaving the perk enabled; otherwise the next round would choose the
        // same one.
        for (const int32_t ident : idents) {
            const Perk* perk = nullptr;
            // An ident the perk sheet does not hold is passed over.
            if (Perk::FindByIdent(ident).TryGet(perk) && perk != nullptr && !world.perks().IsEnabled(*perk)) {
                next = perk;
                break;
            }
        }
        // Running out ends the grant early: with three wanted and two still available, two are
        // given and no error is raised.
        if (next == nullptr) return;
        next->ApplyWhileInGame(world);
        if (logGranted) Log::Debug("{0} : {1}", next->ident, next->title);
    }
}

void GameDecisions::SpawnWishBlockades(int32_t count)
{
    // PlaceDefences supplies the sites and the callback puts a blockade on each one it is handed.
    PlaceDefences(count, true, [this](ZoneController& site) {
        GenericBuildingToken::SpawnGenericBuilding(GenericBuildingToken::Type::Blockade, world, site);
    });
}

// Builds the benefits anew on each call. A few effects capture this, so the entries must not
// outlive the decisions object. The order of the entries matters as well, because the card
// shuffles this list with a stored seed.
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
        // An entry without a condition keeps the default one from Upside. It isn't overwritten
        // with an empty function, since wish calls condition without testing it.
        if (condition) u.condition = std::move(condition);
        list.push_back(std::move(u));
    };
    // The quantity serves twice, as the number in the text and as the argument of the effect, so
    // changing it here keeps the two in step.
    add("fortune", "Fortune", "Gain ${quantity}", 500.0f,
        [](WorldController& w, float q) { RegionOf(w).dollar_currency += q; });
    add(
        "coalition_soldiers", "Faithful Allies", "Train {quantity} Coalition Soldiers.", 3.0f,
        [](WorldController& w, float q) {
            w.SpawnTrainee(static_cast<int32_t>(q), Partisan::International, 0, {}, -1, 0);
        },
        [](const WorldController& w) { return RegionOf(w).total_int_soldiers < 5; });
    add(
        "national_soldiers", "Steadfast Followers", "Train {quantity} National Soldiers.", 2.0f,
        [](WorldController& w, float q) { w.SpawnTrainee(static_cast<int32_t>(q), Partisan::National, 0, {}, -1, 0); },
        [](const WorldController& w) { return RegionOf(w).total_nat_soldiers < 4 && !IsBillionaire(w); });
    // The Billionaire partner is never offered national soldiers, whatever the present number.
    add("reputation", "Influence", "Gain {quantity} Reputation.", 100.0f,
        [](WorldController& w, float q) { RegionOf(w).auth_change_other += q; });
    add("tactics", "Power", "Gain {quantity} new Player Tactics.", 3.0f, [this](WorldController&, float q) {
        GrantWishPerks({ 23, 24, 25, 27, 30, 32, 50, 51, 54, 56, 89, 111, 112, 123, 126, 129, 137, 143, 90 },
            static_cast<int32_t>(q), false);
    });
    add("peace", "Destruction",
        "Destroy all Insurgents and Insurgent Camps. No Insurgents or Camps for {quantity} months.", 6.0f,
        [](WorldController& w, float q) {
            for (ZoneController* z : w.zones) {
                ZoneSimulate& s = z->local();
                // Takes off ten more than the zone now holds: 3 insurgents lower the field by 13.
                s.r2rr -= static_cast<float>(s.rebel_rebel) + 10.0f;
                if (s.has_rebel_base && w.tokenSystem != nullptr)
                    w.tokenSystem->DestroySite(*z, IWorldTokens::SiteKind::RebelBase);
            }
            // A month counts as six turns here, so 6 months block camps for 36 turns: a wish
            // granted on turn 40 sets the limit to 76.
            RegionOf(w).prevent_base_until_turn = Simulator::gameturn() + 6 * static_cast<int32_t>(q);
        });
    add(
        "corruption", "Honour", "Disable Corruption.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = RegionOf(w);
            r.corruption_max = 0.0f;
            // The flag also drives the condition below, so this wish isn't offered again, and the
            // drawback that raises corruption is no longer eligible.
            r.disable_corruption = true;
            r.ngo_charity_corruption_mod = 0.0f;
        },
        [](const WorldController& w) { return !RegionOf(w).disable_corruption; });
    add(
        "inflation", "Clever Vizier", "Disable Inflation.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = RegionOf(w);
            r.ngo_charity_inflation_mod = 0.0f;
            r.disable_inflation = true;
            // Going through pointers clears the fields themselves; a list of plain values would
            // only clear copies.
            for (float* field : { &r.inflation_multiplier, &r.civ_temp_inflation, &r.civ_base_inflation,
                     &r.gov_temp_inflation, &r.gov_base_inflation, &r.mil_temp_inflation, &r.mil_base_inflation })
                *field = 0.0f;
        },
        [](const WorldController& w) { return !RegionOf(w).disable_inflation; });
    add("garrisons", "Protection", "Build {quantity} Garrisons.", 6.0f,
        [this](WorldController&, float q) { SpawnGarrisons(static_cast<int32_t>(q)); });
    add(
        "blockades", "Control", "Build {quantity} Blockades.", 12.0f,
        [this](WorldController&, float q) { SpawnWishBlockades(static_cast<int32_t>(q)); },
        [](const WorldController& w) {
            const auto blockade = static_cast<int32_t>(GenericBuildingToken::Type::Blockade);
            // Counts zones that have a blockade, so the wish is open at 9 such zones and closed at
            // 10.
            return std::count_if(w.zones.begin(), w.zones.end(), [blockade](const ZoneController* z) {
                return z->HasGenericBuilding(blockade);
            }) < 10;
        });
    return list;
}

// Builds the drawbacks. Each may name the upsides it must not be paired with, and those names have
// to match the ident of an upside exactly. A missing condition again leaves the default in place.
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
        [](WorldController& w, float) { RegionOf(w).attack_mission_cooldown -= 6; },
        [](const WorldController& w) { return RegionOf(w).attack_mission_cooldown > 0; });
    add("Significantly increase Insurgent Capability.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).rebel_max_strength_local += 50.0f; });
    // The quantity is a divisor here: 2 months means 0.5 added to the monthly loss. It must not be
    // zero. Repeated picks add up, but the drawback is offered only while authority is above 30.
    add(
        "Lose 1 reputation every {quantity} months.", 2.0f,
        [](WorldController& w, float q) { RegionOf(w).auth_loss_each_month += 1.0f / q; },
        [](const WorldController& w) { return RegionOf(w).authority() > 30.0f; });
    add("Insurgents develop {quantity} new tactics.", 2.0f, [this](WorldController&, float q) {
        GrantWishPerks({ 33, 34, 35, 36, 57, 91, 94, 109, 130, 131, 139, 147 }, static_cast<int32_t>(q), true);
    });
    // First of two steps on the budget. It needs a multiplier of at least 1 and halves it; from
    // 1.0 that leaves 0.5, which makes the zero budget drawback eligible and this one not.
    add(
        "{operation_s} Annual Budget is significantly reduced.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).budget_multiplier *= 0.5f; },
        [](const WorldController& w) { return RegionOf(w).budget_multiplier >= 1.0f; });
    add(
        "Significantly increase current and future Inflation.", 0.0f,
        [](WorldController& w, float) {
            WorldSimulation& r = RegionOf(w);
            r.inflation_multiplier *= 2.0f;
            r.civ_temp_inflation += 5.0f;
            r.gov_temp_inflation += 5.0f;
            r.mil_temp_inflation += 5.0f;
        },
        [](const WorldController& w) { return !RegionOf(w).disable_inflation; }, { "inflation" });
    // Once the multiplier is zero this is no longer eligible, and neither is the halving, so the
    // budget is not targeted twice at nothing.
    add(
        "Reduce {operation_s} Annual Budget to $0.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).budget_multiplier = 0.0f; },
        [](const WorldController& w) {
            const float m = RegionOf(w).budget_multiplier;
            return m > 0.0f && m < 1.0f;
        });
    add(
        "Current and future Coalition tour time is significantly reduced.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).coalition_deployment_time /= 3; },
        [](const WorldController& w) { return !IsBillionaire(w); });
    // Scales what is there, so a second pick compounds: 0.33 * 0.33 leaves about 11% of the build
    // points.
    add("Significantly increase Initiative rollout time.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).build_points *= 0.33f; });
    add(
        "Catastrophically increase Corruption Risk.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).corruption_max += 0.75f; },
        [](const WorldController& w) { return !RegionOf(w).disable_corruption; }, { "corruption" });
    add(
        "Game locked to Maximum Speed.", 0.0f,
        [](WorldController& w, float) { RegionOf(w).SetLockToSpeed(Simulator::GameSpeed::Faster); },
        [](const WorldController& w) { return RegionOf(w).lock_to_speed() != Simulator::GameSpeed::Faster; });
    return list;
}

// Answers whichever phase is flagged, testing enabling, global draw and saving before
// presentation. The card belongs to the genie scenario and is never drawn at random.
std::optional<bool> GameDecisions::wish()
{
    if (condition_enable) return OnGenieScenario();
    if (condition_global) return false; // only a collected lamp brings the genie
    if (condition_serialize) {
        // Nothing of the genie is written: the engine's record of the card (zone, turn, seed) is enough.
        const korvun::engine::Context* saving = GetCurrentSerializationContext();
        // Saves with a version above 41 only leave a log message; the answer is the same for all
        // of them.
        if (saving != nullptr && static_cast<int32_t>(saving->version) > 41)
            Log::Debug("This presents an option to custom save...");
        return std::nullopt;
    }
    if (present_decision) {
        DecisionTitle("‘Tell me, Master... what do you wish for?’");
        DecisionDescription("The genie waits in a cloud of magic smoke. What should {operation} wish for?");
        DecisionIcon("scenario_genie");
        // The card's own seed: a restored card offers what the same world would have been offered.
        Rand rand(contextEngagedDecision != nullptr ? contextEngagedDecision->persistentSeed : 0);
        // Both lists are built in a fixed order before the seeded shuffles, so the same seed and
        // the same entries give the same arrangement. Adding, removing or moving an entry changes
        // what a stored seed yields.
        std::vector<Upside> upsides = GetUpsides();
        std::vector<Downside> downsides = GetDownsides();
        // The two shuffles draw from one generator in turn, so swapping them would alter both
        // orders.
        RandomExtensions::Shuffle(upsides, rand);
        RandomExtensions::Shuffle(downsides, rand);
        // Held by a shared pointer because the option actions run after this function has
        // returned. Each action keeps a reference to the whole list and picks its wish by index.
        auto availableWishes = std::make_shared<std::vector<Wish>>();
        // Goes through the shuffled benefits until three are paired. One whose condition fails, or
        // for which no drawback fits, is passed over, so the card can end up with fewer than three
        // options.
        for (Upside& up : upsides) {
            if (availableWishes->size() >= 3) break;
            if (up.disabled || !up.condition(world)) continue;
            const auto fits = std::find_if(downsides.begin(), downsides.end(), [&](const Downside& down) {
                return std::find(down.incompatibilities.begin(), down.incompatibilities.end(), up.ident)
                    == down.incompatibilities.end()
                    && !down.disabled && down.condition(world);
            });
            if (fits == downsides.end()) continue;
            // The pair is copied before the rotation, which moves the drawback to the end of the
            // list. If B fits in A, B, C, the order becomes A, C, B: B is tried last next time but
            // can still be used again if nothing else fits.
            availableWishes->push_back(Wish { up, *fits });
            // The next upside prefers another downside.
            std::rotate(fits, fits + 1, downsides.end());
        }
        for (size_t i = 0; i < availableWishes->size(); ++i) {
            AddOption("wish" + std::to_string(i), [this, availableWishes, i](bool outcome) {
                const Wish& granted = (*availableWishes)[i];
                OptionTitle(granted.upside.name);
                // One symbol serves both sentences, so it is set anew before each. Without the
                // second call the drawback would be described with the benefit's number.
                Locale::AddSymbol("{quantity}", Locale::Number(granted.upside.quantity, 0, false));
                Flavour(granted.upside.description);
                Locale::AddSymbol("{quantity}", Locale::Number(granted.downside.quantity, 0, false));
                Flavour(granted.downside.description);
                // The describing run ends here, with both sentences written and the world
                // untouched.
                if (!outcome) return;
                ResultNeutral(DecisionOutcomeTitle("Wish Granted"),
                    DecisionOutcomeDescription("‘Your wish is my command, Master. So it shall be.’"));
                // The order counts when a pair touches the same field, since the drawback then
                // works on what the benefit has left.
                granted.upside.effect(world, granted.upside.quantity);
                granted.downside.effect(world, granted.downside.quantity);
            });
        }
    }
    return std::nullopt;
}

} // namespace korvun::game
