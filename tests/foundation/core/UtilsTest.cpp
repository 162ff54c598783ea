/*
 * Pins down a wide set of helpers with literal inputs and answers: arithmetic, waves and noise,
 * geometry, curves, texts, enumerations, arrays, scene look-ups and textures. Many cases sit at
 * the edges, such as empty lists, ties, zero divisors and negative values, because callers see
 * those answers directly. Tests that draw random numbers seed the shared generator first, so that
 * a run can be repeated. Scene look-ups and the screen's own density need a live harness, and a
 * log capture has to be in place before the call whose message is checked.
 */
#include "foundation/core/Utils.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/test/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace korvun {
namespace {

using eng::Vector2;
using test_support::LogCapture;
using ::testing::ElementsAre;

// `got` is computed while the table is built, so all the calls have run before the first
// comparison.
struct IntCase {
    int32_t got, expected;
};

TEST(Utils, IntegerArithmetic)
{
    // Wrap brings negatives into range, so -7 with 5 gives 3, and a divisor of 0 returns the value
    // unchanged. 13! does not fit in 32 bits: 6227020800 less 4294967296 leaves 1932053504. ArgMax
    // and ArgMin count their first argument as index 0 and the list from 1 on, and a tie goes to
    // the earlier index, so 3 against {1, 3, 2} answers 0. NearestIndex counts the list alone and
    // answers -1 when it is empty.
    for (const IntCase& c : std::vector<IntCase> {
             { Utils::Wrap(-1, 5), 4 },
             { Utils::Wrap(-5, 5), 0 },
             { Utils::Wrap(-7, 5), 3 },
             { Utils::Wrap(7, 0), 7 },
             { Utils::ModuloDistance(4, 1, 6), 3 },
             { Utils::ModuloDistance(1, 4, 6), 3 },
             { Utils::Triangle(4), 10 },
             { Utils::CountSetBits(-1), 0 },
             { Utils::CountSetBits(0b1011), 3 },
             { Utils::Factorial(-3), 1 },
             { Utils::Factorial(6), 720 },
             { Utils::Factorial(13), static_cast<int32_t>(6227020800ULL % 4294967296ULL) },
             { Utils::binomialCoeff(5, 2), 10 },
             { Utils::ArgMax(3, std::span<const int32_t>(std::vector<int32_t> { 1, 3, 2 })), 0 },
             { Utils::ArgMax(1, std::span<const int32_t>(std::vector<int32_t> { 2, 5, 5 })), 2 },
             { Utils::ArgMin(1, std::span<const int32_t> {}), 0 },
             { Utils::ArgMin(4, std::span<const int32_t>(std::vector<int32_t> { 5, 2, 2 })), 2 },
             { Utils::NearestIndex(2, std::vector<float> { 1, 3 }), 0 },
             { Utils::NearestIndex(2, std::vector<float> {}), -1 },
         })
        EXPECT_EQ(c.got, c.expected);
    // An empty list has no nearest value. The value form says so with NaN, where the index form
    // says -1.
    EXPECT_TRUE(std::isnan(Utils::Nearest(2, std::vector<float> {})));
    EXPECT_DOUBLE_EQ(Utils::BernsteinBasis(2, 1, 0.5), 0.5);
    // The first argument is part of the mean: (1 + 2 + 3) / 3.
    EXPECT_FLOAT_EQ(Utils::Average(1.0f, std::vector<float> { 2, 3 }), 2);
    // Remap does not clamp, so 15 in the range 0 to 10 lands at 150, beyond the target. An empty
    // source range divides by zero and gives infinity.
    EXPECT_FLOAT_EQ(Utils::Remap(0, 10, 0, 100, 15), 150);
    EXPECT_TRUE(std::isinf(Utils::Remap(1, 1, 0, 1, 2)));
    // 1.05 lies within 0.1 of 1.0 and is taken; 1.5 does not, and the first value stays.
    EXPECT_FLOAT_EQ(Utils::SnapValue(1.0f, 1.05f, 0.1f), 1.05f);
    EXPECT_FLOAT_EQ(Utils::SnapValue(1.0f, 1.5f, 0.1f), 1.0f);
    EXPECT_TRUE(Utils::IsInfiniteOrNaN(std::vector<float> { 1, std::numeric_limits<float>::infinity() }));
    EXPECT_FALSE(Utils::IsInfiniteOrNaN(std::vector<float> {}));
}

TEST(Utils, EnsureIsPositiveResetsNegativesAndNamesThemOnlyWhenAsked)
{
    LogCapture log;
    float energy = -2.5f;
    Utils::EnsureIsPositive(energy, "energy");
    EXPECT_EQ(energy, 0);
    int32_t count = -3;
    // With no name the value is still reset, but nothing is logged. The single line expected below
    // is the one for "energy".
    Utils::EnsureIsPositive(count, nullptr);
    EXPECT_EQ(count, 0);
    // NaN is not less than zero in any comparison, so it passes through unchanged.
    float nan = std::nanf("");
    Utils::EnsureIsPositive(nan, "nan");
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(log.At("Info"), std::vector<std::string> { "energy dropped to -2.5. It has been reset to 0." });
}

TEST(Utils, WavesRiseHoldAndFallOnTheFractionalPart)
{
    // The sign of the time is dropped: -0.3 answers the same as 0.3.
    EXPECT_FLOAT_EQ(Utils::Wave(0.25f, 0.5f, 0.75f, -0.3f), Utils::Wave(0.25f, 0.5f, 0.75f, 0.3f));
    EXPECT_FLOAT_EQ(Utils::Wave(0), 0);
    // The default rise is half done at 0.125. The wave is at its top at 0.5 and back to 0 by 0.8,
    // and 1.5 counts as 0.5.
    EXPECT_NEAR(Utils::Wave(0.125f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(Utils::Wave(0.5f), 1);
    EXPECT_FLOAT_EQ(Utils::Wave(0.8f), 0);
    EXPECT_FLOAT_EQ(Utils::Wave(1.5f), 1);
    EXPECT_NEAR(Utils::Sinusoidal(0, 10, 0), 10, 1e-5f);
    // The uneven step lands on fractional times on both sides of zero, where the noise must still
    // stay within its two limits.
    for (float t = -3; t < 3; t += 0.37f) {
        const float noise = Utils::PerlinNoise(2, 4, t);
        EXPECT_GE(noise, 2);
        EXPECT_LE(noise, 4);
    }
}

TEST(Utils, PerlinNoiseIsTheMidpointAtWholeTimesAndSmoothBetween)
{
    // Gradient noise is nought at its lattice points and continuous across them, so a sway swings through the
    // middle of its range at every whole time and never jumps.
    const struct {
        float min, max, t;
    } cases[] = { { 2, 4, 0 }, { -3, 3, 1 }, { -3, 3, 7 }, { -0.5f, 0.5f, 255 }, { 0, 10, 256 }, { -5, 5, 1000 },
        { -5, 5, -3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const float middle = c.min + (c.max - c.min) * 0.5f;
        EXPECT_FLOAT_EQ(Utils::PerlinNoise(c.min, c.max, c.t), middle);
        const float spread = c.max - c.min;
        // A thousandth of a time unit away, the noise may have moved by no more than 0.002 of the
        // range. For the range -3 to 3 that is 0.012, so a jump at a whole time would fail.
        EXPECT_NEAR(Utils::PerlinNoise(c.min, c.max, c.t - 1e-3f), middle, spread * 2e-3f);
        EXPECT_NEAR(Utils::PerlinNoise(c.min, c.max, c.t + 1e-3f), middle, spread * 2e-3f);
    }
    // Between its lattice points the noise moves: a quarter of the way along, some lattice points lean the sway.
    int moved = 0;
    for (int k = 0; k < 16; ++k)
        moved += Utils::PerlinNoise(0, 1, static_cast<float>(k) + 0.25f) != 0.5f ? 1 : 0;
    // A lattice point may happen to give exactly the middle, so more than half of the 16 is asked
    // for, not all.
    EXPECT_GT(moved, 8);
}

TEST(Utils, DistributeRandomSpreadsUnitsAndReportsNoBuckets)
{
    engine::Rand::Default().Seed(17);
    const std::vector<int32_t> two = Utils::DistributeRandom(4, 2, true);
    // Two units over four buckets go to two different ones, whichever are drawn. With 7 units over
    // 3 buckets, none may stay empty.
    EXPECT_EQ(std::count(two.begin(), two.end(), 1), 2);
    EXPECT_EQ(std::count(two.begin(), two.end(), 0), 2);
    const std::vector<int32_t> seven = Utils::DistributeRandom(3, 7, true);
    EXPECT_EQ(std::accumulate(seven.begin(), seven.end(), 0), 7);
    EXPECT_TRUE(std::ranges::all_of(seven, [](int32_t v) { return v >= 1; }));
    LogCapture log;
    EXPECT_TRUE(Utils::DistributeRandom(0, 3, false).empty());
    // With no buckets the answer is empty and the error is logged once for each unit, here 3
    // times.
    EXPECT_EQ(log.CountContaining("Error", "DistributeRandom bucket out of bounds. buckets: 0 count:3"), 3);
    EXPECT_FALSE(Utils::Chance(0));
}

TEST(Utils, SegmentsLinesAndRays)
{
    // The segments touch only at the end point (1, 1), and that counts as a crossing. The next
    // pair overlaps along one line, has no single crossing point, and answers nothing.
    const auto shared = Utils::LineSegmentIntersection({ 0, 0 }, { 1, 1 }, { 1, 1 }, { 2, 0 });
    ASSERT_TRUE(shared.has_value());
    EXPECT_FLOAT_EQ(shared->x, 1);
    EXPECT_FLOAT_EQ(shared->y, 1);
    EXPECT_FALSE(Utils::LineSegmentIntersection({ 0, 0 }, { 2, 0 }, { 1, 0 }, { 3, 0 }).has_value());
    const auto crossing = Utils::LineSegmentIntersection({ 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 });
    ASSERT_TRUE(crossing.has_value());
    EXPECT_FLOAT_EQ(crossing->x, 1);
    EXPECT_FALSE(Utils::LineSegmentRayTest({ 0, 0 }, { 1, 0 }, { 1, -1 }, { 1, 1 }));
    EXPECT_TRUE(Utils::LineSegmentRayTest({ 0, 0 }, { 1, 0 }, { -1, -1 }, { -1, 1 }));
    // The arguments stand for endless lines: the second pair starts at y = 1, yet the two meet at
    // (5, 0). Parallel lines answer nothing.
    const auto lines = Utils::LineIntersectionPoint({ 0, 0 }, { 1, 0 }, { 5, 1 }, { 5, 2 });
    ASSERT_TRUE(lines.has_value());
    EXPECT_FLOAT_EQ(lines->x, 5);
    EXPECT_FALSE(Utils::LineIntersectionPoint({ 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }).has_value());
    // The larger root comes first. A negative discriminant, as in x² + 1, gives an empty list.
    EXPECT_THAT(Utils::SolveQuadratic(1, -3, 2), ElementsAre(2, 1));
    EXPECT_TRUE(Utils::SolveQuadratic(1, 0, 1).empty());
    struct Segment {
        Vector2 a, b;
    };
    const std::vector<Vector2> tangent = Utils::CircleLinesegment({ 0, 1 }, 1, Segment { { -2, 0 }, { 2, 0 } });
    // The circle only touches the segment, at (0, 0). The double root is reported as two equal
    // points, not as one.
    ASSERT_EQ(tangent.size(), 2u);
    EXPECT_FLOAT_EQ(tangent[0].x, tangent[1].x);
    // The foot of the perpendicular is held within the segment: x = 5 falls back to the end at 2,
    // while x = 1 lies inside and is kept.
    EXPECT_EQ(Utils::SegmentNearestPoint({ 5, 5 }, { 0, 0 }, { 2, 0 }).x, 2);
    EXPECT_EQ(Utils::SegmentNearestPoint({ 1, 5 }, { 0, 0 }, { 2, 0 }).x, 1);
    EXPECT_EQ(Utils::SideToLine({ 0, 0 }, { 1, 0 }, { 0, 1 }), 1);
    EXPECT_EQ(Utils::SideToLine({ 0, 0 }, { 1, 0 }, { 0, -1 }), -1);
    EXPECT_NEAR(Utils::SetFacing({ 0, 1 }, 0), 90, 1e-4);
    EXPECT_EQ(Utils::CrossSign({ 1, 0 }, { 0, 1 }), 1);
}

TEST(Utils, CurvesHullsAndLayouts)
{
    const std::vector<Vector2> one { { 3, 4 } };
    // A single control point is the whole curve, so the answer does not depend on the position
    // along it.
    for (double delta : { 0.0, 0.3, 1.0 }) {
        EXPECT_FLOAT_EQ(Utils::BezierCurve(one, delta).x, 3);
        EXPECT_FLOAT_EQ(Utils::BezierCurve(one, delta).y, 4);
    }
    LogCapture log;
    EXPECT_EQ(Utils::BezierCurve(std::vector<Vector2> {}, 0.5).x, 0);
    EXPECT_TRUE(log.Contains("Warning", "Cannot calculate a bezier curve point without any control points."));
    const std::vector<Vector2> square { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    // The answer holds indices, not points. The hull runs (0, 1), (0, 0), (1, 0), (1, 1).
    EXPECT_THAT(Utils::GiftWrap(square), ElementsAre(3, 0, 1, 2));
    EXPECT_TRUE(Utils::GiftWrap(std::vector<Vector2> {}).empty());
    const Vector2 four = Utils::TriforceLayout(4, 5, 2);
    EXPECT_EQ(four.x, 0);
    const Vector2 three = Utils::TriforceLayout(3, 3, 2);
    EXPECT_FLOAT_EQ(three.x, -1.2f);
    EXPECT_FLOAT_EQ(three.y, 1.2f);
    std::vector<Vector2> circle;
    Utils::Circle(circle, 0.25f, 2, { 1, 1 });
    // Steps of a quarter turn give four points and a fifth that closes the circle. The first lies
    // straight above the centre, at y = 1 + 2.
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_NEAR(circle[0].x, 1, 1e-5);
    EXPECT_NEAR(circle[0].y, 3, 1e-5);
    std::vector<Vector2> bean;
    Utils::BeanCurve(bean, 1, { 5, 5 }, 16, 3, 3);
    ASSERT_EQ(bean.size(), 16u);
    // Start values beyond any point of the curve, so the first point replaces both. The middle of
    // the extent must then be the centre's x.
    float min_x = 1e9f, max_x = -1e9f;
    for (const Vector2& p : bean) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
    }
    EXPECT_NEAR((min_x + max_x) * 0.5f, 5, 1e-4);
    // The mid-point curve passes through the midpoints of the edges and is pulled towards the corners.
    const Vector2 mid = Utils::MidPointCubicCurve(square, 0.25f, true);
    EXPECT_NEAR(mid.x, 0.5f, 1e-5);
    EXPECT_NEAR(mid.y, 0, 1e-5);
    // Halfway between the edge midpoints (0.5, 0) and (1, 0.5) a straight line would pass through
    // (0.75, 0.25). The curve lies nearer to the corner (1, 0).
    const Vector2 pulled = Utils::MidPointCubicCurve(square, 0.375f, true);
    EXPECT_NEAR(pulled.x, 0.875f, 1e-5);
    EXPECT_NEAR(pulled.y, 0.125f, 1e-5);
}

TEST(Utils, Texts)
{
    EXPECT_EQ(Utils::FormatBinary(0), "0");
    EXPECT_EQ(Utils::FormatBinary(5), "101");
    // Digits are grouped in fours from the right, with a blank before each full group. A number
    // that fills its groups therefore starts with a blank, while 22 gives "1 0110".
    EXPECT_EQ(Utils::FormatBinary(15), " 1111");
    EXPECT_EQ(Utils::FormatBinary(22), "1 0110");
    EXPECT_EQ(Utils::FormatBinary(255), " 1111 1111");
    EXPECT_TRUE(Utils::ParseCSS("   ").empty());
    EXPECT_EQ(Utils::ParseCSS("a:1;b : 2 "), (std::map<std::string, std::string> { { "a", "1" }, { "b", "2" } }));
    // A part without a colon is stored under the empty key. For a repeated key the last value
    // wins.
    EXPECT_EQ(Utils::ParseCSS("x"), (std::map<std::string, std::string> { { "", "x" } }));
    EXPECT_EQ(Utils::ParseCSS("a:1;a:2"), (std::map<std::string, std::string> { { "a", "2" } }));
    EXPECT_EQ(Utils::ParseCSS("fill: red; stroke:blue"),
        (std::map<std::string, std::string> { { "fill", "red" }, { "stroke", "blue" } }));
    using namespace std::chrono_literals;
    EXPECT_EQ(Utils::ShortTimePretty(0s), "now");
    EXPECT_EQ(Utils::ShortTimePretty(59s), "59s");
    EXPECT_EQ(Utils::ShortTimePretty(1min), "1 min");
    // Whole units are kept and the rest is cut off: 150 seconds are 2.5 minutes and read as 2.
    EXPECT_EQ(Utils::ShortTimePretty(150s), "2 mins");
    EXPECT_EQ(Utils::ShortTimePretty(1h), "1 hour");
    EXPECT_EQ(Utils::ShortTimePretty(90min), "1 hours");
    EXPECT_EQ(Utils::ShortTimePretty(48h), "2 days");
    EXPECT_EQ(Utils::ShortTimePretty(-5s), "-5s");
    // Two edits: drop the "f" and add an "n".
    EXPECT_EQ(Utils::LevenshteinDistance("flaw", "lawn"), 2);
    EXPECT_EQ(Utils::LevenshteinDistance("", "abc"), 3);
    EXPECT_EQ(Utils::BriselDistance("abc", "ABC"), -3);
    EXPECT_EQ(Utils::EscapeUrlParameters(std::string("a b")), "a%20b");
    EXPECT_EQ(Utils::EscapeUrlParameters(std::string("k=v&x~y")), "k%3Dv%26x~y");
    // No text stays no text, which keeps it distinct from an empty one.
    EXPECT_EQ(Utils::EscapeUrlParameters(std::nullopt), std::nullopt);
    // With no characters to mix in, the checksum is still its starting value.
    EXPECT_EQ(Utils::QuickChecksum(""), Utils::CHECKSUM_OFFSET_BASIS);
    EXPECT_NE(Utils::QuickChecksum("a"), Utils::QuickChecksum("b"));
    EXPECT_EQ(Utils::GetHexState("HalfHex", "active"), "activeHalf");
    EXPECT_EQ(Utils::GetHexState("other", "active"), "active");
    EXPECT_THAT(Utils::SystemInformation(), ::testing::StartsWith("PC OS - "));
}

TEST(Utils, PlaceholderNamesDrawFromTheSharedGenerator)
{
    engine::Rand::Default().Seed(3);
    const std::string name = Utils::LorumIpsumName(2);
    ASSERT_EQ(name.back(), ' ');
    const size_t blank = name.find(' ');
    EXPECT_GE(blank, 3u);
    // The second word's length: the total less the first word and the two blanks. For "Abcd Efg "
    // that is 9 - 4 - 2 = 3.
    EXPECT_GE(name.size() - blank - 2, 3u);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0])));
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[blank + 1])));
    EXPECT_EQ(Utils::LorumIpsumName(0), "");
    const std::string native = Utils::RandomNativeName(1);
    EXPECT_FALSE(native.empty());
    EXPECT_NE(native.front(), ' ');
}

