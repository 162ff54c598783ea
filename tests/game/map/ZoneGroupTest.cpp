/*
 * Checks how a zone group merges its members' polygons into one outline, redraws it as members
 * come and go, and draws a zone alone when it cannot be merged. Many tests build a reference group
 * with Add and Remove, zone by zone, and expect a second group fed through Change to end with the
 * same members and area. ExpectEveryMemberShown ties the merged loops, the zones drawn alone and
 * the captured log together. The last tests let ZoneGroups sort the world's zones by their control
 * flags, and follow the highlight of a pinged zone.
 */
#include "game/map/ZoneLooks.h"
#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/map/zones/WaterController.h"
#include "game/map/zones/ZoneGroup2d.h"
#include "game/map/zones/ZoneGroup3d.h"
#include "game/map/zones/ZoneGroups.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/geometry/PolygonClipper.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceDir.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Each channel may differ by less than 1e-4, alpha included: 0.8 matches 0.80005 but not 0.801.
bool Same(eng::Color a, eng::Color b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f
        && std::abs(a.a - b.a) < 1e-4f;
}

/// A group of the layout on an object of its own, drawing into its own mesh.
ZoneGroup& MakeGroup(bool desktop, const std::string& name)
{
    // The entity belongs to the running engine and not to the caller, so a fixture must exist
    // before this is called and the reference must not be used after the fixture is gone.
    eng::Entity& entity = eng::CreateEntity(name);
    eng::MeshFilter& filter = entity.Add<eng::MeshFilter>();
    // The two arms have different pointer types, so one is cast to the base to give the expression
    // a single type.
    ZoneGroup* group = desktop ? static_cast<ZoneGroup*>(&entity.Add<ZoneGroup3d>()) : &entity.Add<ZoneGroup2d>();
    group->meshFilter = &filter;
    // The name also appears in the group's warnings about zones it could not merge, where the
    // tests look for it.
    group->debugid = name;
    return *group;
}

/// The triangles of the group's mesh as its renderer would draw it now.
int TrianglesOf(const ZoneGroup& group)
{
    // Goes through the filter's Current, so the count is of the mesh to be drawn at this moment.
    // Every three indices are one triangle. A group without a filter or a mesh counts as zero.
    eng::MeshFilter* filter = group.meshFilter.Get();
    const std::shared_ptr<eng::Mesh> mesh = filter != nullptr ? filter->Current() : nullptr;
    return mesh ? static_cast<int>(mesh->AllTriangles().size() / 3) : 0;
}

/// Every member either lies inside the merged loops or is drawn alone, with a log line naming it (once, or again
/// each time the group merged every member again, up to `mostLines`).
void ExpectEveryMemberShown(ZoneGroup& group, const test_support::LogCapture& log, int mostLines = 1)
{
    // A failed ASSERT in here leaves only this helper: the calling test carries on.
    const std::vector<std::vector<eng::Vector2>> loops = group.MergedLoops();
    for (const eng::Handle<ZoneController>& member : group.Members()) {
        const ZoneController& zone = *member;
        const bool alone = std::ranges::any_of(
            group.DrawnAlone(), [&zone](const eng::Handle<ZoneController>& shown) { return shown.Get() == &zone; });
        // A zone drawn alone needs no place in the loops, but it must have been logged. Its
        // warning is counted by ident, at least once and at most mostLines times.
        if (alone) {
            const int lines = log.CountContaining("Warning", "Zone '" + zone.ident() + "' could not be merged");
            EXPECT_GE(lines, 1) << zone.ident();
            EXPECT_LE(lines, mostLines) << zone.ident();
            continue;
        }
        // A point known to lie inside the zone is tested, since the centroid of a bent zone can
        // fall outside it.
        const std::optional<eng::Vector2> inside = ZoneGroup::InteriorPoint(zone);
        ASSERT_TRUE(inside.has_value()) << zone.ident();
        EXPECT_TRUE(ZoneGroup::InsideLoops(*inside, loops)) << zone.ident() << " is neither merged nor drawn alone";
    }
}

/// The FloodPlains level of the layout, started.
std::unique_ptr<FixtureWorld> FloodPlains(bool desktop)
{
    // The scene name and the desktopLayout flag both follow the one argument, so the level and the
    // layout cannot disagree.
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
    auto fixture = std::make_unique<FixtureWorld>(launch, 10, desktop ? "levels/FloodPlains3d" : "levels/FloodPlains2d",
        std::filesystem::path(VESKO_SOURCE_DIR) / "data");
    fixture->world->desktopLayout = desktop;
    return fixture;
}

