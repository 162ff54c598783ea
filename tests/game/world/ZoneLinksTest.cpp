/*
 * Checks the links between neighbouring zones: their terrain and road kinds, their weights, their
 * borders and the tag data behind the weights. A connection is held as two Neighbour objects, one
 * in each zone's list, and FindReciprocal() leads from one to the other. The tests compare the
 * level's stored links with weights computed again from the zone sheet, then re-aim a link and
 * measure a border. The later ones read tags and capture the log to see how duplicate and unknown
 * ones are reported.
 */
#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/CSVContainer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Finds the link by the address of the zone it leads to. Direction matters, as the link back is a
// different object. A missing link throws, which fails the calling test with both names instead of
// handing out a null.
Neighbour& LinkBetween(ZoneController& from, const ZoneController& to)
{
    for (Neighbour& link : from.neighbours)
        if (link.Zone() == &to) return link;
    throw std::runtime_error(from.ident() + " has no link to " + to.ident());
}

struct LinkCase {
    const char* from;
    const char* to;
    Neighbour::TerrainWeight terrain;
    Neighbour::RoadWeight road;
    // The value before the road kind is blended in; the field below is the blended result.
    float computed;
    float weight;
};

TEST(ZoneLinksTest, LinksCarryTheirKindsAndWeights)
{
    using T = Neighbour::TerrainWeight;
    using R = Neighbour::RoadWeight;
    // In the Road rows the weight is the mean of the computed value and 0.65: Alpha to Delta gives
    // (0.7 + 0.65) / 2 = 0.675. Charlie to Foxtrot has no terrain and stays at 0 although it has a
    // trail.
    const LinkCase cases[] = {
        { "Alpha", "Bravo", T::Normal, R::Road, 1.0f, 0.825f },
        { "Alpha", "Delta", T::Normal, R::Road, 0.7f, 0.675f },
        { "Bravo", "Charlie", T::Normal, R::Trail, 0.1f, 0.1f },
        { "Bravo", "Echo", T::Normal, R::Tarmac, 1.0f, 1.0f },
        { "Delta", "Echo", T::Bridge, R::Road, 0.616f, 0.633f },
        { "Charlie", "Foxtrot", T::None, R::Trail, 0.0f, 0.0f },
        { "Echo", "Foxtrot", T::Normal, R::Road, 0.5f, 0.575f },
    };
    FixtureWorld fixture;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        ZoneController& from = fixture.Zone(c.from);
        Neighbour& link = LinkBetween(from, fixture.Zone(c.to));
        EXPECT_EQ(link.connectionTerrain, c.terrain);
        EXPECT_EQ(link.connectionRoad, c.road);
        EXPECT_NEAR(link.computedWeight, c.computed, 1e-5f);
        EXPECT_NEAR(link.weight(), c.weight, 1e-5f);
        Neighbour* back = link.FindReciprocal(from);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->Zone(), &from);
        EXPECT_EQ(back->connectionRoad, link.connectionRoad);
        // The map's weights are what the zones' tags give.
        auto sheet = korvun::engine::CSVContainer::CreateFromAsset("generated/Fixture - zones", true, 0);
        ASSERT_TRUE(sheet.has_value());
        Neighbour recomputed;
        // Terrain is an input and has to be copied over, while the road kind and the weight are
        // left for ComputeWeights() to fill in.
        recomputed.connectionTerrain = link.connectionTerrain;
        recomputed.ComputeWeights(*sheet, from, fixture.Zone(c.to));
        EXPECT_NEAR(recomputed.computedWeight, link.computedWeight, 1e-5f);
        EXPECT_EQ(recomputed.connectionRoad, link.connectionRoad);
    }
    EXPECT_EQ(fixture.Zone("Charlie").numConnectedNeighbours, 2) << "the water-only link does not count";
    EXPECT_EQ(fixture.Zone("Echo").numConnectedNeighbours, 4);
}

TEST(ZoneLinksTest, ALinkReadsTheZoneItsHandleNamesNow)
{
    FixtureWorld fixture;
    for (const ZoneController* zone : fixture.world->zones)
        for (const Neighbour& link : zone->neighbours) {
            ASSERT_NE(link.zone.Get(), nullptr) << zone->ident();
            EXPECT_EQ(link.Zone(), link.zone.Get()) << zone->ident();
        }
    // The level stands; the link is aimed anew, at another zone, at none and back.
    ZoneController& alpha = fixture.Zone("Alpha");
    Neighbour& link = LinkBetween(alpha, fixture.Zone("Bravo"));
    // The null target checks that a link aimed at nothing yields no zone and no reciprocal rather
    // than failing. Bravo comes last, which restores the link.
    const char* const targets[] = { "Charlie", nullptr, "Foxtrot", "Bravo" };
    for (const char* target : targets) {
        SCOPED_TRACE(target != nullptr ? target : "none");
        ZoneController* zone = target != nullptr ? &fixture.Zone(target) : nullptr;
        link.zone = eng::Handle<ZoneController>(zone);
        EXPECT_EQ(link.Zone(), zone);
        // Of these targets, Bravo alone has a link back to Alpha.
        EXPECT_EQ(link.FindReciprocal(alpha) != nullptr, target != nullptr && std::string(target) == "Bravo");
    }
}

