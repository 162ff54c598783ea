// The even-odd union's shortcuts (a path apart from the rest kept as it is, one touching the rest joined by a
// plain union, paths that need repair traced from their edges at once) answer what the library's symmetric
// difference answers, on hand-made cases and on every shape file the shape fuzzer starts from.

#include "foundation/geometry/PolygonClipper.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/io/Files.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::Vector2;
using korvun::engine::PolygonClipper;
using korvun::engine::SvgPolygon;
using Path = PolygonClipper::Path;

/// Whether the loops hold the same points in the same order from some start, each within `tolerance`.
bool SameLoop(const Path& a, const Path& b, float tolerance)
{
    if (a.size() != b.size()) return false;
    for (size_t start = 0; start < b.size(); ++start) {
        bool same = true;
        for (size_t i = 0; i < a.size() && same; ++i) {
            const Vector2 d = a[i] - b[(start + i) % b.size()];
            same = std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance;
        }
        if (same) return true;
    }
    return false;
}

struct Answer {
    std::optional<std::vector<Path>> loops;
    std::vector<size_t> repaired;
};

Answer Unite(const std::vector<Path>& paths, PolygonClipper::Route route)
{
    Answer answer;
    answer.loops = PolygonClipper::UnionEvenOdd(paths, &answer.repaired, route);
    return answer;
}

/// The two answers cover the same area with the same loops, in any order and from any start, each loop's area
/// within a thousandth of a unit of the other's.
void ExpectSameUnion(const std::vector<Path>& paths)
{
    const Answer shortest = Unite(paths, PolygonClipper::Route::Shortest);
    const Answer library = Unite(paths, PolygonClipper::Route::Library);
    ASSERT_EQ(shortest.loops.has_value(), library.loops.has_value());
    EXPECT_EQ(shortest.repaired, library.repaired);
    if (!library.loops) return;
    ASSERT_EQ(shortest.loops->size(), library.loops->size());
    std::vector<double> areas_shortest;
    std::vector<double> areas_library;
    for (const Path& loop : *shortest.loops)
        areas_shortest.push_back(PolygonClipper::SignedArea(loop));
    for (const Path& loop : *library.loops)
        areas_library.push_back(PolygonClipper::SignedArea(loop));
    std::sort(areas_shortest.begin(), areas_shortest.end());
    std::sort(areas_library.begin(), areas_library.end());
    for (size_t i = 0; i < areas_library.size(); ++i)
        EXPECT_NEAR(areas_shortest[i], areas_library[i], 1e-3 * std::max(1.0, std::fabs(areas_library[i]))) << i;
    // Loops are matched by their points: every loop of one answer is a loop of the other. The library rounds a
    // crossing onto a grid fitted to what it is given, and the shortcuts give it less, so a crossing may move by
    // up to a unit (a thousandth of the map's unit in a merge); corners the paths had come back exactly.
    for (const Path& loop : *shortest.loops)
        EXPECT_TRUE(std::any_of(library.loops->begin(), library.loops->end(),
            [&](const Path& other) { return SameLoop(loop, other, 1.0f); }))
            << "a loop of " << loop.size() << " points the library does not give";
}

/// Whether a point lies inside the loops under the even-odd rule: what the union of paths must cover.
bool InsideEvenOdd(const std::vector<Path>& loops, Vector2 point)
{
    bool inside = false;
    for (const Path& loop : loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const Vector2 a = loop[i];
            const Vector2 b = loop[j];
            if ((a.y > point.y) == (b.y > point.y)) continue;
            const double x
                = a.x + (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) / (b.y - a.y);
            if (point.x < x) inside = !inside;
        }
    return inside;
}

/// Points on a grid over the paths where the answer's loops and the paths themselves disagree.
int WronglyCovered(const std::vector<Path>& paths, const std::vector<Path>& answer)
{
    Vector2 low = paths.front().front();
    Vector2 high = low;
    for (const Path& path : paths)
        for (const Vector2& p : path) {
            low = { std::min(low.x, p.x), std::min(low.y, p.y) };
            high = { std::max(high.x, p.x), std::max(high.y, p.y) };
        }
    constexpr int kSide = 120;
    int wrong = 0;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            // Off the grid of round numbers the drawings use, so that no sample lies on an edge.
            const Vector2 point { low.x + (high.x - low.x) * (static_cast<float>(i) + 0.37f) / kSide,
                low.y + (high.y - low.y) * (static_cast<float>(j) + 0.61f) / kSide };
            if (InsideEvenOdd(answer, point) != InsideEvenOdd(paths, point)) ++wrong;
        }
    return wrong;
}