TEST(ZoneGroupTest, MembersMergeIntoOneOutlineWithoutTheirSharedBordersOnBothLayouts)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        const std::unique_ptr<FixtureWorld> map = FloodPlains(desktop);
        FixtureWorld& fixture = *map;
        test_support::LogCapture log;
        ZoneGroup& group = MakeGroup(desktop, "Test Group");
        EXPECT_EQ(TrianglesOf(group), 0);

        group.Add(fixture.Zone("Alpha"));
        ASSERT_EQ(group.MergedLoops().size(), 1u);
        // The baseline for one zone, against which the repeated Add below is measured.
        const int alone_triangles = TrianglesOf(group);
        EXPECT_GT(alone_triangles, 0);
        group.Add(fixture.Zone("Alpha"));
        EXPECT_EQ(group.Members().size(), 1u) << "adding a member again changes nothing";
        EXPECT_EQ(TrianglesOf(group), alone_triangles);

        // The map's zones cover its land, so their outline is the land's edge and the few gaps the zones leave.
        for (ZoneController* zone : fixture.world->zones)
            group.Add(*zone);
        // Alpha was in the group before the loop offered it again, so equal counts also show that
        // it was not taken twice.
        EXPECT_EQ(group.Members().size(), fixture.world->zones.size());
        EXPECT_FALSE(group.MergedLoops().empty());
        ExpectEveryMemberShown(group, log);
        EXPECT_TRUE(group.DrawnAlone().empty());
        const std::vector<std::vector<eng::Vector2>> merged = group.MergedLoops();
        // A border between two zones is listed by both of them but is no part of the outline. Two
        // unit squares side by side list 8 corners, while the rectangle they form needs at most 6.
        size_t member_points = 0;
        for (const eng::Handle<ZoneController>& member : group.Members())
            member_points += member->polygon.coordinates.size();
        size_t merged_points = 0;
        for (const std::vector<eng::Vector2>& loop : merged)
            merged_points += loop.size();
        EXPECT_LT(merged_points, member_points) << "the shared borders are gone";

        // Leaving the group does not touch the zone itself, so its polygon can still be asked for
        // a point afterwards.
        const ZoneController& outsider = fixture.Zone("Alpha");
        group.Remove(fixture.Zone("Alpha"));
        EXPECT_FALSE(group.Contains(outsider));
        group.Remove(fixture.Zone("Alpha"));
        EXPECT_EQ(group.Members().size(), fixture.world->zones.size() - 1)
            << "removing a zone that is not a member changes nothing";
        ExpectEveryMemberShown(group, log);
        const std::optional<eng::Vector2> gone = ZoneGroup::InteriorPoint(outsider);
        ASSERT_TRUE(gone.has_value());
        // The neighbours around the removed zone are still members, so this would fail if its area
        // had stayed filled.
        EXPECT_FALSE(ZoneGroup::InsideLoops(*gone, group.MergedLoops())) << "a removed zone leaves the outline";

        // Alpha is offered once more although it has already left, which has to be harmless here
        // too.
        for (ZoneController* zone : fixture.world->zones)
            group.Remove(*zone);
        EXPECT_TRUE(group.Members().empty());
        EXPECT_TRUE(group.MergedLoops().empty());
        EXPECT_EQ(TrianglesOf(group), 0) << "an empty group draws nothing";
        EXPECT_EQ(log.At("Error").size(), 0u);
    }
}

/// The area the merged loops enclose: outer loops count up, holes (clockwise) down.
double AreaOf(ZoneGroup& group)
{
    // Holes run the other way round and so count as negative: an outer loop of 100 with a hole of
    // 10 gives 90.
    double area = 0.0;
    for (const std::vector<eng::Vector2>& loop : group.MergedLoops())
        area += korvun::engine::PolygonClipper::SignedArea(loop);
    return area;
}

/// The members in the order they joined.
std::vector<const ZoneController*> MembersOf(const ZoneGroup& group)
{
    // Plain pointers make the lists of two groups directly comparable, order included.
    std::vector<const ZoneController*> members;
    for (const eng::Handle<ZoneController>& member : group.Members())
        members.push_back(member.Get());
    return members;
}

