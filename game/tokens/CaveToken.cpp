/*
 * Runs a cave where insurgents hide and the contest over clearing it. ClearingTurn adds to
 * clearing_points, while OnSimulate lowers them when no soldiers are present, works out how many
 * are needed and empties the cave once they suffice. The number of hidden insurgents belongs to
 * the zone's simulation, not to the token, and is changed through its dot system. The look and the
 * top bar status are derived from these values.
 */
#include "game/tokens/CaveToken.h"

#include "game/tokens/MapTokenRules.h"
#include "game/world/WorldSimulation.h"

#include "game/insurgents/DotSystem.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <type_traits>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using namespace map_token_rules;

void CaveToken::OnCreated()
{
    Token::OnCreated();
    look.statusShown = false;
}

void CaveToken::OnSpawn(WorldSimulation&, WorldController&, ZoneController& zone)
{
    Log::Info("Cave spawned in {0}", zone.ToString());
    look.fill = 0.0f;
    lockMovement = true;
    // A new cave is hidden until found; one read back from a saved game keeps whether it was found.
    if (!hasStarted) SetDiscovered(false);
}

namespace {
CaveToken* FirstCaveIn(const ZoneController& zone, bool discoveredOnly)
{
    // CaveToken is final, so its exact type answers what a cast would, at a fraction of the cost.
    static_assert(std::is_final_v<CaveToken>);
    return FirstOfKind<CaveToken>(
        zone.tokens, [discoveredOnly](const CaveToken& cave) { return !discoveredOnly || cave.discovered(); });
}
} // namespace

// Hidden caves are found as well, so callers that show something to the player need DiscoveredIn.
CaveToken* CaveToken::In(const ZoneController& zone)
{
    return FirstCaveIn(zone, false);
}

CaveToken* CaveToken::DiscoveredIn(const ZoneController& zone)
{
    return FirstCaveIn(zone, true);
}

// The cave must stand in a zone when this is called, as the zone is used without a test.
void CaveToken::ClearingTurn(bool caveTactics, bool specialistMatches)
{
    look.statusShown = true;
    look.status = "pulse";
    clearing_points += caveTactics ? 0.9f : 0.3f;
    // Doubles the whole running total, not just this turn's gain: 10 points become 10.3 and then
    // 20.6 without cave tactics.
    if (specialistMatches) clearing_points *= 2.0f;
    ZoneSimulate& s = zone()->local();
    // The chance grows with progress and with the number hiding: 20 points and 6 insurgents give
    // 20 * 0.001 * 5 = 0.1. With a single insurgent left the factor is zero.
    if (korvun::engine::Rand::Default().Chance(clearing_points * 0.001f * static_cast<float>(s.rebel_rebel_hiding - 1)))
        s.Dots().KillHiddenRebels(s.DotIndex(), 1);
}

bool CaveToken::isOccupied() const
{
    const ZoneController* at = zone();
    if (at == nullptr || !at->simulation) {
        Log::Error("CaveToken is not in a zone. Cannot determine if it is occupied.");
        return false;
    }
    return at->simulation->rebel_rebel_hiding > 0;
}

float CaveToken::ClearingLook() const
{
    if (clearing_points_needed <= 0.0f) return 1.0f;
    // The look falls from 1 towards 0.15 as clearing advances; 17 points of 34 give 0.5. The clamp
    // matters because the decay in OnSimulate can take the points slightly below zero.
    return 1.0f - std::min(0.85f, std::clamp(clearing_points, 0.0f, clearing_points_needed) / clearing_points_needed);
}

std::optional<std::pair<std::string, std::string>> CaveToken::GetTopBarStatus()
{
    if (!discovered()) return std::nullopt;
    if (isOccupied()) {
        // isOccupied has just confirmed that the zone and its simulation exist.
        const int32_t hiding = zone()->simulation->rebel_rebel_hiding;
        return std::make_pair(std::string("cave_red"), Locale::Text("Insurgent occupied cave", hiding));
    }
    return std::make_pair(std::string("cave"), Locale::Text("Empty cave complex"));
}

void CaveToken::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    Token::Serialize(context, phase);
    // The points needed are not saved, since OnSimulate computes them afresh each turn.
    context.Serialize(clearing_points);
}

void CaveToken::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    ZoneSimulate& s = zone.local();
    // Read once for the whole turn, so the steps below keep using this count even after insurgents
    // have come out or been killed.
    const int32_t h = s.rebel_rebel_hiding;
    if (!discovered() && s.full_intel && h > 0) {
        Log::Info("Cave is discovered in {0}", zone.ToString());
        SetDiscovered(true);
    }
    if (s.num_soldiers() == 0) {
        if (clearing_points > 0.0f) clearing_points -= 1.0f;
        // Insurgents come out only when local preparedness is used up as well. Earlier clearing
        // holds them back: 3 hiding and 5 points give 0.39 - 0.10 = 0.29.
        if (s.local_soldier_preparedness <= 0.0f && h > 0
            && korvun::engine::Rand::Default().Chance(static_cast<float>(h) * 0.13f - clearing_points * 0.02f))
            s.Dots().Unhide(s.DotIndex(), h, DotSystem::rebel_pop);
        look.statusShown = false;
    }
    const auto hiding = static_cast<float>(h);
    // The need grows with the square of the number hiding: support 0.5, 4 insurgents and a cave
    // limit of 0 give 1.5 * 16 + 10 = 34.
    clearing_points_needed
        = (s.hostile_support_perc + 1.0f) * hiding * hiding + 10.0f + static_cast<float>(global.cave_limit);
    if (clearing_points >= clearing_points_needed) {
        Trigger(world_controller, "cave_cleared", zone);
        s.Dots().KillHiddenRebels(s.DotIndex(), h);
        PlaySound(world_controller, "audio/Cave_kill_rebels_2", 1.0f, zone);
        clearing_points = 0.0f;
        look.statusShown = false;
    }
    const std::string state = h < 1 ? "TokenFade" : "TokenFadeIn";
    look.fill = h < 1 ? 0.0f : ClearingLook();
    if (discovered() && look.animationState != state) look.animationState = state;
}

} // namespace korvun::game
