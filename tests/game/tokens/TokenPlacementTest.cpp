/*
 * Checks where a zone puts things: random spots, traversable hexes, circles pushed inside the
 * outline, named positions, hammers, caves and bubbles. Many of the answers are random, so the
 * tests check bounds and proportions, and compare exact values only where the result is fixed. Two
 * helpers judge a point: a strict one asks whether it can come from a perfect hex, a loose one
 * whether it lies in or near the zone's box.
 */
#include "game/tokens/Bubble.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Headquarter.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZonePositions.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::game::test {
namespace {

/// Whether the point lies in the jitter square [0, radius)² of a hex that is open land, inside, off the
/// border and below the clearance band (squares of neighbouring hexes overlap, so any of them may be it).
bool JitteredFromAPerfectHex(const ZoneController& zone, eng::Vector2 point, float radius, int32_t limit)
{
    for (const Hex* hex : zone.hexes()) {
        // Jitter only adds to the hex's position, so both parts of d must be in [0, radius). With
        // a radius of 10, a hex at (50, 20) can give (59, 20) but not (60, 20) or (49, 20).
        const eng::Vector2 d = point - hex->position();
        if (d.x < 0.0f || d.x >= radius || d.y < 0.0f || d.y >= radius) continue;
        if (hex->terrain != Hex::Terrain::Water && hex->terrain != Hex::Terrain::Unknown && !hex->isBorder
            && zone.Contains(*hex) && hex->row < limit)
            return true;
    }
    return false;
}

/// Within a hex's jitter (plus the fallback's spread) of the zone's outline: scored spots may lie just past
/// a border, which the collection's optimal placement then pulls in.
bool NearZone(const ZoneController& zone, eng::Vector2 point, float radius)
{
    const eng::Rect box = zone.polygon.absBounds();
    // Two radii plus 40, so a radius of 10 widens the box by 60 on each side. The box is
    // axis-aligned, so a point outside the polygon can still pass.
    const float margin = 2.0f * radius + 40.0f;
    return point.x >= box.xMin() - margin && point.x <= box.xMax() + margin && point.y >= box.yMin() - margin
        && point.y <= box.yMax() + margin;
}

TEST_F(TokenWorld, AnEmptyZoneTakesAnOpenInsideHexBelowTheClearanceBand)
{
    const Lattice& grid = fixture.Grid();
    const float radius = static_cast<float>(grid.radius);
    for (ZoneController* zone : fixture.world->zones) {
        SCOPED_TRACE(zone->ident());
        // Uses the same conditions as JitteredFromAPerfectHex. A zone without such a hex can only
        // answer with a fallback, so the proportion check is skipped for it.
        const bool hasPerfectHex = std::any_of(zone->hexes().begin(), zone->hexes().end(), [&](const Hex* hex) {
            return hex->terrain != Hex::Terrain::Water && hex->terrain != Hex::Terrain::Unknown && !hex->isBorder
                && zone->Contains(*hex) && hex->row < grid.numhexes.height - 8;
        });
        int perfect = 0;
        for (int draw = 0; draw < 20; ++draw) {
            // The 8 here and the 8 taken from the grid's height above describe the same clearance
            // band and must change together.
            const eng::Vector2 p = zone->RandomPosition(8);
            EXPECT_TRUE(NearZone(*zone, p, radius));
            if (JitteredFromAPerfectHex(*zone, p, radius, grid.numhexes.height - 8)) ++perfect;
        }
        // More than half of the 20 draws must come from a perfect hex; the rest are held only to
        // the looser bounds.
        if (hasPerfectHex) {
            EXPECT_GT(perfect, 10) << "most answers come from a perfect candidate";
        }
    }
}

TEST_F(TokenWorld, TokensSpreadOutOverTheZone)
{
    ZoneController& zone = fixture.Zone("Echo");
    std::vector<eng::Vector2> placed;
    for (int i = 0; i < 6; ++i) {
        Token& token = Spawn("Echo");
        // RandomPosition proposes a spot and the collection then adjusts it. Each token is placed
        // before the next is spawned, so later ones find the earlier ones on the map.
        token.TryPlaceAt(tokens->GetOptimalTokenPosition(&zone, zone.RandomPosition(8)));
        // Records where the token ended up, not the spot that was asked for, since TryPlaceAt has
        // the last word.
        placed.push_back(token.position());
    }
    // Six tokens in a zone of this size all find spots inside it, and no two share one.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(zone.Contains(placed[i]));
        // Starting at i + 1 visits each pair once, 15 for six tokens, and never compares a token
        // with itself.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_GT(eng::Vector2::Distance(placed[i], placed[j]), 1.0f) << i << " and " << j;
    }
}

TEST_F(TokenWorld, ARandomTraversableHexAvoidsWaterAndBorderUntilItCannot)
{
    ZoneController& zone = fixture.Zone("Charlie");
    const bool hasInnerHexes
        = std::any_of(zone.hexes().begin(), zone.hexes().end(), [](const Hex* h) { return !h->isBorder; });
    // A precondition: in a zone made of border hexes alone, the border check in the loop below
    // could not hold.
    ASSERT_TRUE(hasInnerHexes);
    for (int i = 0; i < 30; ++i) {
        const Hex* hex = zone.RandomTraversableHex(true);
        ASSERT_NE(hex, nullptr);
        EXPECT_NE(hex->terrain, Hex::Terrain::Water);
        EXPECT_TRUE(hex->isInsideZone);
        EXPECT_FALSE(hex->isBorder);
    }
    // Leaves no hex that meets the wish for dry land. The search must still end and return a hex,
    // so callers get water rather than null.
    for (Hex* hex : zone.hexes())
        hex->terrain = Hex::Terrain::Water;
    const Hex* drowned = zone.RandomTraversableHex(false);
    ASSERT_NE(drowned, nullptr) << "a zone of water still answers a hex after its draws";
    EXPECT_EQ(drowned->terrain, Hex::Terrain::Water);
}