TEST(ZoneGroupTest, ZonesChangingHandsInOneFrameMakeTheOutlineTheyMakeOneByOne)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        const std::unique_ptr<FixtureWorld> map = FloodPlains(desktop);
        const std::vector<ZoneController*>& zones = map->world->zones;
        // The steps below name zones up to index 9.
        ASSERT_GE(zones.size(), 10u);
        test_support::LogCapture log;
        ZoneGroup& oneByOne = MakeGroup(desktop, "One By One");
        ZoneGroup& together = MakeGroup(desktop, "Together");
        struct Step {
            const char* what;
            std::vector<ZoneController*> leaving;
            std::vector<ZoneController*> joining;
        };
        // The steps build on each other. After the first two the members are 0, 2, 3, 4, 6, 7. The
        // third gives 0, 3, 4, 6, 7, 1, 9, with zone 1 back at the end and not in its old place.
        // The fourth leaves that list alone, since 8 is no member and 0 and 3 already are.
        const std::vector<Step> steps {
            { "eight zones join", {}, { zones.begin(), zones.begin() + 8 } },
            { "two leave", { zones[1], zones[5] }, {} },
            { "one leaves as two join, one of them again", { zones[2] }, { zones[1], zones[9] } },
            { "members joining and strangers leaving change nothing", { zones[8] }, { zones[0], zones[3] } },
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            // Leaving is played before joining, the order that Change has to match when it is
            // given both lists at once.
            for (ZoneController* zone : step.leaving)
                oneByOne.Remove(*zone);
            for (ZoneController* zone : step.joining)
                oneByOne.Add(*zone);
            together.Change(step.leaving, step.joining);
            const std::vector<const ZoneController*> expected = MembersOf(oneByOne);
            EXPECT_EQ(MembersOf(together), expected);
            ExpectEveryMemberShown(together, log);
            // Checked apart from the comparison below, which would also pass if both groups had
            // come out empty.
            EXPECT_GT(AreaOf(together), 0.0);
            // Areas are compared and not points, so the two ways of merging may start a loop at
            // different corners. The tolerance is relative: an area of 10000 may differ by 1.
            EXPECT_NEAR(AreaOf(together), AreaOf(oneByOne), AreaOf(oneByOne) * 1e-4);
            EXPECT_GT(TrianglesOf(together), 0);
        }
        EXPECT_EQ(log.At("Error").size(), 0u);
    }
}

TEST(ZoneGroupTest, AZoneWhoseOutlineCannotBeMergedIsLoggedAndDrawnAlone)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        const std::unique_ptr<FixtureWorld> map = FloodPlains(desktop);
        FixtureWorld& fixture = *map;
        test_support::LogCapture log;
        ZoneGroup& group = MakeGroup(desktop, "Broken Group");
        group.Add(fixture.Zone("Alpha"));
        // An outline folded onto a line has no area the clipper could merge.
        ZoneController& flat = fixture.Zone("Beta");
        // A copy, taken before the list it comes from is replaced on the next line.
        const eng::Vector2 start = flat.polygon.coordinates.front();
        // Three points at x offsets 0, 40 and 80 with the same y: a valid count of points for a
        // polygon, but an area of zero.
        flat.polygon.coordinates = { start, start + eng::Vector2 { 40, 0 }, start + eng::Vector2 { 80, 0 } };
        const int before = TrianglesOf(group);
        group.Add(flat);
        // Failing to merge does not cost the zone its membership, it only changes how the zone is
        // drawn.
        EXPECT_TRUE(group.Contains(flat));
        ASSERT_EQ(group.DrawnAlone().size(), 1u);
        EXPECT_EQ(group.DrawnAlone().front().Get(), &flat);
        EXPECT_EQ(
            log.CountContaining("Warning", "Zone 'Beta' could not be merged into the outline of 'Broken Group'"), 1);
        EXPECT_GT(TrianglesOf(group), before) << "the zone is drawn alone, not dropped";
        group.Remove(flat);
        EXPECT_TRUE(group.DrawnAlone().empty());
        // Once the flat zone has left, the drawing is back to Alpha's triangles, so nothing of the
        // zone drawn alone stays in the mesh.
        EXPECT_EQ(TrianglesOf(group), before);
    }
}

