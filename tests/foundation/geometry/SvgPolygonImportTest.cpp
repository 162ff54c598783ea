/*
 * Feeds small SVG texts and files to the polygon importer and checks the shapes, log messages and
 * errors that come back. Parse wraps a fragment in an svg root for tests that expect success;
 * tests that need another root or a refusal call ParseFromXml or ParseFromFile directly. SVG
 * points have y running down from a corner, while results are compared in a world centred on the
 * canvas with y up. A LogCapture must exist before the import whose messages a test reads.
 */
#include "tests/foundation/geometry/ShapeFixture.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace geometry_test;
using korvun::engine::SvgPolygon;

// worldsize drives the mapping: with the default 100 x 100, an SVG point (x, y) lands at (x - 50,
// 50 - y), so 60,40 becomes (10, 10).
SvgPolygon::List Parse(const std::string& body, Vector2 worldsize = { 100.0f, 100.0f }, const std::string& style = "")
{
    const std::string document = "<svg xmlns=\"http://www.w3.org/2000/svg\""
        + (style.empty() ? std::string() : " style=\"" + style + "\"") + ">" + body + "</svg>";
    const auto shapes = SvgPolygon::ParseFromXml(document, worldsize);
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
    // void.
    EXPECT_FALSE(shapes.HasError()) << shapes.ErrorText();
    return shapes.GetValue();
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(SvgPolygonImport, FixtureZonesArriveInWorldCoordinatesCounterClockwise)
{
    test_support::LogCapture log;
    const SvgPolygon::List zones = ImportZones();
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(zones[0]->ident, "west");
    EXPECT_EQ(zones[1]->ident, "east");
    EXPECT_EQ(zones[2]->ident, "round"); // inside a group: read after the shapes directly under the root

    const SvgPolygon& west = *zones[0];
    const std::vector<Vector2> expected_west { { -150, -100 }, { 0, -100 }, { 0, 100 }, { -50, 100 }, { -50, 0 },
        { -150, 0 } };
    ASSERT_EQ(west.coordinates.size(), expected_west.size());
    for (size_t i = 0; i < expected_west.size(); ++i)
        ExpectNear(WorldPoints(west)[i], expected_west[i]);
    // Halfway between the box centre (-75, 0) and the mean of the points (-66.67, 0).
    ExpectNear(west.position, { -70.8333f, 0.0f });
    // Bounds are relative to the position, not to the world: the left edge is -150 - (-70.8333) =
    // -79.1667.
    EXPECT_NEAR(west.bounds.x, -79.1667f, 1e-3f);
    EXPECT_NEAR(west.bounds.y, -100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(west.bounds.width, 150.0f);
    EXPECT_FLOAT_EQ(west.bounds.height, 200.0f);
    EXPECT_EQ(west.worldsize, kZonesWorldSize);

    // East was drawn the other way round and is turned, with one message naming the direction found.
    const std::vector<Vector2> expected_east { { 100, -100 }, { 100, 100 }, { 0, 100 }, { 0, -100 } };
    for (size_t i = 0; i < expected_east.size(); ++i)
        ExpectNear(WorldPoints(*zones[1])[i], expected_east[i]);
    EXPECT_EQ(log.At("Once"),
        std::vector<std::string> {
            "SVG polygon not drawn the right way around dir: '1'. Flipping loop direction now." });

    EXPECT_EQ(zones[2]->coordinates.size(), 48u);
    for (const auto& zone : zones)
        EXPECT_EQ(zone->ComputeLoopDirection(), SvgPolygon::CorrectDirection) << zone->ident;
}

// The position is the midpoint of the box centre and the mean of the points, so the order of steps
// shows: without the repeated (0, 0) the mean would be (6.67, 3.33) and the position (5.83, 4.17).
TEST(SvgPolygonImport, RepeatedClosingPointIsDroppedAfterThePositionIsTaken)
{
    test_support::LogCapture log;
    const SvgPolygon::List shapes = Parse("<polygon id=\"a\" points=\"50,50 60,50 60,40 50,50\"/>");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->coordinates.size(), 3u);
    // World points (0,0) (10,0) (10,10) and the copy of (0,0): mean (5, 2.5), box centre (5, 5).
    ExpectNear(shapes[0]->position, { 5.0f, 3.75f });
    EXPECT_TRUE(log.Contains("Warning",
        "Polygon's last coordinate equals the first. System has removed the duplicate coordinate. Please update the "
        "SVG/XML source."));
}

// The suffix is the shape's index in the list, not a count of clashes: the second zone has index
// 1, the third index 2 and the nameless polygon index 3.
TEST(SvgPolygonImport, IdsAreMadeUniqueAndMissingOnesNamed)
{
    test_support::LogCapture log;
    const std::string square = "points=\"0,0 0,10 10,10 10,0\"";
    const SvgPolygon::List shapes = Parse("<polygon id=\"zone\" " + square + "/><polygon id=\"zone\" " + square
        + "/><polygon id=\"zone\" " + square + "/><polygon " + square + "/>");
    std::vector<std::string> idents;
    for (const auto& shape : shapes)
        idents.push_back(shape->ident);
    EXPECT_EQ(idents, (std::vector<std::string> { "zone", "zone-1", "zone-2", "someone-forgot-to-name-this-3" }));
    EXPECT_TRUE(log.Contains("Error",
        "SVG/XML mesh file contains two or more polygons with id 'zone'. IDs must be unique! Renamed one of them to "
        "'zone-2'"));
    EXPECT_TRUE(log.Contains("Error", "A polygon inside the SVG/XML mesh file doesn't have an id."));

    // A new name that repeats an earlier shape's id is renamed again.
    const SvgPolygon::List clash = Parse(
        "<polygon id=\"x-2\" " + square + "/><polygon id=\"x\" " + square + "/><polygon id=\"x\" " + square + "/>");
    ASSERT_EQ(clash.size(), 3u);
    // The shape at index 2 first becomes x-2, which the shape at index 0 already holds, so the
    // same suffix is added once more.
    EXPECT_EQ(clash[2]->ident, "x-2-2");
}

// Shapes are collected level by level: those directly under the root, then those one container
// down in document order (group before switched), then deep. The contents of g and switch are
// read; the polygon inside a and the one with a prefixed tag name are left out, and the import
// still succeeds.
TEST(SvgPolygonImport, GroupLevelsAreReadOuterFirst)
{
    const std::string square = " points=\"0,0 0,10 10,10 10,0\"/>";
    const SvgPolygon::List shapes = Parse("<g><g><polygon id=\"deep\"" + square + "</g><polygon id=\"group\"" + square
        + "</g><polygon id=\"top\"" + square + "<switch><polygon id=\"switched\"" + square + "</switch>"
        + "<a><polygon id=\"linked\"" + square + "</a><svg:polygon id=\"prefixed\"" + square);
    std::vector<std::string> idents;
    for (const auto& shape : shapes)
        idents.push_back(shape->ident);
    EXPECT_EQ(idents, (std::vector<std::string> { "top", "group", "switched", "deep" }));
}

// Snapping goes one way: a point of an earlier shape takes over the exact place of a nearby point
// of a later one. Here the corner is 3 off in x and 4 in y, a distance of 5, and moves from (-40,
// 40) in the world to (-37, 36).
TEST(SvgPolygonImport, EarlierPointsSnapOntoLaterShapes)
{
    test_support::LogCapture log;
    // The first square's corner (10, 10) lies 3 units from the second's (13, 14); the second never moves.
    const SvgPolygon::List shapes = Parse("<polygon id=\"first\" points=\"0,0 0,10 10,10 10,0\"/>"
                                          "<polygon id=\"second\" points=\"13,14 13,30 30,30 30,14\"/>");
    ASSERT_EQ(shapes.size(), 2u);
    const std::vector<Vector2> first = WorldPoints(*shapes[0]);
    const std::vector<Vector2> second = WorldPoints(*shapes[1]);
    int on_second = 0;
    for (const Vector2& p : first)
        if (p == Vector2 { 13 - 50.0f, 50.0f - 14 }) ++on_second;
    EXPECT_EQ(on_second, 1);
    for (const Vector2& p : second)
        EXPECT_TRUE(p.x == -37.0f || p.x == -20.0f) << p.x;
    EXPECT_TRUE(log.Contains("Verbose",
        "Shifted 1 coordinates to align with other coordinates. Ideally this would've been done in photoshop."));
}

// The offset is taken off before centring: x is 610 - 10 - 600 = 0 and y is 400 - (420 - 20) = 0,
// so the first point lands on the world origin.
TEST(SvgPolygonImport, EnableBackgroundStyleShiftsTheCanvasCentre)
{
    test_support::LogCapture log;
    const SvgPolygon::List shapes = Parse("<polygon id=\"a\" points=\"610,420 700,420 700,300\"/>", { 1200.0f, 800.0f },
        "fill:none; enable-background: new 10 20 1200 800");
    ASSERT_EQ(shapes.size(), 1u);
    ExpectNear(WorldPoints(*shapes[0])[0], { 0.0f, 0.0f });
    EXPECT_TRUE(log.Contains("Verbose", "Applying CSS offset hack to center .svg image. Offset: (10, 20)"));

    // A style without the y offset is logged, yet the shapes still come back: Parse itself fails
    // the test on an error result, so its return value is not needed.
    Parse("<polygon id=\"a\" points=\"0,0 1,0 1,1\"/>", { 10.0f, 10.0f }, "enable-background: new 10");
    EXPECT_TRUE(log.Contains("Error", "Unable to parse 'y' offset coordinate for special SVG offset."));
}

// The text nan is treated like abc, although the standard float conversions accept it, so no NaN
// gets into the coordinates. The second point is read as (60, 0).
TEST(SvgPolygonImport, UnreadableNumbersCountAsZeroAndEmptyShapesAreSkipped)
{
    test_support::LogCapture log;
    const SvgPolygon::List shapes
        = Parse("<polygon id=\"bad\" points=\"abc,50 60,nan 60,40\"/><polygon id=\"empty\" points=\"  \"/>");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]->ident, "bad");
    const std::vector<Vector2> world = WorldPoints(*shapes[0]);
    // Searched rather than indexed: with the zeros in place the loop (-50, 0), (10, 50), (10, 10)
    // runs clockwise, so the import turns it and the order changes.
    EXPECT_TRUE(std::find_if(world.begin(), world.end(), [](Vector2 p) { return std::fabs(p.x + 50.0f) < 1e-3f; })
        != world.end()); // x read as 0, so -50 in the world
    EXPECT_TRUE(log.Contains("Error", "Could not read X coordinate from polygon. Raw Data: 'abc,50', id: 'bad'"));
    EXPECT_TRUE(log.Contains("Error", "Could not read Y coordinate from polygon. Raw Data: '60,nan', id: 'bad'"));
    EXPECT_TRUE(log.Contains("Warning", "Found SVG/XML polygon without coordinates."));
}

