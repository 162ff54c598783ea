// New games of one region after another in one program, as the region fuzzer sets them up: what one region sets
// up is not seen by the next.

#include "tests/game/world/RegionGames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::RegionVariables;
using korvun::game::test::RegionGames;
using korvun::game::test::ZoneAtStart;

RegionVariables Region(const std::string& json)
{
    RegionVariables region;
    const auto read = region.ReadText(json, "region.json");
    EXPECT_FALSE(read.HasError()) << read.ErrorText();
    return region;
}

size_t Count(const std::vector<ZoneAtStart>& zones, size_t ZoneAtStart::*what)
{
    size_t count = 0;
    for (const ZoneAtStart& zone : zones)
        count += zone.*what;
    return count;
}

TEST(RegionGames, ARegionSetUpAfterAnotherStandsAsItDidBefore)
{
    const RegionVariables a = Region(R"({"num_forts_start":2,"num_vips_start":1,"initial_rebel_zones":2,)"
                                     R"("initial_gov_zones":1,"num_tank_depos":1,"num_specialist_depos":1})");
    const RegionVariables b = Region(R"({"num_forts_start":4,"num_vips_start":3,"initial_gov_zones":3})");
    RegionGames games;
    const std::vector<ZoneAtStart> first = games.Play(a);
    const std::vector<ZoneAtStart> between = games.Play(b);
    const std::vector<ZoneAtStart> again = games.Play(a);
    ASSERT_EQ(first.size(), static_cast<size_t>(RegionGames::kZones));
    EXPECT_EQ(again, first);
    EXPECT_NE(between, first);
    // Each region's own counts stand on the map.
    EXPECT_EQ(Count(first, &ZoneAtStart::garrisons), 2u);
    EXPECT_EQ(Count(first, &ZoneAtStart::embassies), 1u);
    EXPECT_GE(Count(first, &ZoneAtStart::depots), 1u);
    EXPECT_EQ(Count(between, &ZoneAtStart::garrisons), 4u);
    EXPECT_EQ(Count(between, &ZoneAtStart::embassies), 3u);
    EXPECT_EQ(Count(between, &ZoneAtStart::depots), 0u);

    // A program of its own, the level read afresh, sets the same region up the same way.
    RegionGames fresh;
    EXPECT_EQ(fresh.Play(a), first);
}

} // namespace