TEST(ZoneGroupTest, OnEveryOfficialMapEachZoneLiesInTheMergedOutlineOrIsDrawnAlone)
{
    for (const Launcher* map : Launcher::All())
        for (const bool desktop : { false, true }) {
            // Each map names one scene per layout, and the layout flag set on the world below has
            // to match the scene chosen here.
            const std::string level
                = "levels/" + std::string(LevelSceneName(desktop ? map->level_scene3d : map->level_scene2d));
            SCOPED_TRACE(level);
            auto launch = std::make_shared<LaunchData>(*map);
            FixtureWorld fixture(launch, 10, level, std::filesystem::path(VESKO_SOURCE_DIR) / "data");
            fixture.world->desktopLayout = desktop;
            test_support::LogCapture log;
            // Made after the fixture, so it lives in the engine of the map being tried and goes
            // with it.
            ZoneGroup& group = MakeGroup(desktop, "Every Zone");
            for (ZoneController* zone : fixture.world->zones)
                group.Add(*zone);
            ASSERT_EQ(group.Members().size(), fixture.world->zones.size());
            ExpectEveryMemberShown(group, log);
            EXPECT_GT(TrianglesOf(group), 0);
            // Every other zone leaves: the rest are merged again from their outlines alone.
            for (size_t i = 0; i < fixture.world->zones.size(); i += 2)
                group.Remove(*fixture.world->zones[i]);
            // The log still holds the lines from the joining, and at most one line per zone is
            // allowed, so a zone drawn alone must not be named again by these removals.
            ExpectEveryMemberShown(group, log);
        }
}

/// Two edges of the merged loops that cross each other: a loop drawn across itself or another.
int CrossingsOf(ZoneGroup& group)
{
    // The edges of all loops go into one list, so a loop crossing another is found in the same way
    // as a loop crossing itself.
    std::vector<std::pair<eng::Vector2, eng::Vector2>> edges;
    // The index wraps round with the modulo, so the last point is joined to the first and the loop
    // is closed.
    for (const std::vector<eng::Vector2>& loop : group.MergedLoops())
        for (size_t i = 0; i < loop.size(); ++i)
            edges.emplace_back(loop[i], loop[(i + 1) % loop.size()]);
    // Tells on which side of the line from o to a the point b lies: 1 to the left, -1 to the
    // right, 0 on the line. The coordinates are widened to double before they are subtracted and
    // multiplied, so that rounding does not flip the sign.
    const auto side = [](eng::Vector2 o, eng::Vector2 a, eng::Vector2 b) {
        const double turn = (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y)
            - (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
        return (turn > 0.0) - (turn < 0.0);
    };
    int crossings = 0;
    // Each pair of edges is looked at once, since j starts after i. The work grows with the square
    // of the number of edges.
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const auto [a, b] = edges[i];
            const auto [c, d] = edges[j];
            // Two edges cross when each has the other's ends on opposite sides. From (0,0) to
            // (2,2), the ends (0,2) and (2,0) give 1 and -1, so the product is negative, and the
            // same holds the other way round. Edges that merely share a corner give a 0 and are
            // not counted, which keeps neighbours in a loop out of the result.
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) ++crossings;
        }
    return crossings;
}

