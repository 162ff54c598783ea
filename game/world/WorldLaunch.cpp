/*
 * Searches the launch description's staff and cheats one by one for an exact, case-sensitive
 * match, and builds the seeded generators.
 */
#include "game/world/WorldLaunch.h"

#include <algorithm>

namespace korvun::game {

bool WorldLaunch::HasStaff(const std::string& ident) const
{
    return std::any_of(staff.begin(), staff.end(), [&ident](const StaffChoice& s) { return s.ident == ident; });
}

bool WorldLaunch::HasCheat(const std::string& name) const
{
    return std::find(cheats.begin(), cheats.end(), name) != cheats.end();
}

std::unique_ptr<korvun::engine::Rand> WorldLaunch::GetRand(int32_t seedOffset) const
{
    // Tested before the challenge, so a versus match that is also a challenge uses mapSeed.
    if (isMultiplayer && isVersus) return std::make_unique<korvun::engine::Rand>(mapSeed + seedOffset);
    if (isChallenge) return std::make_unique<korvun::engine::Rand>(challengeSeed + seedOffset);
    return nullptr;
}

} // namespace korvun::game
