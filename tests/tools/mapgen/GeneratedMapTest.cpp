/*
 * Tests the map generator from its parts to its output: zone outlines, the hex lattice, links,
 * sites, the zone sheet and smoothed paths, then the files made from a whole map. Most tests take
 * the small fixture sketch or an altered copy, pass it through GenerateMap and inspect the
 * resulting map or the error text. MapFiles turns a map into paths and bytes, and
 * DifferingMapFiles compares these with a folder, which is how the committed files of the official
 * maps are held to their sketches. The source tree is only read; tests that change files do so in
 * a temporary folder.
 */
#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/AmbientPaths.h"
#include "tools/mapgen/MapFiles.h"
#include "tools/mapgen/ZoneCells.h"
#include "tools/mapgen/ZoneSheet.h"

#include "tests/tools/mapgen/SmallMapFixture.h"

#include "foundation/data/CSVContainer.h"
#include "tests/support/TempFolder.h"

#include "eng/io/Files.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace {

using namespace korvun::mapgen;
using eng::Vector2;

using korvun::mapgen::test::SmallMap;
using korvun::mapgen::test::SmallSketch;

// Root of the source tree, set at build time, so the committed maps are found whatever folder the
// tests run from.
const std::string kSource = VESKO_SOURCE_DIR;

// Shoelace sum over the outline's edges, with the last point joined to the first. The result is
// positive for a counter-clockwise outline and negative for a clockwise one: the square (0,0),
// (10,0), (10,10), (0,10) sums to 200 and gives 100. The products are taken in double so that
// large coordinates do not lose the small differences.
double SignedArea(const std::vector<Vector2>& outline)
{
    double sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i];
        Vector2 b = outline[(i + 1) % outline.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2;
}

// Builds cells with wobbling borders and checks them by area and by shared points, since the exact
// outlines depend on the seed.
TEST(ZoneCells, TileTheWorldCounterClockwiseWithSharedBorderPoints)
{
    std::vector<Vector2> seeds { { -120, 90 }, { 130, 110 }, { 0, -20 }, { -140, -130 }, { 120, -120 } };
    ZoneCellOptions options;
    options.world = { 400, 400 };
    options.wobble = 0.15f;
    options.seed = 9;
    auto cells = BuildZoneCells(seeds, options);
    ASSERT_FALSE(cells.HasError()) << cells.ErrorText();
    // A gap between cells lowers this sum and an overlap raises it, so it is compared with the
    // area of the 400 by 400 world.
    double total = 0;
    for (const auto& outline : cells.Value().outlines) {
        double area = SignedArea(outline);
        EXPECT_GT(area, 0) << "every outline runs counter-clockwise";
        EXPECT_FALSE(OutlineCrossesItself(outline));
        total += area;
    }
    EXPECT_NEAR(total, 400.0 * 400.0, 1.0) << "the outlines cover the world once";
    // An empty neighbour list would let the loop below pass without checking a border.
    ASSERT_FALSE(cells.Value().neighbours.empty());
    for (auto [a, b] : cells.Value().neighbours) {
        // Counts points that are exactly equal in both outlines. Two of them bound one border
        // edge, and points that are merely close do not count, because borders that differ by a
        // rounding error would leave slivers between zones.
        int shared = 0;
        for (Vector2 p : cells.Value().outlines[static_cast<std::size_t>(a)])
            for (Vector2 q : cells.Value().outlines[static_cast<std::size_t>(b)])
                shared += p == q ? 1 : 0;
        EXPECT_GE(shared, 2) << "zones " << a << " and " << b << " share a border edge point for point";
    }
    // The options hold the random seed too, so this second build has the same input in full and
    // must give the same points exactly.
    auto again = BuildZoneCells(seeds, options);
    EXPECT_EQ(again.Value().outlines, cells.Value().outlines) << "the same seeds give the same outlines";
}

