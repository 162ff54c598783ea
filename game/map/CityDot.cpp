/*
 * Ties a walking map dot to its city, which supplies pace, goals, zone and height; each override
 * has a fallback for a dot without one.
 */
#include "game/map/CityDot.h"

#include "game/map/City.h"

namespace korvun::game {

CityDot::CityDot()
    : MapDot(swayMagnitudeMax)
{
}

float CityDot::GetRandomSpeed()
{
    if (city == nullptr) return 1.0f;
    return city->Draws().RandomFloat(5.0f, 15.0f) * 0.1f;
}

void CityDot::InitWithCity(City& town)
{
    city = &town;
    // The picker holds the town by reference, so it must not run after the town is gone.
    StartWalking(GetRandomSpeed(), [&town] { return town.RandomTraversablePosition(); });
}

Hex* CityDot::GetNewRandomGoal()
{
    return city != nullptr ? city->RandomTraversableHex() : nullptr;
}

void CityDot::OnFirstFrame()
{
    if (!started && city != nullptr) InitWithCity(*city);
}

const ZoneSimulate* CityDot::FightingZone() const
{
    return city != nullptr ? city->Zone() : nullptr;
}

float CityDot::Height() const
{
    return city != nullptr ? city->dotsOffset.z : MapDot::Height();
}

} // namespace korvun::game