TEST(ZoneGroupTest, OnEveryOfficialMapZonesChangingHandsTogetherGiveTheOutlineTheyGiveOneByOne)
{
    for (const Launcher* map : Launcher::All()) {
        const std::string level = "levels/" + std::string(LevelSceneName(map->level_scene2d));
        SCOPED_TRACE(level);
        FixtureWorld fixture(
            std::make_shared<LaunchData>(*map), 10, level, std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        test_support::LogCapture log;
        const std::vector<ZoneController*>& zones = fixture.world->zones;
        // Takes the zones at even places, 0, 2, 4 and so on, which both groups lose in the second
        // round.
        std::vector<ZoneController*> half;
        for (size_t i = 0; i < zones.size(); i += 2)
            half.push_back(zones[i]);
        ZoneGroup& oneByOne = MakeGroup(false, "One By One");
        ZoneGroup& together = MakeGroup(false, "Together");
        for (ZoneController* zone : zones)
            oneByOne.Add(*zone);
        // The whole map joins in a single change, while the reference group took it one zone at a
        // time.
        together.Change({}, zones);
        // The rounds depend on their order: the second takes zones away from the groups that the
        // first has checked.
        for (const bool halfLeft : { false, true }) {
            SCOPED_TRACE(halfLeft ? "every other zone left" : "every zone joined");
            if (halfLeft) {
                for (ZoneController* zone : half)
                    oneByOne.Remove(*zone);
                together.Change(half, {});
            }
            EXPECT_NEAR(AreaOf(together), AreaOf(oneByOne), AreaOf(oneByOne) * 1e-4);
            // An outline that crosses itself can still enclose nearly the right area, so crossings
            // are looked for separately.
            EXPECT_EQ(CrossingsOf(together), 0);
            ExpectEveryMemberShown(together, log);
            EXPECT_GT(TrianglesOf(together), 0);
        }
        EXPECT_EQ(log.At("Error").size(), 0u);
    }
}

TEST(ZoneGroupTest, ChangesOverSeveralFramesBeforeTheNextDrawingShowTheOutlineTheyShowOneByOne)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        const std::unique_ptr<FixtureWorld> map = FloodPlains(desktop);
        const std::vector<ZoneController*>& z = map->world->zones;
        // A zone whose outline cannot be merged is drawn alone, beside the loops.
        ASSERT_GE(z.size(), 10u);
        // Flattened before any group is made, so every group in the cases below meets the zone in
        // this state.
        ZoneController* flat = z[9];
        const eng::Vector2 start = flat->polygon.coordinates.front();
        flat->polygon.coordinates = { start, start + eng::Vector2 { 40, 0 }, start + eng::Vector2 { 80, 0 } };
        struct Frame {
            std::vector<ZoneController*> leaving;
            std::vector<ZoneController*> joining;
        };
        struct Case {
            const char* what;
            std::vector<ZoneController*> settled; ///< The members drawn before the frames.
            std::vector<Frame> frames; ///< Played one after another, the group drawn only after the last.
            // How many zones the group should draw alone once the last frame has been played.
            size_t drawnAlone;
        };
        const std::vector<ZoneController*> six { z.begin(), z.begin() + 6 };
        // The same six with the flat zone at the end, for the cases in which it is already drawn
        // alone before the frames begin.
        const std::vector<ZoneController*> sixAndFlat { z[0], z[1], z[2], z[3], z[4], z[5], flat };
        // In the third case the members go from 0 to 5 through 0, 2, 3, 4, 5, 6 and 0, 2, 4, 5, 6,
        // 7 to 0, 2, 4, 5, 7, 1. Zone 6 comes and goes without being drawn, and zone 1 returns at
        // the end of the list.
        const std::vector<Case> cases {
            { "a zone joins and leaves again", six, { { {}, { z[6] } }, { { z[6] }, {} } }, 0 },
            { "a zone leaves and comes back", six, { { { z[2] }, {} }, { {}, { z[2] } } }, 0 },
            { "zones leave and join in turn", six,
                { { { z[1] }, { z[6] } }, { { z[3] }, { z[7] } }, { { z[6] }, { z[1] } } }, 0 },
            { "a zone drawn alone joins as others leave", six, { { { z[0] }, { flat } }, { { z[4] }, {} } }, 1 },
            { "a zone drawn alone joins and leaves again", six, { { {}, { flat } }, { { flat }, { z[8] } } }, 0 },
            { "a zone drawn alone leaves as others join", sixAndFlat, { { { flat }, { z[6] } }, { {}, { z[7] } } }, 0 },
            { "a zone drawn alone stays as others leave and join", sixAndFlat,
                { { { z[2] }, { z[6] } }, { { z[6] }, {} } }, 1 },
            { "every zone leaves", six, { { { z[0], z[1] }, {} }, { { z[2], z[3], z[4], z[5] }, {} } }, 0 },
        };
        for (const Case& step : cases) {
            SCOPED_TRACE(step.what);
            const std::vector<ZoneController*>& settled = step.settled;
            // The reference group is finished before the log capture starts. It may warn about the
            // flat zone as well, and those lines would be counted against the other group.
            ZoneGroup& oneByOne = MakeGroup(desktop, "One By One");
            for (ZoneController* zone : settled)
                oneByOne.Add(*zone);
            for (const Frame& frame : step.frames) {
                for (ZoneController* zone : frame.leaving)
                    oneByOne.Remove(*zone);
                for (ZoneController* zone : frame.joining)
                    oneByOne.Add(*zone);
            }
            // Only the group under test logs from here on.
            test_support::LogCapture log;
            ZoneGroup& together = MakeGroup(desktop, "Together");
            together.Change({}, settled);
            // Asking for the triangles is also what draws the settled members, so the frames below
            // start from an outline that has been shown.
            ASSERT_GT(TrianglesOf(together), 0);
            // Nothing is read from the group between the frames, so the changes pile up until the
            // next drawing has to answer for all of them.
            for (const Frame& frame : step.frames)
                together.Change(frame.leaving, frame.joining);
            // Taken before the members, loops or area are read, so it is the first thing asked of
            // the group after the last change.
            const int triangles = TrianglesOf(together);
            const std::vector<const ZoneController*> expected = MembersOf(oneByOne);
            EXPECT_EQ(MembersOf(together), expected);
            EXPECT_EQ(together.DrawnAlone().size(), step.drawnAlone);
            // In the case where every zone leaves, both areas and the tolerance are 0, and the
            // check still holds.
            EXPECT_NEAR(AreaOf(together), AreaOf(oneByOne), std::abs(AreaOf(oneByOne)) * 1e-4);
            EXPECT_EQ(CrossingsOf(together), 0);
            // The desktop merges every member again after one left, which names a zone drawn alone once more.
            ExpectEveryMemberShown(together, log, 2);
            EXPECT_EQ(triangles > 0, !expected.empty()) << "the drawing shows the members, and nothing once none is";
            // The reads in between must not have changed the drawing either.
            EXPECT_EQ(TrianglesOf(together), triangles) << "a second drawing without changes draws the same";
            EXPECT_EQ(log.At("Error").size(), 0u);
        }
    }
}