Path SquarePath(float x, float y, float side)
{
    return { { x, y }, { x + side, y }, { x + side, y + side }, { x, y + side } };
}

TEST(EvenOddUnion, ShortcutsAnswerWhatTheLibraryAnswers)
{
    struct Case {
        const char* name;
        std::vector<Path> paths;
        size_t loops;
    };
    const std::vector<Case> cases {
        { "one square", { SquarePath(0, 0, 10) }, 1 },
        { "three squares apart", { SquarePath(0, 0, 10), SquarePath(20, 0, 10), SquarePath(0, 30, 5) }, 3 },
        { "boxes that touch at a corner only", { SquarePath(0, 0, 10), SquarePath(10, 10, 10) }, 2 },
        { "neighbours sharing an edge", { SquarePath(0, 0, 10), SquarePath(10, 0, 10) }, 1 },
        { "neighbours sharing part of an edge", { SquarePath(0, 0, 10), SquarePath(10, 5, 10) }, 1 },
        { "an overlap cut out", { SquarePath(0, 0, 10), SquarePath(5, 5, 10) }, 2 },
        { "a cross of two bars leaves four arms",
            { { { 0, 10 }, { 30, 10 }, { 30, 20 }, { 0, 20 } }, { { 10, 0 }, { 20, 0 }, { 20, 30 }, { 10, 30 } } }, 4 },
        { "an overlap beside a run both outlines share",
            { { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } },
                { { 5, 5 }, { 10, 5 }, { 10, 10 }, { 18, 10 }, { 18, 15 }, { 5, 15 } } },
            2 },
        { "a square inside another leaves a hole", { SquarePath(0, 0, 30), SquarePath(10, 10, 5) }, 2 },
        { "a square around an earlier one leaves a hole", { SquarePath(10, 10, 5), SquarePath(0, 0, 30) }, 2 },
        { "a square inside another along its edge", { SquarePath(0, 0, 30), SquarePath(0, 10, 5) }, 1 },
        { "the same square twice cancels", { SquarePath(0, 0, 10), SquarePath(0, 0, 10) }, 0 },
        { "apart, then one over both",
            { SquarePath(0, 0, 10), SquarePath(20, 0, 10), { { 5, 5 }, { 25, 5 }, { 25, 8 }, { 5, 8 } } }, 3 },
        { "a bow tie repaired beside a square",
            { { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, SquarePath(20, 0, 10) }, 3 },
        { "two bow ties repaired over each other",
            { { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, { { 5, 2 }, { 15, 12 }, { 15, 2 }, { 5, 12 } } }, 6 },
        { "a bow tie repaired over a square", { SquarePath(2, 2, 6), { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } } },
            4 },
        { "a star drawn in one stroke leaves its middle out",
            { { { 0, 0 }, { 50, 100 }, { 100, 0 }, { 0, 60 }, { 100, 60 } } }, 5 },
        { "three edges crossing at one point", { { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 }, { 5, 0 }, { 5, 10 } } },
            5 },
        { "an outline crossing itself over a square it crosses",
            { SquarePath(20, 20, 60), { { 0, 0 }, { 100, 100 }, { 100, 0 }, { 0, 100 }, { 50, 0 }, { 50, 100 } } },
            11 },
        { "two outlines crossing themselves that share an edge",
            { { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } }, { { 10, 0 }, { 20, 10 }, { 20, 0 }, { 10, 10 } } }, 3 },
        { "a ring of four around a gap",
            { SquarePath(0, 0, 10), SquarePath(10, 0, 10), SquarePath(10, 10, 10),
                { { 0, 10 }, { 10, 10 }, { 10, 20 }, { 0, 20 } }, SquarePath(20, 20, 10) },
            2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameUnion(c.paths);
        const Answer shortest = Unite(c.paths, PolygonClipper::Route::Shortest);
        ASSERT_TRUE(shortest.loops.has_value());
        EXPECT_EQ(shortest.loops->size(), c.loops);
        EXPECT_EQ(WronglyCovered(c.paths, *shortest.loops), 0);
    }
}

