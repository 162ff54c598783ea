#pragma once

#include "game/world/Road.h"

#include "eng/core/ComponentType.h"

#include <string>

namespace korvun::game {

/// A road of the phone map: each type and level has a material of its own ("Road_tarmac_2", with "_no_cars"
/// while traffic is not shown); a level-0 road wears "Road_none".
class Road2d : public Road {
    ENG_SCRIPT(Road2d, 0)

public:
    /// Where the phone's road materials live.
    static constexpr const char* kMaterialFolder = "materials/roads/";
    /// The keyword a material without traffic carries.
    static constexpr const char* kNoCars = "NOCARS";

    /// The material's name for a type, level and traffic.
    static std::string MaterialName(RoadType type, int32_t level, bool showCars);
    std::shared_ptr<eng::Material> GetMaterial(bool showCars) override;
    void RecreateMesh() override;
};

} // namespace korvun::game