/// An outline in whole map units, as a group takes it in.
std::vector<eng::Vector2> RoundedOutline(const korvun::engine::SvgPolygon& shape)
{
    // The position is added before rounding, as rounding the parts can give another result: 10.4 +
    // 3.4 is 13.8 and rounds to 14, while 10 + 3 is 13.
    std::vector<eng::Vector2> path;
    for (const eng::Vector2& point : shape.coordinates)
        path.push_back({ std::round(shape.position.x + point.x), std::round(shape.position.y + point.y) });
    return path;
}

TEST(ZoneGroupTest, OnEveryOfficialMapWithWaterTheOutlineOfZonesAndShoresIsTheClippersOwnUnionOfThem)
{
    // Maps without water are skipped, so this count keeps the test from passing without having
    // checked a single one.
    int mapsWithWater = 0;
    for (const Launcher* map : Launcher::All()) {
        const std::string level = "levels/" + std::string(LevelSceneName(map->level_scene2d));
        SCOPED_TRACE(level);
        FixtureWorld fixture(
            std::make_shared<LaunchData>(*map), 10, level, std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        // Added before the water is asked for. A map without water gives a null animator, which
        // leaves the list of bodies empty.
        AddZoneLooks(*fixture.world);
        const WaterAnimator* water = WaterAnimator::Of(*fixture.world);
        std::vector<WaterController*> bodies;
        if (water != nullptr)
            for (const eng::Handle<WaterController>& held : water->bodies)
                if (WaterController* body = held.Get(); body != nullptr && !body->floodland) bodies.push_back(body);
        if (bodies.empty()) continue;
        ++mapsWithWater;
        test_support::LogCapture log;
        const std::vector<ZoneController*>& zones = fixture.world->zones;
        ZoneGroup& group = MakeGroup(false, "Zones And Shores");
        // The water joins first, one body at a time, and the zones then come in a single change on
        // top of it.
        for (WaterController* body : bodies)
            group.Add(*body);
        group.Change({}, zones);
        std::vector<ZoneController*> half;
        for (size_t i = 0; i < zones.size(); i += 2)
            half.push_back(zones[i]);
        for (const bool halfLeft : { false, true }) {
            SCOPED_TRACE(halfLeft ? "every other zone left" : "every zone joined");
            if (halfLeft) group.Change(half, {});
            // Built anew in each round from the members the group has at that moment, so the
            // reference follows the zones that left.
            std::vector<std::vector<eng::Vector2>> paths;
            for (const eng::Handle<ZoneController>& member : group.Members())
                paths.push_back(RoundedOutline(member->polygon));
            std::vector<std::vector<eng::Vector2>> shores;
            for (WaterController* body : bodies)
                shores.push_back(RoundedOutline(body->polygon));
            // The reference is merged in one go from the rounded outlines, with none of the
            // group's earlier steps in it. It is empty if the clipper fails, hence the check
            // before it is read.
            const auto reference = korvun::engine::PolygonClipper::Union(paths, shores);
            ASSERT_TRUE(reference.has_value());
            // Summed with the sign of each loop, the same way AreaOf does it, so holes are taken
            // off on both sides of the comparison.
            double expected = 0.0;
            for (const std::vector<eng::Vector2>& loop : *reference)
                expected += korvun::engine::PolygonClipper::SignedArea(loop);
            EXPECT_NEAR(AreaOf(group), expected, std::abs(expected) * 1e-4);
            EXPECT_EQ(CrossingsOf(group), 0);
            ExpectEveryMemberShown(group, log);
            EXPECT_GT(TrianglesOf(group), 0);
        }
        // A body leaving takes its bed out of the outline again.
        group.Remove(*bodies.front());
        EXPECT_FALSE(group.Contains(*bodies.front()));
        ExpectEveryMemberShown(group, log);
        EXPECT_EQ(log.At("Error").size(), 0u);
    }
    EXPECT_GT(mapsWithWater, 0);
}

TEST(ZoneGroupTest, TheWorldsGroupsFollowWhoHoldsEachZone)
{
    FixtureWorld fixture;
    AddZoneLooks(*fixture.world);
    ZoneGroups* slots = fixture.world->GetEntity().Get<ZoneGroups>();
    ASSERT_NE(slots, nullptr) << "the looks bring the world's zone groups";
    ZoneGroup& insurgents = *slots->groups[ZoneGroups::kInsurgentSlot];
    ZoneGroup& government = *slots->groups[ZoneGroups::kGovernmentSlot];
    // Keeps the order of the members, so the lists compared below also fix the order in which the
    // zones joined.
    auto idents = [](const ZoneGroup& group) {
        std::vector<std::string> names;
        for (const eng::Handle<ZoneController>& member : group.Members())
            names.push_back(member->ident());
        return names;
    };
    // Clears the owners the level starts with, so that only the flags set below decide who belongs
    // where.
    for (ZoneController* zone : fixture.world->zones) {
        zone->simulation->zone_rebel_control = false;
        zone->simulation->zone_gov_control = false;
    }
    fixture.Zone("Charlie").simulation->zone_rebel_control = true;
    fixture.Zone("Delta").simulation->zone_rebel_control = true;
    fixture.Zone("Alpha").simulation->zone_gov_control = true;
    // The flags are plain fields and tell nobody of a change. The groups catch up while the frame
    // runs.
    fixture.harness.Step();
    EXPECT_EQ(idents(insurgents), (std::vector<std::string> { "Charlie", "Delta" }));
    EXPECT_EQ(idents(government), (std::vector<std::string> { "Alpha" }));
    EXPECT_GT(TrianglesOf(insurgents), 0);

    // Both flags are switched between two frames, so Charlie has to leave one group and join the
    // other in the same step. It lands after Alpha, which was there before it.
    fixture.Zone("Charlie").simulation->zone_rebel_control = false;
    fixture.Zone("Charlie").simulation->zone_gov_control = true;
    fixture.harness.Step();
    EXPECT_EQ(idents(insurgents), (std::vector<std::string> { "Delta" }));
    EXPECT_EQ(idents(government), (std::vector<std::string> { "Alpha", "Charlie" }));
    // Zones held by either side must not turn up in these other slots.
    for (const size_t empty : { size_t { 2 }, size_t { 4 }, size_t { 5 } })
        EXPECT_TRUE(slots->groups[empty]->Members().empty());
}

TEST(ZoneGroupTest, TheWorldsGroupsComeBackInLineAfterOtherHandsChangeTheirMembersOrTheZones)
{
    FixtureWorld fixture;
    AddZoneLooks(*fixture.world);
    ZoneGroups& slots = *fixture.world->GetEntity().Get<ZoneGroups>();
    ZoneGroup& insurgents = *slots.groups[ZoneGroups::kInsurgentSlot];
    // Looks the zone up by ident, so the answer does not depend on its place in the world's list,
    // which the cases turn round.
    const auto holds = [&insurgents](const std::string& ident) {
        return std::ranges::any_of(insurgents.Members(),
            [&ident](const eng::Handle<ZoneController>& member) { return member->ident() == ident; });
    };
    for (ZoneController* zone : fixture.world->zones) {
        zone->simulation->zone_rebel_control = false;
        zone->simulation->zone_gov_control = false;
    }
    fixture.Zone("Charlie").simulation->zone_rebel_control = true;
    fixture.harness.Step();
    ASSERT_TRUE(holds("Charlie"));
    ASSERT_FALSE(holds("Delta"));

    ZoneSimulate& charlie = *fixture.Zone("Charlie").simulation;
    struct Case {
        const char* what;
        // What is done behind the groups' back, run just before the frame that has to put it
        // right.
        std::function<void()> meddle;
        bool charlieHeld;
    };
    // The cases run in order, each from the state the last one left. The first two change the
    // group and no flag, so following only changed flags would miss them. The last two reverse the
    // world's list and change Charlie's flag in the same frame, so a comparison by place in the
    // list would mix up the zones.
    const std::vector<Case> cases {
        { "a member taken out of the group", [&] { insurgents.Remove(fixture.Zone("Charlie")); }, true },
        { "a stranger put in the group", [&] { insurgents.Add(fixture.Zone("Delta")); }, true },
        { "the world's zones listed in another order as a member changes hands",
            [&] {
                std::ranges::reverse(fixture.world->zones);
                charlie.zone_rebel_control = false;
            },
            false },
        { "the world's zones listed as before as it changes back",
            [&] {
                std::ranges::reverse(fixture.world->zones);
                charlie.zone_rebel_control = true;
            },
            true },
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.what);
        step.meddle();
        fixture.harness.Step();
        EXPECT_EQ(holds("Charlie"), step.charlieHeld);
        EXPECT_FALSE(holds("Delta"));
        // The drawing has to follow the members: Charlie is the only zone held, so without it
        // nothing is left to draw.
        EXPECT_EQ(TrianglesOf(insurgents) > 0, step.charlieHeld);
    }
}