TEST(ZoneLinksTest, BorderMidpointsAndMeetingHexes)
{
    FixtureWorld fixture;
    ZoneController& alpha = fixture.Zone("Alpha");
    Neighbour& to_bravo = LinkBetween(alpha, fixture.Zone("Bravo"));
    const eng::Vector2 mid = to_bravo.ComputeMidPoint(alpha);
    // The figures fit an upright border at x = -80 from y = 8 to y = 176: its middle is 92 and its
    // length 168.
    EXPECT_FLOAT_EQ(mid.x, -80.0f);
    EXPECT_FLOAT_EQ(mid.y, 92.0f);
    EXPECT_FLOAT_EQ(to_bravo.border_length, 168.0f);
    // The point lies beyond the end of the border, so its y of 300 is clamped to 176.
    const eng::Vector2 near = to_bravo.NearestPointOnBorder({ -100.0f, 300.0f });
    EXPECT_FLOAT_EQ(near.x, -80.0f);
    EXPECT_FLOAT_EQ(near.y, 176.0f);
    Hex* meeting = to_bravo.GetRendezVousHex(alpha);
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->Zone(), &alpha);
    EXPECT_TRUE(meeting->isInsideZone);
    for (Hex* hex : alpha.hexes()) {
        const eng::Vector2 p = hex->position();
        const eng::Vector2 q = meeting->position();
        // Squared distances order the hexes as real ones would. Equality is allowed, since another
        // hex may be just as near.
        EXPECT_GE((p.x - mid.x) * (p.x - mid.x) + (p.y - mid.y) * (p.y - mid.y),
            (q.x - mid.x) * (q.x - mid.x) + (q.y - mid.y) * (q.y - mid.y));
    }
}

TEST(ZoneLinksTest, ClosestTerrainKind)
{
    using T = Neighbour::TerrainWeight;
    // Inputs need not match a kind exactly: 0.05 gives None and 2.0 gives Normal.
    const std::pair<float, T> cases[] = { { 0.0f, T::None }, { 0.3f, T::MediumSlope }, { 0.75f, T::Mountain },
        { 0.9f, T::Bridge }, { 2.0f, T::Normal }, { 0.05f, T::None } };
    for (const auto& [value, kind] : cases)
        EXPECT_EQ(Neighbour::FindClosestWeight(value), kind) << value;
}

TEST(ZoneLinksTest, SheetTagsAreSplitAtCommasAndSpaces)
{
    FixtureWorld fixture;
    EXPECT_EQ(fixture.Zone("Echo").tags, (std::vector<std::string> { "rural", "scrubland", "valley" }));
    EXPECT_EQ(fixture.Zone("Alpha").tags, (std::vector<std::string> { "rural", "grassland", "road" }));
}

TEST(ZoneLinksTest, DuplicateTagPropertiesKeepTheFirstRow)
{
    FixtureWorld fixture;
    // Whatever the fixture loaded is dropped, so the size and the kept row below come from this
    // sheet alone.
    fixture.world->tagproperties.clear();
    // Capturing starts after the fixture is built, which keeps messages from its loading out of
    // the comparison.
    test_support::LogCapture log;
    fixture.world->InitTagProperties("generated/Terrain Values - duplicate");
    ASSERT_NE(fixture.world->FindTagProperties("rural"), nullptr);
    EXPECT_FLOAT_EQ(fixture.world->FindTagProperties("rural")->gov_terrain_mod, 1.0f);
    EXPECT_EQ(fixture.world->tagproperties.size(), 2u);
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> { "Tag property ident 'rural' is a duplicate. Only the first instance is kept." }));
}

TEST(ZoneLinksTest, ATagWithoutPropertiesIsReportedOnceAndANonBaseZoneEndsAtZero)
{
    FixtureWorld fixture;
    ZoneSimulate& local = *fixture.Zone("Foxtrot").simulation;
    // One tag has properties and the other has none, so Setup() must report the second and still
    // finish.
    fixture.Zone("Foxtrot").tags = { "forest", "glacier" };
    local.average_gov_terrain_mod = 0.0f;
    test_support::LogCapture log;
    local.Setup(fixture.Region(), *fixture.world, LoadPhase::Primary);
    EXPECT_EQ(local.average_gov_terrain_mod, 0.0f);
    EXPECT_EQ(log.At("Once"),
        (std::vector<std::string> { "Tag 'glacier' has no properties. Cannot use it for zone weight computation." }));
}

} // namespace
} // namespace korvun::game::test