enum class Speed : int32_t { Pause = 0, Play = 1, Fast = 2, Faster = 3 };
// Gives the parser the names. Play and Fast are 1 and 2, so combined they make 3, which is Faster;
// the parsing test uses this.
ENG_ENUM(Speed, "Speed", { "Pause", 0 }, { "Play", 1 }, { "Fast", 2 }, { "Faster", 3 })

TEST(Utils, EnumerationsParseAndStep)
{
    // Starts at a value other than zero, so the check after the failed parse shows that failure
    // also writes Pause into the result.
    Speed parsed = Speed::Fast;
    EXPECT_FALSE(Utils::TryParseEnum("", parsed, false));
    EXPECT_EQ(parsed, Speed::Pause);
    EXPECT_FALSE(Utils::TryParseEnum("Slow", parsed, false));
    EXPECT_FALSE(Utils::TryParseEnum("fast", parsed, false));
    EXPECT_TRUE(Utils::TryParseEnum("fast", parsed, true));
    EXPECT_EQ(parsed, Speed::Fast);
    // A number is accepted with blanks around it, even when no member has that value.
    EXPECT_TRUE(Utils::TryParseEnum(" 7 ", parsed, false));
    EXPECT_EQ(static_cast<int32_t>(parsed), 7);
    EXPECT_TRUE(Utils::TryParseEnum("Play, Fast", parsed, false));
    EXPECT_EQ(parsed, Speed::Faster);
    // After the last member comes the first again.
    EXPECT_EQ(Utils::NextEnumValueWithWrapAround(Speed::Faster), Speed::Pause);
    EXPECT_EQ(Utils::NextEnumValueWithWrapAround(Speed::Play), Speed::Fast);
}