TEST(ZoneGroupTest, APingedZonePulsesFourTimesAndComesToRestLitAndTheNextPingMovesTheHighlight)
{
    const std::unique_ptr<FixtureWorld> map = FloodPlains(true);
    FixtureWorld& fixture = *map;
    eng::Entity& entity = eng::CreateEntity("Ping Group");
    eng::MeshFilter& filter = entity.Add<eng::MeshFilter>();
    eng::MeshRenderer& renderer = entity.Add<eng::MeshRenderer>();
    auto material = std::make_shared<eng::Material>(nullptr, "Ping");
    // Blue is at its full 1.0, so the share of blue measured below can be read as the brightness
    // of the pulse.
    const eng::Color lit { 0.2f, 0.6f, 1.0f, 0.8f };
    // The colour and the renderer are in place before the first Add, since by the end of that call
    // the group has taken the material's colour as the top of its pulse.
    material->SetMainColor(lit);
    renderer.SetSharedMaterial(material);
    auto& group = entity.Add<MultiplayerPingZoneGroup>();
    group.meshFilter = &filter;
    group.meshRenderer = &renderer;
    group.debugid = "Ping Group";
    ZoneController& alpha = fixture.Zone("Alpha");
    // The last zone in the list, whatever its ident. The test needs it to be another zone than
    // Alpha.
    ZoneController& bravo = *fixture.world->zones.back();
    group.Add(alpha);
    ASSERT_TRUE(Same(group.startColor, lit)) << "the pulse runs up to the material's own colour";
    EXPECT_TRUE(group.Contains(alpha));
    EXPECT_EQ(group.HighlightedZone(), &alpha);
    EXPECT_GT(TrianglesOf(group), 0);
    // Stops game time but not the frames, so a pulse driven by game time would stand still here.
    fixture.Clock().Pause();
    // Starts at the full share, so it falls below one half only if some frame really drew the
    // outline darker.
    float lowest = 1.0f;
    for (int frame = 0; frame < 40; ++frame) {
        fixture.harness.Step(1);
        lowest = std::min(lowest, renderer.GetMaterial().MainColor().b / lit.b);
    }
    EXPECT_LT(lowest, 0.5f) << "the outline pulses, in real time while the game is paused";
    // A further forty frames take the group past its last pulse, so the colour read next is the
    // one it stays at.
    fixture.harness.Step(40);
    EXPECT_TRUE(Same(renderer.GetMaterial().MainColor(), lit)) << "it comes to rest lit";

    // Unlike the other groups, which gather members, this one keeps only the zone added last.
    group.Add(bravo);
    EXPECT_FALSE(group.Contains(alpha)) << "the first zone leaves at the next ping";
    EXPECT_TRUE(group.Contains(bravo));
    EXPECT_EQ(group.Members().size(), 1u);
}

} // namespace
} // namespace korvun::game::test