TEST_F(TokenWorld, ACircleIsPushedBackInsideTheOutline)
{
    ZoneController& zone = fixture.Zone("Delta");
    const eng::Vector2 centre = zone.position();
    EXPECT_EQ(zone.GetSafePosition(centre, 1.0f, false), centre) << "a circle wholly inside stays";

    const eng::Vector2 onBorder = zone.polygon.NearestPointOnBorder(centre);
    const eng::Vector2 inward = (centre - onBorder) / eng::Vector2::Distance(centre, onBorder);
    // A point 3 units inside the border, so a circle of radius 10 around it sticks out by about 7
    // and has to be moved.
    const eng::Vector2 edge = onBorder + inward * 3.0f;
    const eng::Vector2 safe = zone.GetSafePosition(edge, 10.0f, false);
    EXPECT_TRUE(zone.Contains(safe));
    const eng::Vector2 border = zone.polygon.NearestPointOnBorder(safe);
    // Asks only that the circle's centre has moved further from the border, not that the full
    // radius fits.
    EXPECT_GT(eng::Vector2::Distance(safe, border), eng::Vector2::Distance(edge, border));
}

TEST_F(TokenWorld, NamedPositionsAreStretchedAndDisabledOnesAreRandom)
{
    ZoneController& zone = fixture.Zone("Bravo");
    ZonePositions& positions = zone.GetEntity().Add<ZonePositions>();
    EXPECT_EQ(zone.positions(), &positions);
    std::vector<ZonePositions::Type> order;
    // GetAll(false) lists the spots in a fixed order whether enabled or not; GetAll(true) keeps
    // the enabled ones, of which there are none yet.
    for (const ZonePositions::Position* pos : positions.GetAll(false))
        order.push_back(pos->type);
    EXPECT_EQ(order,
        (std::vector { ZonePositions::Type::RebelBase, ZonePositions::Type::Fort, ZonePositions::Type::Cave,
            ZonePositions::Type::Lip, ZonePositions::Type::OpiumField }));
    EXPECT_TRUE(positions.GetAll(true).empty());

    positions.cave.enabled = true;
    positions.cave.position = { 120.0f, 80.0f };
    // Multiplies each axis on its own: (120, 80) by (-1, 1) gives (-120, 80). The position is set
    // first because Stretch changes the stored values.
    positions.Stretch({ -1.0f, 1.0f });
    EXPECT_TRUE(positions.didStretch);
    EXPECT_EQ(positions.GetPosition(ZonePositions::Type::Cave), (eng::Vector2 { -120.0f, 80.0f }));
    EXPECT_EQ(positions.GetAll(true).size(), 1u);

    const eng::Vector2 fort = positions.GetPosition(ZonePositions::Type::Fort);
    const float radius = static_cast<float>(fixture.Grid().radius);
    EXPECT_TRUE(NearZone(zone, fort, radius)) << "a disabled spot is a random one of the zone";

    test_support::LogCapture log;
    // The value 9 matches none of the listed types, so the lookup logs an error and still returns
    // a usable point in or near the zone.
    const eng::Vector2 odd = positions.GetPosition(static_cast<ZonePositions::Type>(9));
    EXPECT_TRUE(NearZone(zone, odd, radius));
    EXPECT_TRUE(
        test_support::HasText(log.Lines(), "Error", "Unknown position for type '9'. Returning random instead."));
}

TEST_F(TokenWorld, HammersFadeAsTheRegionFillsUp)
{
    ZoneController& zone = fixture.Zone("Alpha");
    fixture.Region().rebel_rebel = 10;
    fixture.Region().total_soldiers = 0;
    // Ten rebels bring the alpha to five sixths of the empty region's 0.641, about 0.534, and
    // twelve soldiers halve it to 0.3205. The two counts are set one at a time so that each effect
    // is seen alone.
    EXPECT_NEAR(zone.GetHammerAlpha({ 1, 1, 1, 1 }).a, 0.5341667f, 1e-5f);
    fixture.Region().rebel_rebel = 0;
    EXPECT_NEAR(zone.GetHammerAlpha({ 1, 1, 1, 1 }).a, 0.641f, 1e-4f);
    fixture.Region().total_soldiers = 12;
    EXPECT_FLOAT_EQ(zone.GetHammerAlpha({ 1, 1, 1, 1 }).a, 0.3205f);
    const ZoneController::Hammer hammer = zone.SpawnRandomHammer();
    EXPECT_TRUE(NearZone(zone, hammer.position, static_cast<float>(fixture.Grid().radius)));
}

TEST_F(TokenWorld, ABubbleAndACaveSpawnWithTheirKindsInsideTheirZone)
{
    // The cast gives null both when nothing was spawned and when the token is of another kind, so
    // the one assertion covers both.
    auto* cave = dynamic_cast<CaveToken*>(fixture.Zone("Alpha").SpawnCave());
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->zone(), &fixture.Zone("Alpha"));
    // Looks the zone up from the position, independently of the zone pointer the token carries, so
    // a cave placed outside its own zone would be noticed.
    EXPECT_EQ(fixture.world->GetZoneAt(cave->position(), false), &fixture.Zone("Alpha"));
    auto* bubble = dynamic_cast<Bubble*>(fixture.Zone("Alpha").SpawnBubble(0));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->type, Bubble::Type::PlaceNexus);
    EXPECT_EQ(bubble->zone(), &fixture.Zone("Alpha"));
    EXPECT_EQ(tokens->Count(), 2);
}

} // namespace
} // namespace korvun::game::test