TEST(EvenOddUnion, PathsApartComeBackAsTheyWereInTheirOrder)
{
    const std::vector<Path> paths { SquarePath(0, 0, 10), SquarePath(20, 0, 10), SquarePath(0, 30, 5) };
    const Answer shortest = Unite(paths, PolygonClipper::Route::Shortest);
    const Answer library = Unite(paths, PolygonClipper::Route::Library);
    ASSERT_TRUE(shortest.loops && library.loops);
    EXPECT_EQ(*shortest.loops, *library.loops); // nothing crosses: the very points, in the same order
}

// Every committed seed of the shape fuzzer, its polygons united as the map unites zones (first two, then all):
// the answer covers what the paths cover under the even-odd rule, and where the library's one pass over every
// path answers that too, both hold the same area. One seed (self-crossing-loops.svg) is an outline crossing
// itself into many loops where the one pass left out part of the area and the shortcuts do not. The files of
// tests/fixtures/shapes/crossing go the same way: fuzzed outlines crossing themselves over each other, where each
// loop of the second toggled on its own against the first left out part of the area (1,295 and 193 points
// wrong). They are kept out of the seeds, whose inputs a run mutates: among them, the
// fuzzer's rate fell from about 2,000 inputs a second to about 800.
TEST(EvenOddUnion, SeedShapesUniteAsTheLibraryUnitesThem)
{
    const test_support::LogCapture quiet; // the seeds' faults are logged as they are read
    const std::filesystem::path source = VESKO_SOURCE_DIR;
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder :
        { source / "fuzz" / "corpus" / "Shapes", source / "tests" / "fixtures" / "shapes" / "crossing" })
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    size_t united = 0;
    size_t library_wrong = 0;
    for (const std::filesystem::path& file : files) {
        const eng::IoValue<std::string> text = eng::ReadFileText(file.string());
        ASSERT_FALSE(text.HasError()) << text.ErrorText();
        const auto shapes = SvgPolygon::ParseFromXml(text.Value(), { 1200.0f, 800.0f });
        if (shapes.HasError()) continue;
        std::vector<Path> paths;
        for (const auto& polygon : shapes.GetValue()) {
            const std::vector<Vector2> path = polygon->ToPath(1000.0f, eng::Matrix4x4::Identity());
            const bool map_sized = std::all_of(path.begin(), path.end(),
                [](const Vector2& p) { return std::fabs(p.x) < 1e9f && std::fabs(p.y) < 1e9f; });
            if (map_sized) paths.push_back(path);
        }
        if (paths.empty()) continue;
        SCOPED_TRACE(file.filename().string());
        std::vector<std::vector<Path>> sets { paths };
        if (paths.size() > 2) sets.push_back({ paths[0], paths[1] });
        for (const std::vector<Path>& set : sets) {
            const Answer shortest = Unite(set, PolygonClipper::Route::Shortest);
            const Answer library = Unite(set, PolygonClipper::Route::Library);
            ASSERT_TRUE(shortest.loops && library.loops);
            EXPECT_EQ(shortest.repaired, library.repaired);
            EXPECT_EQ(WronglyCovered(set, *shortest.loops), 0);
            if (WronglyCovered(set, *library.loops) != 0) {
                ++library_wrong;
                continue;
            }
            double area_shortest = 0.0;
            double area_library = 0.0;
            for (const Path& loop : *shortest.loops)
                area_shortest += PolygonClipper::SignedArea(loop);
            for (const Path& loop : *library.loops)
                area_library += PolygonClipper::SignedArea(loop);
            EXPECT_NEAR(area_shortest, area_library, 1e-5 * std::max(1.0, std::fabs(area_library)));
        }
        ++united;
    }
    EXPECT_GT(united, 100u) << "the seeds were not found or not read";
    EXPECT_GE(library_wrong, 1u) << "the seed the one pass got wrong is gone";
}

} // namespace