TEST(Utils, ArraysAreNewAndTheArgumentsStay)
{
    const std::vector<int32_t> values { 1, 2, 1, 3 };
    EXPECT_THAT(Utils::ArrayRemoveAll(std::span<const int32_t>(values), 1), ElementsAre(2, 3));
    // The 1 is an index here, so the element 2 goes. In the call above it is a value, and both
    // ones go.
    EXPECT_THAT(Utils::ArrayRemoveAt(std::span<const int32_t>(values), 1), ElementsAre(1, 1, 3));
    EXPECT_THAT(Utils::ArrayPush(std::span<const int32_t>(values), 9), ElementsAre(1, 2, 1, 3, 9));
    EXPECT_THAT(values, ElementsAre(1, 2, 1, 3));
    // The keys are sorted and each label moves with its key.
    const auto [keys, labels] = Utils::PairwiseSort(std::vector<int> { 3, 1, 2 }, std::vector<char> { 'c', 'a', 'b' });
    EXPECT_THAT(keys, ElementsAre(1, 2, 3));
    EXPECT_THAT(labels, ElementsAre('a', 'b', 'c'));
    const std::vector<int32_t> more { 7 };
    EXPECT_THAT(Utils::Combine<int32_t>({ values, more }), ElementsAre(1, 2, 1, 3, 7));
}