TEST(ZoneCells, MergesBorderPointsTheShapeImportWouldSnapTogether)
{
    // Four seeds almost on a square's corners meet in two points a hair apart.
    std::vector<Vector2> seeds { { -100, 100 }, { 100, 101 }, { -100, -100 }, { 101, -100 } };
    ZoneCellOptions options;
    options.world = { 400, 400 };
    auto cells = BuildZoneCells(seeds, options);
    ASSERT_FALSE(cells.HasError()) << cells.ErrorText();
    for (std::size_t i = 0; i < cells.Value().outlines.size(); ++i)
        for (std::size_t j = i + 1; j < cells.Value().outlines.size(); ++j)
            for (Vector2 p : cells.Value().outlines[i])
                for (Vector2 q : cells.Value().outlines[j]) {
                    float d = Vector2::Distance(p, q);
                    // Points of two zones are either the same point or at least 6 apart. A
                    // distance between the two, say 0.5, would mean that a near-double corner was
                    // left unmerged.
                    EXPECT_TRUE(d == 0 || d >= 6) << "points " << d << " apart";
                }
}

TEST(ZoneCells, OutlineCrossingItselfIsFound)
{
    EXPECT_FALSE(OutlineCrossesItself({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
    // The same four corners in another order make a bow tie: the edge from (0,0) to (10,10)
    // crosses the one from (10,0) to (0,10) at (5,5).
    EXPECT_TRUE(OutlineCrossesItself({ { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }));
}

TEST(GeneratedMap, LinkWeightsFollowTheZonesTags)
{
    GeneratedMap map = SmallMap();
    // A link's road is the poorer of the two zones' roads: road with tarmac gives road, and trail
    // with tarmac gives trail. Between grasslands the weight stays 1, while a mountain brings it
    // to 0.1 and a forest to 0.7.
    struct Case {
        const char* from;
        const char* to;
        float weight; ///< Before a bridge's or a water crossing's change.
        CrossingRoad road;
    };
    // Alpha grassland/road, Beta mountain/trail, Charlie grassland/tarmac, Delta forest/trail, Echo grassland/tarmac.
    for (const Case& c : std::vector<Case> {
             { "Alpha", "Echo", 1.0f, CrossingRoad::Road },
             { "Echo", "Beta", 0.1f, CrossingRoad::Trail },
             { "Charlie", "Echo", 1.0f, CrossingRoad::Tarmac },
             { "Echo", "Delta", 0.7f, CrossingRoad::Trail },
         }) {
        const MapZone& from = map.zones[static_cast<std::size_t>(map.ZoneIndex(c.from))];
        // Points into the map's own links, so it is good only while the map lives and its links
        // are not changed. It stays null when the zones are not linked, which the assertion below
        // turns into a named failure.
        const MapLink* link = nullptr;
        for (const MapLink& candidate : from.links)
            if (candidate.zone == map.ZoneIndex(c.to)) link = &candidate;
        ASSERT_NE(link, nullptr) << c.from << " -> " << c.to;
        // Where the river lies decides what the link's weight becomes: no crossing makes it 0, a
        // bridge takes 12 percent off, and other terrain leaves it alone. Echo to Delta over a
        // bridge would be 0.7 * 0.88 = 0.616.
        float expected = link->terrain == CrossingTerrain::None ? 0.0f
            : link->terrain == CrossingTerrain::Bridge          ? c.weight * 0.88f
                                                                : c.weight;
        EXPECT_FLOAT_EQ(link->computed_weight, expected) << c.from << " -> " << c.to;
        EXPECT_EQ(link->road, c.road) << c.from << " -> " << c.to;
    }
}

TEST(GeneratedMap, HexCentresSitOnTheLatticeRows)
{
    const float r = 18;
    // Columns 1.5 r apart, odd columns half a row up, the grid centred on the origin.
    EXPECT_FLOAT_EQ(HexCentre(1, 0, r, 4, 4).x - HexCentre(0, 0, r, 4, 4).x, 27.0f);
    // The factor is the square root of 3, the height of a hexagon in units of r. With r 18 a row
    // is about 31.18 high and an odd column is shifted by half of that, about 15.59.
    EXPECT_NEAR(HexCentre(1, 0, r, 4, 4).y - HexCentre(0, 0, r, 4, 4).y, 1.7320508f / 2 * r, 1e-4);
    EXPECT_NEAR(HexCentre(0, 1, r, 4, 4).y - HexCentre(0, 0, r, 4, 4).y, 1.7320508f * r, 1e-4);
    // For four columns this is 9 - 54 = -45, so the first column's x depends on the number of
    // columns as well as on r.
    EXPECT_FLOAT_EQ(HexCentre(0, 0, r, 4, 4).x, r / 2 - 0.75f * 4 * r);
}

TEST(GeneratedMap, EveryHexLiesInTheZoneItNames)
{
    GeneratedMap map = SmallMap();
    // The lattice is a full rectangle: hexes outside their zone's outline are kept and marked, not
    // dropped.
    ASSERT_EQ(map.lattice.hexes.size(), static_cast<std::size_t>(map.lattice.columns * map.lattice.rows));
    for (const MapHex& hex : map.lattice.hexes) {
        ASSERT_GE(hex.zone, 0);
        const auto& outline = *map.zones[static_cast<std::size_t>(hex.zone)].polygon;
        // A hex names a zone even when its centre is outside that zone's outline. The inside_zone
        // flag records which case it is, so it has to agree with the polygon both ways.
        EXPECT_EQ(outline.Contains(hex.position), hex.inside_zone) << "hex " << hex.index;
        // Cube coordinates of a hex grid sum to zero; distances and neighbours worked out from
        // them go wrong otherwise.
        EXPECT_EQ(hex.cube_x + hex.cube_y + hex.cube_z, 0);
    }
}

TEST(GeneratedMap, LinksAcrossTheRiverAreBridgesOrWaterOnly)
{
    GeneratedMap map = SmallMap();
    int crossings = 0;
    for (const MapZone& zone : map.zones)
        for (const MapLink& link : zone.links) {
            if (link.terrain == CrossingTerrain::None) {
                // A border that cannot be crossed still has its link, so the zero weight is what
                // closes it.
                EXPECT_EQ(link.computed_weight, 0.0f);
            }
            // Links are counted as each zone lists them. The count only has to show that the river
            // touched some link, or the check above might never have run.
            if (link.terrain == CrossingTerrain::None || link.terrain == CrossingTerrain::Bridge) ++crossings;
            EXPECT_GT(link.border_length, 0.0f);
        }
    EXPECT_GT(crossings, 0) << "the brook separates some zones";
    const MapZone& mountain = map.zones[static_cast<std::size_t>(map.ZoneIndex("Beta"))];
    // The positions are stored by the number of their PositionType, so a type is looked up by
    // index and its enabled flag tells whether the zone has it.
    EXPECT_TRUE(mountain.positions[static_cast<std::size_t>(PositionType::Cave)].enabled);
}

TEST(GeneratedMap, TheSameSketchMakesTheSameBytes)
{
    // Two full runs from the sketch, so anything that varies between runs, such as unseeded
    // randomness or an address used for ordering, would show as differing bytes.
    auto first = MapFiles(SmallMap());
    auto second = MapFiles(SmallMap());
    ASSERT_FALSE(first.HasError());
    ASSERT_EQ(first.Value().size(), second.Value().size());
    // Comparing by index makes the order of the files part of the promise, not just their
    // contents.
    for (std::size_t i = 0; i < first.Value().size(); ++i) {
        EXPECT_EQ(first.Value()[i].path, second.Value()[i].path);
        EXPECT_EQ(first.Value()[i].bytes, second.Value()[i].bytes) << first.Value()[i].path;
    }
}

TEST(GeneratedMap, ZoneSheetReadsBackThroughTheGamesSheetRules)
{
    GeneratedMap map = SmallMap();
    // The sheet is read by the container from the game's own data code, so the writer's quoting
    // and number format are tested against a reader that was not written with it.
    korvun::engine::CSVContainer sheet(ZoneSheetCsv(map), "zone sheet", true, 0);
    ASSERT_EQ(sheet.Count(), static_cast<int>(map.zones.size()));
    EXPECT_EQ(sheet.colIds, ZoneSheetColumns());
    for (int row = 0; row < sheet.Count(); ++row) {
        // Rows have no other key here: row n of the sheet must be zone n of the map.
        const MapZone& zone = map.zones[static_cast<std::size_t>(row)];
        int32_t hexes = 0;
        float hostile = 0;
        std::vector<std::string> tags;
        EXPECT_EQ(sheet.GetValue(row, "ident"), zone.sketch.ident);
        ASSERT_TRUE(sheet.TryParse(row, "num_hexes", hexes));
        EXPECT_EQ(hexes, zone.num_hexes);
        ASSERT_TRUE(sheet.TryParse(row, "hostile_support_perc", hostile));
        // Exact equality of floats is meant: the written text must carry enough digits to read
        // back as the same value.
        EXPECT_EQ(hostile, zone.sketch.sheet.hostile_support_perc);
        ASSERT_TRUE(sheet.TryParse(row, "tags", tags));
        EXPECT_EQ(tags, zone.sketch.tags);
    }
    // A field is wrapped in quotes and quotes inside it are doubled. An empty field keeps its pair
    // of quotes, and the row ends with a newline.
    EXPECT_EQ(SheetRow({ "say \"hi\"", "" }), "\"say \"\"hi\"\"\",\"\"\n");
}

TEST(GeneratedMap, ASketchWhoseGeographyCannotHoldItsRoadsIsRefused)
{
    const MapSketch sketch = SmallSketch();
    // Each fault goes into a fresh copy of the good sketch, so one refusal cannot hide behind the
    // other.
    MapSketch diagonal = sketch;
    diagonal.roads.push_back({ { "Alpha", "Delta" } });
    auto refused = GenerateMap(diagonal);
    ASSERT_TRUE(refused.HasError());
    // The new road is reported as roads[3], a count from zero after the fixture's own three. Only
    // this part of the message is looked for, so text around it may change.
    EXPECT_NE(refused.ErrorText().find("small.json: roads[3] runs from Alpha to Delta, which share no border"),
        std::string::npos)
        << refused.ErrorText();
    MapSketch touching = sketch;
    touching.adjacent.emplace_back("Beta", "Charlie");
    refused = GenerateMap(touching);
    ASSERT_TRUE(refused.HasError());
    EXPECT_NE(refused.ErrorText().find("zones Beta and Charlie must share a border"), std::string::npos)
        << refused.ErrorText();
}

// Gives the zone itself, not a copy, so edits reach the sketch. The ident must name a zone of the
// sketch, since the index is used unchecked, and the reference does not outlive a change in the
// number of zones.
SketchZone& ZoneOf(MapSketch& sketch, std::string_view ident)
{
    return sketch.zones[static_cast<std::size_t>(sketch.ZoneIndex(ident))];
}

/// Each special site stands inside its zone, apart from the zone's other spots; the dam on the project's
/// position, a convoy entry nearer the world's edge than the zone's centre.
TEST(GeneratedMap, SpecialSitesStandInsideTheirZonesWhereTheirReadersNeedThem)
{
    MapSketch sketch = SmallSketch();
    // Sites are assigned, which replaces any the fixture gave, while the tag for Alpha is added to
    // the ones it has. Alpha needs that tag, because a convoy entry is refused without it.
    ZoneOf(sketch, "Charlie").sites = { ZoneSite::Dam };
    ZoneOf(sketch, "Alpha").tags.push_back("hinterlands_access");
    ZoneOf(sketch, "Alpha").sites = { ZoneSite::ConvoyEntry, ZoneSite::OilDerrick };
    ZoneOf(sketch, "Beta").sites = { ZoneSite::Cave, ZoneSite::Crater, ZoneSite::SulfurMine, ZoneSite::Lamp };
    auto generated = GenerateMap(sketch);
    ASSERT_FALSE(generated.HasError()) << generated.ErrorText();
    const GeneratedMap& map = generated.Value();
    for (const MapZone& zone : map.zones) {
        // The places a site must keep clear of: the hub and the enabled positions at first, then
        // the sites already looked at. Disabled positions are left out, as nothing stands there.
        std::vector<Vector2> spots { zone.hub };
        for (const MapPosition& position : zone.positions)
            if (position.enabled) spots.push_back(position.position);
        for (const MapSite& site : zone.sites) {
            EXPECT_TRUE(zone.polygon->Contains(site.position)) << zone.sketch.ident << " " << SiteName(site.kind);
            // The dam shares its place with the zone's lip position, which is in the list, so the
            // distance check would fail for it by design.
            if (site.kind == ZoneSite::Dam) continue;
            for (Vector2 spot : spots)
                EXPECT_GT(Vector2::Distance(spot, site.position), map.sketch.hex_radius)
                    << zone.sketch.ident << " " << SiteName(site.kind);
            // Added only after its own check, or the site would be measured against itself at
            // distance 0.
            spots.push_back(site.position);
        }
    }
    const MapZone& dam = map.zones[static_cast<std::size_t>(map.ZoneIndex("Charlie"))];
    ASSERT_EQ(dam.sites.size(), 1u);
    EXPECT_EQ(dam.sites[0].position.x, dam.positions[static_cast<std::size_t>(PositionType::Lip)].position.x);
    EXPECT_TRUE(dam.positions[static_cast<std::size_t>(PositionType::Lip)].enabled);
    const MapZone& entry = map.zones[static_cast<std::size_t>(map.ZoneIndex("Alpha"))];
    ASSERT_EQ(entry.sites.size(), 2u);
    // Distance from a point to the nearest side of the world, which runs from -300 to 300 both
    // ways: (250, -100) gives min(50, 200) = 50.
    const auto edge = [&](Vector2 p) { return std::min(300 - std::abs(p.x), 300 - std::abs(p.y)); };
    // The first site is the convoy entry, as the generated sites keep the order of the sketch's
    // list. It must be less than half as far from the edge as the hub is.
    EXPECT_LT(edge(entry.sites[0].position), edge(entry.hub) / 2);
}

TEST(GeneratedMap, ASiteInAZoneUnfitForItIsRefused)
{
    struct Case {
        const char* zone;
        ZoneSite site;
        const char* reason;
    };
    // One site in one unfit zone for each case. The reason is matched as a part of the message, so
    // Alpha's convoy case can stop before the tag that Echo's spells out.
    for (const Case& c : { Case { "Alpha", ZoneSite::Dam, "zone Alpha has a dam but no \"lip\" tag" },
             Case { "Echo", ZoneSite::ConvoyEntry,
                 "zone Echo has a convoy entry but is not an edge zone tagged \"hinterlands_access\"" },
             Case { "Alpha", ZoneSite::ConvoyEntry, "zone Alpha has a convoy entry but is not an edge zone" },
             Case { "Delta", ZoneSite::Crater, "zone Delta has the crater but no \"mountain\" tag" },
             Case { "Alpha", ZoneSite::Lamp, "zone Alpha has a lamp site but is not a Remote zone" } }) {
        // A new sketch for every case keeps the site of one case from causing the refusal of the
        // next.
        MapSketch sketch = SmallSketch();
        ZoneOf(sketch, c.zone).sites.push_back(c.site);
        auto refused = GenerateMap(sketch);
        ASSERT_TRUE(refused.HasError()) << c.reason;
        EXPECT_NE(refused.ErrorText().find(std::string("small.json: ") + c.reason), std::string::npos)
            << refused.ErrorText();
    }
}

TEST(MapFilesCheck, FindsEveryCommittedFileThatDiffersFromWhatTheSketchMakes)
{
    auto files = korvun::mapgen::MapFiles(SmallMap());
    ASSERT_FALSE(files.HasError());
    test_support::TempFolder root;
    ASSERT_FALSE(korvun::mapgen::WriteMapFiles(files.Value(), root.Path()).HasError());
    // The files just written must compare as equal first; otherwise the differences found below
    // would prove nothing.
    EXPECT_TRUE(korvun::mapgen::DifferingMapFiles(files.Value(), root.Path()).empty());

    // The two files are picked by their place in the list, scene before sheet, and the expected
    // result below names them in that same order.
    const std::string& scene = files.Value()[1].path;
    const std::string& sheet = files.Value()[2].path;
    std::string text = eng::ReadFileText(root.Path() / scene).Value();
    // The new character is sure to differ from the old one: a space becomes a tab and anything
    // else becomes a space. The length stays the same, so a comparison of sizes alone would miss
    // it.
    text[text.size() / 2] = text[text.size() / 2] == ' ' ? '\t' : ' ';
    ASSERT_FALSE(eng::WriteFileText(root.Path() / scene, text).HasError());
    // A file that is gone has to be reported like one with other contents.
    std::filesystem::remove(root.Path() / sheet);
    EXPECT_EQ(
        korvun::mapgen::DifferingMapFiles(files.Value(), root.Path()), (std::vector<std::string> { scene, sheet }));
    EXPECT_NE(korvun::mapgen::RegenerateCommand("content/maps/src/small.json")
                  .find("vesko-mapgen --root . content/maps/src/small.json"),
        std::string::npos);
}

// Names of the sketches that become test parameters. It runs when gtest registers the tests,
// before the first one starts, so a missing folder throws there. The names are sorted because a
// directory is listed in no set order.
std::vector<std::string> OfficialSketchFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kSource + "/content/maps/src"))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class OfficialMapFiles : public testing::TestWithParam<std::string> { };

/// Each committed file of an official map is what its sketch makes, and a copy of the committed files with one
/// byte of any one file changed is found to differ in that file alone.
TEST_P(OfficialMapFiles, AreCurrentAndAnyChangedByteIsFound)
{
    auto sketch = ReadMapSketch(kSource + "/content/maps/src/" + GetParam());
    ASSERT_FALSE(sketch.HasError()) << sketch.ErrorText();
    auto map = GenerateMap(sketch.Value());
    ASSERT_FALSE(map.HasError()) << map.ErrorText();
    auto files = MapFiles(map.Value());
    ASSERT_FALSE(files.HasError()) << files.ErrorText();
    // Compares the freshly made files with the committed ones and prints the command that brings
    // them up to date when they differ.
    EXPECT_EQ(DifferingMapFiles(files.Value(), kSource), std::vector<std::string> {})
        << "regenerate with: " << RegenerateCommand("content/maps/src/" + GetParam());

    // The copy is taken from the committed files, not from the generated bytes, and the edits
    // below never touch the source tree.
    test_support::TempFolder root;
    for (const MapFile& file : files.Value()) {
        // copy_file does not make folders, so the file's parents have to exist first.
        std::filesystem::create_directories((root.Path() / file.path).parent_path());
        std::filesystem::copy_file(kSource + "/" + file.path, root.Path() / file.path);
    }
    for (const MapFile& changed : files.Value()) {
        SCOPED_TRACE(changed.path);
        std::vector<uint8_t> bytes = eng::ReadFileBytes(root.Path() / changed.path).Value();
        ASSERT_FALSE(bytes.empty());
        const std::size_t at = bytes.size() / 2;
        // Flipping the lowest bit always changes the byte and keeps the file's length: 0x61
        // becomes 0x60. The byte is the middle one, index 3 of 7.
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ 1u);
        ASSERT_FALSE(eng::WriteFileBytesAtomic(root.Path() / changed.path, bytes).HasError());
        EXPECT_EQ(DifferingMapFiles(files.Value(), root.Path()), std::vector<std::string> { changed.path });
        // The same flip again restores the byte. Without it the next round would find two
        // differing files where it expects one.
        bytes[at] = static_cast<uint8_t>(bytes[at] ^ 1u);
        ASSERT_FALSE(eng::WriteFileBytesAtomic(root.Path() / changed.path, bytes).HasError());
    }
}

INSTANTIATE_TEST_SUITE_P(Sketches, OfficialMapFiles, testing::ValuesIn(OfficialSketchFiles()),
    [](const testing::TestParamInfo<std::string>& param) {
        // The name after the slash in the test's full name: small.json becomes small. gtest takes
        // only letters, digits and underscores here, so a sketch's file name must keep to them
        // apart from its extension.
        return std::filesystem::path(param.param).stem().string();
    });

} // namespace

