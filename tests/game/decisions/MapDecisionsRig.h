#pragma once

#include "game/decisions/GameDecisions.h"

#include "tests/game/decisions/DecisionsRig.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The decisions rig playing one official map: the decisions are made again once the launch names the map, since
/// a map's decisions only register where it is played.
class MapDecisionsRig : public DecisionsRig {
public:
    explicit MapDecisionsRig(const Launcher& map)
    {
        World().launchdata->meta = &map;
        RegisterAgain();
        Simulator::SetGameturn(100); // past the quiet opening that holds the narrative cards back
    }

    /// Whether the region ever allows it in that many tries (a per-turn chance is drawn each time).
    bool RegionEverAllows(const std::string& ident, int32_t tries)
    {
        for (int32_t i = 0; i < tries; ++i)
            if (RegionAllows(ident)) return true;
        return false;
    }
    bool ZoneEverAllows(const std::string& ident, const std::string& zone, int32_t tries)
    {
        for (int32_t i = 0; i < tries; ++i)
            if (ZoneAllows(ident, zone)) return true;
        return false;
    }

    Option& OptionOf(const std::string& ident) const { return test::OptionOf(*card, ident); }
    std::vector<std::string> Idents() const { return OptionIdents(*card); }
    std::vector<std::string> Titles() const { return OptionTitles(*card); }
};

} // namespace korvun::game::test