TEST(Utils, ObjectPathsAndSceneLookups)
{
    eng::test::Harness harness;
    eng::Entity& foo = eng::CreateEntity("Foo");
    eng::Entity& bar = eng::CreateEntity("Bar", &foo.GetTransform());
    EXPECT_EQ(Utils::GetObjectPath(&bar), "Foo/Bar");
    // The cast picks the entity overload; a bare nullptr would suit the transform one as well.
    EXPECT_EQ(Utils::GetObjectPath(static_cast<const eng::Entity*>(nullptr)), "null");
    EXPECT_EQ(Utils::GetObjectPath(&bar.GetTransform()), "Foo/Bar");
    EXPECT_EQ(Utils::FindComponentInScene<eng::Transform>(foo.GetScene(), false), &foo.GetTransform());
    // Foo's own transform and that of its child: the search goes below the root entities.
    EXPECT_EQ(Utils::FindComponentsInScene<eng::Transform>(foo.GetScene(), false).size(), 2u);
}

} // namespace
} // namespace korvun

#include "eng/render/Texture.h"

namespace korvun {
namespace {

TEST(UtilsScreen, DensityScalingTexturesAndDownscaling)
{
    // 288 is three times the desktop density of 96. The second argument caps the factor at 2, and
    // a negative one lifts the cap, giving 3.
    EXPECT_FLOAT_EQ(Utils::ScaleWithDPI(1, 2, 288), 2);
    EXPECT_FLOAT_EQ(Utils::ScaleWithDPI(1, -1, 288), 3);
    LogCapture log;
    EXPECT_FLOAT_EQ(Utils::ScaleWithDPI(1.5f, 2, 0), 1.5f);
    EXPECT_FLOAT_EQ(Utils::ScaleWithDPI(1.5f, 2, 0), 1.5f);
    // Reported through the once-only level, which each logger prints the first time only.
    ASSERT_FALSE(log.At("Once").empty());
    EXPECT_NE(log.At("Once")[0].find("screen density is not available"), std::string::npos);

    {
        // The running screen's density: the headless screen has the desktop's 96.
        eng::test::Harness harness;
        EXPECT_FLOAT_EQ(Utils::ScaleWithDPI(1.5f, -1), 1.5f);
        EXPECT_TRUE(Utils::OpenUrl("file:///etc/passwd")); // refused by the screen, answered true all the same
    }

    const std::shared_ptr<eng::Texture> white = Utils::emptyWhiteTexture();
    // Equal pointers: the texture is made once and then shared, so writing to it would show for
    // every user.
    EXPECT_EQ(white, Utils::emptyWhiteTexture());
    EXPECT_EQ(white->GetPixel(0, 0).r, 1);

    const std::shared_ptr<eng::Texture> up = Utils::CreatePyramidTexture(8, 8, true);
    EXPECT_EQ(up->GetPixel(4, 0).a, 1); // the wide base at the first row
    EXPECT_EQ(up->GetPixel(0, 0).a, 0);
    EXPECT_EQ(up->GetPixel(1, 7).a, 0); // near the apex only the middle is filled

    auto wide = std::make_shared<eng::Texture>(512, 256);
    // A limit above the larger side gives back the same texture. A limit equal to it already gives
    // a new one, although the size does not change.
    EXPECT_EQ(Utils::DownscaleTex2DWithLimit(wide, 1024), wide);
    const std::shared_ptr<eng::Texture> copy = Utils::DownscaleTex2DWithLimit(wide, 512);
    EXPECT_NE(copy, wide);
    EXPECT_EQ(copy->Width(), 512);
    EXPECT_EQ(copy->Height(), 256);
    auto checker = std::make_shared<eng::Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checker->SetPixel(x, y, (x + y) % 2 == 0 ? eng::Color::White() : eng::Color { 0, 0, 0, 1 });
    // Each side is halved, from 4 to 2. A factor of 2 would enlarge, so the texture itself comes
    // back untouched.
    const std::shared_ptr<eng::Texture> half = Utils::DownscaleTex2DByScale(checker, 0.5f);
    EXPECT_EQ(half->Width(), 2);
    EXPECT_EQ(Utils::DownscaleTex2DByScale(checker, 2), checker);
}

} // namespace
} // namespace korvun