// Having no polygon is not an error, unlike having no svg element: the list is empty and nothing
// is logged at any level.
TEST(SvgPolygonImport, DrawingWithoutPolygonsGivesAnEmptyListQuietly)
{
    test_support::LogCapture log;
    EXPECT_TRUE(Parse("<rect width=\"5\" height=\"5\"/><!-- nothing --><path d=\"M0 0\"/>").empty());
    EXPECT_TRUE(log.Lines().empty());
}

// The drawing sits below another element here, and its prefix does not hide it. For polygons a
// prefix does matter, as GroupLevelsAreReadOuterFirst shows.
TEST(SvgPolygonImport, NamespacedRootIsFoundByItsLocalName)
{
    const auto shapes = SvgPolygon::ParseFromXml(
        "<doc><s:svg xmlns:s=\"http://www.w3.org/2000/svg\"><polygon id=\"a\" points=\"0,0 1,0 1,1\"/></s:svg></doc>",
        { 2.0f, 2.0f });
    ASSERT_FALSE(shapes.HasError()) << shapes.ErrorText();
    ASSERT_EQ(shapes.GetValue().size(), 1u);
}

// One bad polygon refuses the whole document: in the "no points" case polygon a is complete, yet
// b's missing attribute turns the result into an error. A point without a comma is refused too,
// while an unreadable number beside a comma is logged and read as 0.
TEST(SvgPolygonImport, BrokenFilesAreRefusedWholeWithTheReason)
{
    struct Case {
        const char* name;
        std::string document;
        std::string reason; ///< A fragment the error must hold.
    };
    const std::vector<Case> cases {
        { "not xml", "<svg><polygon id=\"a\" points=\"0,0 1,1\"></svg>", "not well-formed XML at line 1" },
        { "no drawing", "<html><body/></html>", "no svg element" },
        { "no points", "<svg>\n<polygon id=\"a\" points=\"0,0 1,0 1,1\"/>\n<polygon id=\"b\"/></svg>",
            "polygon 'b' at line 3 has no points attribute" },
        { "point without comma", "<svg>\n\n<polygon id=\"zone-7\" points=\"0,0 10 20 1,1\"/></svg>",
            "polygon 'zone-7' at line 3: point '10' is not an x and a y joined by a comma" },
        { "empty text", "", "not well-formed XML" },
        { "too many points",
            [] {
                // The limit counts the whole file, not one polygon: a holds 10000 points and b
                // 10000 plus the extra 0,0, so the total passes 20000 in b, which the error names.
                std::string points;
                for (size_t i = 0; i < SvgPolygon::kMaxShapeFilePoints / 2; ++i)
                    points += std::to_string(i % 97) + "," + std::to_string(i % 89) + " ";
                return "<svg>\n<polygon id=\"a\" points=\"" + points + "\"/>\n<polygon id=\"b\" points=\"" + points
                    + "0,0\"/></svg>";
            }(),
            "polygon 'b' at line 3: the file holds more than 20000 points, more than any map's zones" },
    };
    for (const Case& c : cases) {
        const auto shapes = SvgPolygon::ParseFromXml(c.document, { 10.0f, 10.0f });
        ASSERT_TRUE(shapes.HasError()) << c.name;
        EXPECT_NE(shapes.ErrorText().find(c.reason), std::string::npos) << c.name << ": " << shapes.ErrorText();
    }
}

