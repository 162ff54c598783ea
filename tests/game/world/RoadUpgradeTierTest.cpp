/*
 * Checks how VeskoUtils::GetRoadUpgradeTier turns a zone's tags and road list into a number. The
 * tag picks the kind of road, the first road of that kind gives its level, and the tier is that
 * level less one, not below zero; a trail gives zero. The first test rewrites one fixture zone for
 * each case, while the second covers the inputs that log a warning and still return zero.
 */
#include "game/app/shell/VeskoUtils.h"

#include "tests/game/world/FixtureWorld.h"

#include "game/world/Road.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

struct TierCase {
    const char* what;
    std::vector<std::string> tags;
    std::vector<std::pair<RoadType, int32_t>> roads; ///< Kind and upgrade level, in the zone's order.
    float tier;
};

TEST(RoadUpgradeTier, TheFirstRoadTagDecidesByTheFirstRoadOfItsKind)
{
    FixtureWorld fixture;
    ZoneController* most = fixture.world->zones.front();
    for (ZoneController* candidate : fixture.world->zones)
        if (candidate->roads.size() > most->roads.size()) most = candidate;
    ZoneController& zone = *most;
    // Keeps the zone's road pointers, because each case empties zone.roads and refills it from
    // these same objects. Two are needed since the longest case lists two roads.
    std::vector<Road*> own = zone.roads;
    ASSERT_GE(own.size(), 2u) << "the fixture zone needs two road segments";
    const std::vector<TierCase> cases {
        { "tarmac at level 3", { "tarmac" }, { { RoadType::Tarmac, 3 } }, 2.0f },
        { "the first tarmac road counts", { "tarmac" }, { { RoadType::Road, 3 }, { RoadType::Tarmac, 1 } }, 0.0f },
        { "road at level 2", { "road" }, { { RoadType::Trail, 0 }, { RoadType::Road, 2 } }, 1.0f },
        { "tarmac before trail", { "trail", "tarmac" }, { { RoadType::Tarmac, 3 }, { RoadType::Trail, 2 } }, 2.0f },
        { "tagged without that kind of road", { "tarmac" }, { { RoadType::Road, 3 } }, 0.0f },
        { "never below zero", { "road" }, { { RoadType::Road, 0 } }, 0.0f },
        { "trail tracks not repaired", { "trail" }, { { RoadType::Trail, 2 } }, 0.0f },
    };
    for (const TierCase& c : cases) {
        zone.tags = c.tags;
        zone.roads.clear();
        for (size_t i = 0; i < c.roads.size(); ++i) {
            own[i]->roadType = c.roads[i].first;
            own[i]->roadLevel = c.roads[i].second;
            zone.roads.push_back(own[i]);
        }
        // A fresh capture for each case ties a warning to the case that raised it. A tag with no
        // matching road gives zero silently.
        test_support::LogCapture captured;
        EXPECT_FLOAT_EQ(VeskoUtils::GetRoadUpgradeTier(&zone), c.tier) << c.what;
        EXPECT_TRUE(captured.At("Warning").empty()) << c.what;
    }
    // The zone gets its full road list back before the fixture is torn down.
    zone.roads = own;
}

TEST(RoadUpgradeTier, NoZoneOrNoRoadTagIsWarnedAndGivesZero)
{
    FixtureWorld fixture;
    test_support::LogCapture captured;
    EXPECT_FLOAT_EQ(VeskoUtils::GetRoadUpgradeTier(nullptr), 0.0f);
    EXPECT_TRUE(captured.Contains("Warning", "Zone parameter passthrough null in GetRoadUpgradeTier"));
    ZoneController& zone = fixture.Zone("Bravo");
    zone.tags = { "forest" };
    // The warning quotes this name, not the "Bravo" used to look the zone up.
    zone.local().real_zone_name = "Bravo Valley";
    EXPECT_FLOAT_EQ(VeskoUtils::GetRoadUpgradeTier(&zone), 0.0f);
    EXPECT_TRUE(captured.Contains("Warning", "No valid road tag in zone 'Bravo Valley' to assess"));
}

} // namespace
} // namespace korvun::game::test
