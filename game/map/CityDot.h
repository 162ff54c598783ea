#pragma once

#include "game/map/MapDot.h"

#include "eng/core/ComponentType.h"

namespace korvun::game {

class City;

/// One of the little people of a town: walks from urban hex to urban hex of its city.
class CityDot : public MapDot {
    ENG_SCRIPT(CityDot, 22)

public:
    static constexpr float swayMagnitudeMax = 1.0f;

    CityDot();

    /// A walking pace of its own, in [0.5, 1.5) map units a second.
    float GetRandomSpeed() override;
    /// Starts wandering the city from a random urban spot, fading in.
    void InitWithCity(City& town);
    /// The next hex to walk to.
    Hex* GetNewRandomGoal() override;

    City* city = nullptr;

protected:
    void OnFirstFrame() override;
    const ZoneSimulate* FightingZone() const override;
    float Height() const override;
};

} // namespace korvun::game