TEST(SvgPolygonImport, FileErrorsNameTheFile)
{
    const test_support::TempFolder folder_of_many("vesko-shapes");
    const std::filesystem::path many = folder_of_many.Path() / "many.svg";
    std::string points;
    for (size_t i = 0; i <= SvgPolygon::kMaxShapeFilePoints; ++i)
        points += std::to_string(i % 97) + "," + std::to_string(i % 89) + " ";
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before ParseFromFile opens the file.
    std::ofstream(many) << "<svg><polygon id=\"zone\" points=\"" << points << "\"/></svg>";
    const auto crowded = SvgPolygon::ParseFromFile(many.string(), kZonesWorldSize);
    ASSERT_TRUE(crowded.HasError());
    EXPECT_EQ(crowded.ErrorText(),
        "shape file '" + many.string()
            + "': polygon 'zone' at line 1: the file holds more than 20000 points, more than any map's zones");

    const auto missing = SvgPolygon::ParseFromFile("/nonexistent/zones.svg", kZonesWorldSize);
    ASSERT_TRUE(missing.HasError());
    EXPECT_NE(missing.ErrorText().find("/nonexistent/zones.svg"), std::string::npos);
    const auto folder = SvgPolygon::ParseFromFile(VESKO_SOURCE_DIR, kZonesWorldSize);
    ASSERT_TRUE(folder.HasError());
    EXPECT_NE(folder.ErrorText().find("not a file"), std::string::npos);
}

} // namespace
