#pragma once

#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

/// The terms the single-player and co-operative peace talks share: prices, weights and chances.
namespace korvun::game {

namespace peace_terms {

/// Money the governor Billionaire pays for an answer, by difficulty.
constexpr std::array<int32_t, 4> kCompromisePrice { 1, 2, 5, 6 };
constexpr std::array<int32_t, 4> kHardLinePrice { 2, 5, 10, 12 };

/// Concession weights of the answers; the compromise average sets what the final deal costs.
constexpr float kConcessionWeight = 0.001f;
constexpr float kHardLineWeight = 1.24f;
constexpr float kDemandWeight = 1.6f;
constexpr float kRejectWeight = 2.2f;

inline int32_t Price(const std::array<int32_t, 4>& table, int32_t difficulty)
{
    return table[static_cast<size_t>(std::clamp(difficulty, 0, 3))];
}

/// At least `least`, and `least` when the amount is not finite.
inline int32_t ReputationCost(float share, float authority, int32_t least)
{
    const float cost = std::ceil(share * authority);
    if (!std::isfinite(cost)) return least;
    return std::max(least, static_cast<int32_t>(cost));
}

inline void CountAnswer(WorldSimulation& region, float weight)
{
    region.deal_compromise_total += weight;
    region.deal_compromise_count += 1.0f;
}

/// The chance the Insurgents refuse to talk.
inline float RefusalChance(const WorldSimulation& region)
{
    const float r = 1.0f - region.new_negotiation_speed;
    return region.taliban_open_to_peace ? r * 0.5f : r;
}

/// The drawn part of a card's support-fall chance: none the first times round.
inline float BaseSupportFallChance(const WorldSimulation& region)
{
    return std::max(0.0f, korvun::engine::Rand::Float(0.05f, 0.25f) - region.gov_supporter_perc);
}

/// The co-operative partner's region as of its last quarter update; all zero until the first has arrived, and
/// outside a co-operative match.
struct PartnerView {
    PartnerView() = default;
    explicit PartnerView(const WorldSimulation& region)
    {
        const OpponentWorldInfo* partner = region.opponentWorld;
        if (!partner) return;
        gov_supporter_perc = partner->coop_opponent_gov_supporter_perc;
        total_rebels = partner->coop_opponent_total_rebels;
        rebelZones = partner->coopOpponentRebelZones;
        contestingZones = partner->coopOpponentRebelContestingZones;
        totalZones = partner->coopOpponentTotalZones;
    }
    float gov_supporter_perc = 0.0f;
    int32_t total_rebels = 0;
    int32_t rebelZones = 0;
    int32_t contestingZones = 0;
    int32_t totalZones = 0;
};

inline bool IsBillionaire(const WorldController& world)
{
    return world.partner == &Partner::Billionaire();
}

} // namespace peace_terms

} // namespace korvun::game