namespace {

/// The map's ambient paths are smoothed through the author's control points: the line passes each one after its
/// stretches' pieces, runs straight where the points do, and a line of two points is left as it is.
TEST(AmbientPaths, TheSmoothedLinePassesEveryControlPointInItsPiecesOrder)
{
    // A path to smooth, the quality to do it with, and how many points should come out.
    struct Case {
        std::vector<Vector2> coordinates;
        float quality;
        std::size_t points;
    };
    // Beyond two points, the quality is the number of pieces for each stretch between control
    // points: four points at 5 give 3 * 5 + 1 = 16, and three at 4 give 2 * 4 + 1 = 9. Quality 0
    // adds no points, so three stay three.
    const std::vector<Case> cases {
        { { { 0, 0 }, { 10, 0 } }, 5.0f, 2 },
        { { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } }, 5.0f, 16 },
        { { { 0, 0 }, { 10, 10 }, { 20, 0 } }, 4.0f, 9 },
        { { { 0, 0 }, { 10, 10 }, { 20, 0 } }, 0.0f, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coordinates.size() << " points at quality " << c.quality);
        const std::vector<Vector2> line = SmoothPath(c.coordinates, c.quality);
        ASSERT_EQ(line.size(), c.points);
        // Pieces in one stretch, worked back from the result: 15 / 3 = 5 for the second case and 8
        // / 2 = 4 for the third. Control point i is then found at i * pieces. The untouched lines
        // come out as 1, so their points are compared one to one.
        const std::size_t pieces = (line.size() - 1) / (c.coordinates.size() - 1);
        for (std::size_t i = 0; i < c.coordinates.size(); ++i) {
            EXPECT_NEAR(line[i * pieces].x, c.coordinates[i].x, 1e-4f) << i;
            EXPECT_NEAR(line[i * pieces].y, c.coordinates[i].y, 1e-4f) << i;
        }
        // The control points of these cases run to the right throughout, so a step back in x could
        // only come from the smoothing overshooting.
        for (std::size_t i = 1; i < line.size(); ++i)
            EXPECT_GT(line[i].x, line[i - 1].x) << "the line never turns back, at " << i;
    }
    const std::vector<Vector2> straight = SmoothPath({ { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } }, 5.0f);
    for (const Vector2 p : straight)
        EXPECT_NEAR(p.y, 0.0f, 1e-5f) << "straight points make a straight line";
    const std::vector<Vector2> bent = SmoothPath({ { 0, 0 }, { 10, 10 }, { 20, 0 } }, 4.0f);
    // With four pieces to a stretch, point 2 is halfway from (0,0) to (10,10). A straight line
    // would have y 5 there, so more than 5 shows that the curve bulges upward.
    EXPECT_GT(bent[2].y, 5.0f) << "the bend is rounded above the straight cut between the points";
}

} // namespace
