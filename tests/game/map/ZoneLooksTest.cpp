#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

std::vector<std::string> Where(const FixtureWorld& fixture, bool (*shows)(const ZoneRenderer&))
{
    std::vector<std::string> zones;
    for (const ZoneController* zone : fixture.world->zones)
        if (const ZoneRenderer* look = LookOf(*zone); look != nullptr && shows(*look)) zones.push_back(zone->ident());
    return zones;
}

bool Selected(const ZoneRenderer& look)
{
    return look.isSelected;
}

bool Hovered(const ZoneRenderer& look)
{
    return look.hovered;
}

TEST(ZoneLooksTest, TheWorldSelectsAndHoversZonesWithoutDrawingThem)
{
    FixtureWorld fixture;
    fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), FailReason::None, false);
    fixture.Zone("Delta").OnHoverBegin(nullptr, FailReason::None);
    EXPECT_TRUE(fixture.Zone("Delta").isHovered);
    for (const ZoneController* zone : fixture.world->zones)
        EXPECT_EQ(LookOf(*zone), nullptr) << zone->ident() << " got a drawing from the rules";
}

TEST(ZoneLooksTest, EachLookFollowsItsZonesSelectionAndHover)
{
    FixtureWorld fixture;
    ZoneLooks& looks = AddZoneLooks(*fixture.world);
    EXPECT_EQ(&AddZoneLooks(*fixture.world), &looks) << "a world has one set of looks";
    for (const ZoneController* zone : fixture.world->zones)
        ASSERT_NE(LookOf(*zone), nullptr) << zone->ident();

    fixture.world->SetZoneSelected(&fixture.Zone("Bravo"), FailReason::None, false);
    EXPECT_EQ(Where(fixture, Selected), std::vector<std::string> { "Bravo" });
    fixture.world->SetZoneSelected(&fixture.Zone("Charlie"), FailReason::None, false);
    EXPECT_EQ(Where(fixture, Selected), std::vector<std::string> { "Charlie" });

    fixture.Zone("Delta").OnHoverBegin(nullptr, FailReason::None);
    EXPECT_EQ(Where(fixture, Hovered), std::vector<std::string> { "Delta" });
    fixture.Zone("Delta").OnHoverEnd(nullptr);
    EXPECT_TRUE(Where(fixture, Hovered).empty());
}

TEST(ZoneLooksTest, LooksAddedLaterShowWhatTheZonesAlreadyAre)
{
    FixtureWorld fixture;
    fixture.world->SetZoneSelected(&fixture.Zone("Echo"), FailReason::None, false);
    fixture.Zone("Alpha").OnHoverBegin(nullptr, FailReason::None);
    AddZoneLooks(*fixture.world);
    EXPECT_EQ(Where(fixture, Hovered), std::vector<std::string> { "Alpha" });
    EXPECT_TRUE(LookOf(fixture.Zone(fixture.world->selected->ident()))->isSelected);
}

} // namespace
} // namespace korvun::game::test
