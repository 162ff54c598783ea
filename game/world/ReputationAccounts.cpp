/*
 * Turns the region's running totals into per-step changes for eight accounts. Update reads the
 * totals through Sources, subtracts what each account held at the previous step and writes the
 * difference into a ring of six slots, which RecentChange adds up. Titles, loss flags and sources
 * are matched by index alone, so the two tables must keep the same order.
 */
#include "game/world/ReputationAccounts.h"

#include "game/world/WorldSimulation.h"

#include <algorithm>
#include <numeric>

namespace korvun::game {

float ReputationAccounts::Account::RecentChange() const
{
    // Slots not yet written hold zero, so the whole ring can be summed from the start.
    return std::accumulate(changes.begin(), changes.end(), 0.0f);
}

ReputationAccounts::ReputationAccounts()
{
    const std::array<std::pair<const char*, bool>, kAccounts> titles { {
        { "Insurgent Activity:", true },
        { "Coalition Soldier Deployment:", true },
        { "Corruption:", true },
        { "Lack of Stability:", true },
        { "Government Actions:", true },
        { "Government Actions:", false },
        { "Zones Stability:", false },
        { "Opium Trade:", true },
    } };
    for (size_t i = 0; i < kAccounts; ++i) {
        m_accounts[i].title = titles[i].first;
        m_accounts[i].isLoss = titles[i].second;
    }
}

std::array<float, ReputationAccounts::kAccounts> ReputationAccounts::Sources(const WorldSimulation& region)
{
    return { region.rebel_activity_authority, region.total_maintenance, region.total_corruption_authority,
        region.no_progress_auth, region.total_other_negative, std::max(region.total_other, 0.0f),
        std::max(region.total_afghan, 0.0f), region.total_opium_negative };
}

void ReputationAccounts::Update(const WorldSimulation& region)
{
    const std::array<float, kAccounts> sources = Sources(region);
    for (size_t i = 0; i < kAccounts; ++i) {
        Account& account = m_accounts[i];
        // lastValue starts at zero, so the first change is the whole total: totals 2, 5 and 4
        // store 2, 3 and -1.
        account.changes[account.next] = sources[i] - account.lastValue;
        account.next = (account.next + 1) % kRecentSteps;
        account.count = std::min(account.count + 1, kRecentSteps);
        account.lastValue = sources[i];
    }
}

} // namespace korvun::game
