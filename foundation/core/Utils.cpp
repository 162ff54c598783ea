/*
 * Collects stateless helpers for integer and float maths, plane geometry, curves, random picks,
 * text handling and system facts. Most work only on their arguments; the random ones draw from the
 * shared Rand source, so their results depend on what was drawn before. Larger helpers build on
 * smaller ones: the midpoint curve hands three control points to BezierCurve, which weights them
 * through BernsteinBasis and Factorial, and CircleSegment filters the roots from SolveQuadratic.
 * The text side shares SplitAt, Trimmed and ToUtf16. Bad input is mostly answered with a neutral
 * value such as nullopt, NaN, -1 or an empty list, sometimes with a log line.
 */
#include "foundation/core/Utils.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"

#include "eng/core/Component.h"
#include "eng/core/Transform.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <limits>
#include <numbers>
#include <sys/utsname.h>
#include <unistd.h>

namespace korvun {

using eng::Vector2;
using eng::Vector3;
using engine::Log;
using engine::Rand;

int32_t Utils::Wrap(int32_t num, int32_t div)
{
    // A divisor of zero or less hands num back unchanged, which also keeps the remainder below
    // from dividing by zero.
    if (div <= 0) return num;
    // The remainder of a negative number is negative in C++, so div is added and the remainder
    // taken again: for -1 and 5, -1 + 5 = 4.
    return ((num % div) + div) % div;
}

int32_t Utils::ModuloDistance(int32_t from, int32_t to, int32_t modulo)
{
    // Steps forward only, wrapping once at modulo, so both positions must lie in [0, modulo): from
    // 5 to 2 with modulo 7 is 2 - 5 + 7 = 4.
    return to < from ? to - from + modulo : to - from;
}

int32_t Utils::Triangle(int32_t n)
{
    // The sum 1 + 2 + ... + n: for 4, (4 + 16) / 2 = 10.
    return (n + n * n) / 2;
}

int32_t Utils::CountSetBits(int32_t i)
{
    // Negative numbers count as having no bits set, rather than the bits of their two's complement
    // form.
    if (i <= 0) return 0;
    int32_t bits = 0;
    for (auto v = static_cast<uint32_t>(i); v != 0; v >>= 1)
        bits += static_cast<int32_t>(v & 1);
    return bits;
}

int32_t Utils::Factorial(int32_t val)
{
    static constexpr std::array<int32_t, 7> TABLE { 1, 1, 2, 6, 24, 120, 720 };
    if (val < 2) return 1;
    if (val < static_cast<int32_t>(TABLE.size())) return TABLE[static_cast<size_t>(val)];
    // Unsigned, so that a product too large for 32 bits wraps instead of being undefined. Results
    // are exact up to 12!; from 13! on they are remainders, and from 34! on they are 0.
    uint32_t result = 720;
    for (int32_t i = 7; i <= val; ++i)
        result *= static_cast<uint32_t>(i);
    return static_cast<int32_t>(result);
}

int32_t Utils::binomialCoeff(int32_t n, int32_t k)
{
    int32_t result = 1;
    // k and n - k give the same coefficient, so the loop runs the shorter way. Multiplying before
    // dividing keeps each division exact: for n = 5, k = 3 it makes two rounds, 5 / 1 = 5 and then
    // 5 * 4 / 2 = 10.
    for (int32_t i = 0; i < std::min(k, n - k); ++i) {
        result *= n - i;
        result /= i + 1;
    }
    return result;
}

// The weight of control point n in a Bezier curve of degree d: for d = 2, n = 1, x = 0.5 it is 2 *
// 0.5 * 0.5 = 0.5. Since pow(0, 0) is 1, the curve's ends get a weight of exactly 1.
double Utils::BernsteinBasis(int32_t d, int32_t n, double x)
{
    const int32_t divisor = Factorial(n) * Factorial(d - n);
    // Wrapped factorials can multiply to 0, which must not reach the integer division. The
    // coefficient is exact for d up to 12.
    const int32_t c = divisor == 0 ? 0 : Factorial(d) / divisor;
    return c * std::pow(x, n) * std::pow(1 - x, d - n);
}

float Utils::Average(float firstnumber, std::span<const float> args)
{
    float sum = firstnumber;
    for (float v : args)
        sum += v;
    // The separate first number keeps the divisor at 1 or more, even when args is empty.
    return sum / static_cast<float>(args.size() + 1);
}

float Utils::Average(int32_t firstnumber, std::span<const int32_t> args)
{
    // Summed unsigned so that overflow wraps; the total is read as signed again before the
    // division.
    auto sum = static_cast<uint32_t>(firstnumber);
    for (int32_t v : args)
        sum += static_cast<uint32_t>(v);
    return static_cast<float>(static_cast<int32_t>(sum)) / static_cast<float>(args.size() + 1);
}

float Utils::Remap(float fromMin, float fromMax, float toMin, float toMax, float value)
{
    // Not clamped: from 0..10 to 100..200, the value 5 gives 150 and 20 gives 300. fromMin and
    // fromMax must differ, or the division is by zero.
    return (toMax - toMin) * ((value - fromMin) / (fromMax - fromMin)) + toMin;
}

float Utils::SnapValue(float n, float v, float epsilon)
{
    // Strictly nearer than epsilon, whose sign is ignored; an epsilon of 0 therefore never snaps.
    return std::abs(v - n) < std::abs(epsilon) ? v : n;
}

Vector3 Utils::SnapValue(Vector3 n, Vector3 v, float epsilon)
{
    // Axes snap independently, so a vector may take x from v and keep its own y and z.
    return { SnapValue(n.x, v.x, epsilon), SnapValue(n.y, v.y, epsilon), SnapValue(n.z, v.z, epsilon) };
}

bool Utils::IsInfiniteOrNaN(std::span<const float> v)
{
    return engine::Extensions::Some(v, [](float f) { return IsInfiniteOrNaN(f); });
}

void Utils::EnsureIsPositive(float& value, const char* name)
{
    // Written as a negated test so that NaN counts as not below zero and passes through untouched.
    if (!(value < 0)) return;
    // Logged before the reset, so the message shows the offending number. A null name makes the
    // reset silent.
    if (name) Log::Info("{0} dropped to {1}. It has been reset to 0.", name, value);
    value = 0;
}

void Utils::EnsureIsPositive(int32_t& value, const char* name)
{
    if (value >= 0) return;
    if (name) Log::Info("{0} dropped to {1}. It has been reset to 0.", name, value);
    value = 0;
}

int32_t Utils::NearestIndex(float target, std::span<const float> data)
{
    int32_t best = -1;
    float distance = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const float d = std::abs(target - data[i]);
        // The first element is taken unconditionally; later ones must be strictly nearer, so the
        // earliest of equals wins.
        if (best < 0 || d < distance) {
            best = static_cast<int32_t>(i);
            distance = d;
        }
    }
    return best;
}

float Utils::Nearest(float target, std::span<const float> data)
{
    const int32_t index = NearestIndex(target, data);
    // NaN marks empty data and compares unequal even to itself, so callers have to test for it
    // with isnan.
    return index < 0 ? std::numeric_limits<float>::quiet_NaN() : data[static_cast<size_t>(index)];
}

float Utils::Sinusoidal(float min, float max, float t)
{
    // A cosine sweep that starts at max: t = 0 gives max, t = 0.5 the middle, t = 1 min, and t = 2
    // is back at max.
    return min + (max - min) * ((std::cos(t * 3.1415f) + 1.0f) * 0.5f);
}

namespace {

/// A fixed permutation of 0-255, twice over, so that every machine's noise agrees.
constexpr std::array<uint8_t, 512> kNoisePermutation = [] {
    std::array<uint8_t, 512> p {};
    uint32_t state = 0x2545F491u;
    std::array<uint8_t, 256> base {};
    for (int i = 0; i < 256; ++i)
        base[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    // A Fisher-Yates shuffle driven by a fixed state. Changing the state, the loop's direction or
    // Rand::Step reorders the table and with it every noise value.
    for (int i = 255; i > 0; --i) {
        state = Rand::Step(state);
        std::swap(base[static_cast<size_t>(i)], base[state % static_cast<uint32_t>(i + 1)]);
    }
    // The second copy lets PerlinRow look up xi + 1 = 256 without wrapping the index.
    for (size_t i = 0; i < 512; ++i)
        p[i] = base[i % 256];
    return p;
}();

/// Classic 2D gradient noise on integer lattice points, along its row y = 0: there a lattice point's gradient
/// gives +dx or -dx by the low bit of its hash, and the row above weighs nothing, so the row's noise is the
/// blend of two points' gradients alone.
float PerlinRow(float x)
{
    // The fade's slope is zero at 0 and 1, so neighbouring cells join without a visible kink.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    auto grad = [](int hash, float dx) { return (hash & 1) == 0 ? dx : -dx; };
    const float fx = std::floor(x);
    // Floor and mask together also handle negative x: -0.25 has the floor -1, and -1 & 255 is 255.
    const int xi = static_cast<int>(fx) & 255;
    const float dx = x - fx;
    const float u = fade(dx);
    auto at = [](int i) { return kNoisePermutation[kNoisePermutation[static_cast<size_t>(i)]]; };
    const float n0 = grad(at(xi), dx), n1 = grad(at(xi + 1), dx - 1);
    const float n = n0 + u * (n1 - n0); // within [-1, 1]
    // On a whole x both dx and u are 0, so the noise there is 0 and the answer exactly 0.5.
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

} // namespace

float Utils::PerlinNoise(float min, float max, float t)
{
    // At whole values of t this is the midpoint of the range: min 2, max 6 and t = 3 give 4.
    return min + (max - min) * PerlinRow(t);
}

// A repeating pulse: eases from 0 to 1 until q1, holds 1 until q2, eases back to 0 at q3 and rests
// there for the remainder. The marks are fractions of one cycle and must ascend. With marks 0.2,
// 0.5 and 0.8, t = 1.1 becomes 0.1, halfway up the rise, and gives 0.5.
float Utils::Wave(float q1, float q2, float q3, float t)
{
    constexpr float PI = std::numbers::pi_v<float>;
    if (t > 1)
        t = t - std::trunc(t);
    else if (t < 0)
        t = std::abs(t) + std::trunc(t);
    // With q1 = 0 this range is empty, so the division by q1 is never reached; the same holds
    // below when q2 equals q3.
    if (t > 0 && t <= q1) return 1 - (std::cos(t / q1 * PI) * 0.5f + 0.5f);
    if (t > q1 && t <= q2) return 1;
    if (t > q2 && t <= q3) return std::cos((t - q2) / (q3 - q2) * PI) * 0.5f + 0.5f;
    return 0;
}

bool Utils::Chance(float percentage)
{
    // Answers before anything is drawn, so an impossible chance leaves the shared random sequence
    // where it was.
    if (percentage <= 0) return false;
    return Rand::Default().Chance(percentage);
}

std::vector<int32_t> Utils::DistributeRandom(int32_t buckets, int32_t count, bool avoidEmptyBuckets)
{
    std::vector<int32_t> result(static_cast<size_t>(std::max(buckets, 0)), 0);
    // Each bucket first gets one item as far as count reaches, and only the remainder is dropped
    // at random. Five items in three buckets start as 1, 1, 1 with two left to place.
    if (avoidEmptyBuckets) {
        for (int32_t i = 0; i < std::min(count, buckets); ++i)
            result[static_cast<size_t>(i)] = 1;
        count -= buckets;
        // Two items in four buckets give 1, 1, 0, 0 and a count of -2; the shuffle spreads the
        // ones out, and the loop below then does not run.
        if (count < buckets) engine::Extensions::Shuffle(result, Rand::Default());
    }
    for (int32_t n = 0; n < count; ++n) {
        const int32_t i = Rand::Int(0, buckets);
        if (i < buckets)
            ++result[static_cast<size_t>(i)];
        else
            Log::Error("DistributeRandom bucket out of bounds. buckets: {0} count:{1}", buckets, count);
    }
    return result;
}

int32_t Utils::CrossSign(Vector2 a, Vector2 b)
{
    // Exactly zero, and NaN too, answers 0.
    const float c = Cross(a, b);
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

float Utils::SideToLine(Vector2 p1, Vector2 p2, Vector2 p)
{
    // A point exactly on the line counts as the positive side. Along p1 (0, 0) to p2 (1, 0), the
    // point (0, 1) gives 1 and (0, -1) gives -1.
    return (p2.x - p1.x) * (p.y - p1.y) - (p2.y - p1.y) * (p.x - p1.x) >= 0 ? 1.0f : -1.0f;
}

float Utils::SetFacing(Vector2 direction, float startingAngle)
{
    // In degrees. startingAngle corrects for where the artwork points at rest: direction (0, 1) is
    // 90, and with -90 added becomes 0.
    return std::atan2(direction.y, direction.x) * 57.29578f + startingAngle;
}

Vector2 Utils::SegmentNearestPoint(Vector2 point, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float length_sq = ab.x * ab.x + ab.y * ab.y;
    // A segment without length has to leave here, as the projection below would divide 0 by 0.
    if (a.x == b.x && a.y == b.y) return a;
    const Vector2 ap = point - a;
    // The projection onto the segment as a fraction of its length: from (0, 0) to (10, 0), the
    // point (3, 4) gives 30 / 100 = 0.3 and so (3, 0).
    const float u = (ap.x * ab.x + ap.y * ab.y) / length_sq;
    if (u <= 0) return a;
    if (u >= 1) return b;
    return a + ab * u;
}

float Utils::NormalizePositionBetweenPoints(Vector2 positon, Vector2 a, Vector2 b)
{
    // Measured by the distance to b alone: 1 at b, 0 as far from b as a is, negative beyond that.
    // Between (0, 0) and (10, 0), both (7, 0) and (13, 0) give 0.7. a and b must differ.
    return 1 - (b - positon).Magnitude() / (b - a).Magnitude();
}

std::optional<Vector2> Utils::LineIntersectionPoint(Vector2 ps1, Vector2 pe1, Vector2 ps2, Vector2 pe2)
{
    // Each line is put in the form A * x + B * y = C, and the pair is solved by Cramer's rule. The
    // lines are endless, so the point may lie outside both given stretches.
    const float A1 = pe1.y - ps1.y, B1 = ps1.x - pe1.x, C1 = A1 * ps1.x + B1 * ps1.y;
    const float A2 = pe2.y - ps2.y, B2 = ps2.x - pe2.x, C2 = A2 * ps2.x + B2 * ps2.y;
    const float det = A1 * B2 - B1 * A2;
    // Parallel or nearly parallel lines have no usable answer. The determinant grows with the
    // lengths of both stretches, so the limit is not a fixed angle.
    if (std::abs(static_cast<double>(det)) < 0.001) return std::nullopt;
    return Vector2 { (B2 * C1 - B1 * C2) / det, (A1 * C2 - A2 * C1) / det };
}

std::optional<Vector2> Utils::LineSegmentIntersection(Vector2 a, Vector2 b, Vector2 u, Vector2 v)
{
    const float Ax = b.x - a.x;
    // The bounding boxes are compared first, x here and y below, to turn away distant segments
    // before the cross products.
    const float x_min = Ax < 0 ? b.x : a.x, x_max = Ax < 0 ? a.x : b.x;
    const float Bx = u.x - v.x;
    if (Bx > 0) {
        if (x_max < v.x || u.x < x_min) return std::nullopt;
    } else if (x_max < u.x || v.x < x_min) {
        return std::nullopt;
    }
    const float Ay = b.y - a.y;
    const float y_min = Ay < 0 ? b.y : a.y, y_max = Ay < 0 ? a.y : b.y;
    const float By = u.y - v.y;
    if (By > 0) {
        if (y_max < v.y || u.y < y_min) return std::nullopt;
    } else if (y_max < u.y || v.y < y_min) {
        return std::nullopt;
    }
    // d / f is the position along a-b and e / f the one along u-v. For (0, 0)-(4, 0) and (2,
    // -1)-(2, 1), f = 8, d = 4 and e = 4, so they meet halfway at (2, 0).
    const float f = Ay * Bx - Ax * By;
    const float Cx = a.x - u.x, Cy = a.y - u.y;
    const float d = By * Cx - Bx * Cy;
    const float e = Ax * Cy - Ay * Cx;
    // Both fractions are checked against 0..1 without dividing, so the comparisons turn round with
    // the sign of f. Touching ends count as meeting.
    if (f > 0) {
        if (d < 0 || d > f || e < 0 || e > f) return std::nullopt;
    } else if (d > 0 || d < f || e > 0 || e < f) {
        return std::nullopt;
    }
    // Segments on one line reach this point with d and e at 0; they are reported as not meeting,
    // and the division by f is avoided.
    if (f == 0) return std::nullopt;
    return Vector2 { a.x + Ax * d / f, a.y + Ay * d / f };
}

bool Utils::LineSegmentRayTest(Vector2 rayOrigin, Vector2 rayDirection, Vector2 point1, Vector2 point2)
{
    const Vector2 e = point2 - point1;
    const Vector2 w = rayOrigin - point1;
    const float den = rayDirection.x * e.y - rayDirection.y * e.x;
    // A direction nearly parallel to the segment never hits; this also protects the two divisions
    // below.
    if (std::abs(den) < 0.000001f) return false;
    const float s = (w.x * e.y - w.y * e.x) / den;
    const float u = (rayDirection.x * w.y - rayDirection.y * w.x) / den;
    return u >= 0 && s > 0 && u <= 1;
}

std::vector<float> Utils::SolveQuadratic(float a, float b, float c)
{
    const float D = b * b + a * -4.0f * c;
    // a must not be 0. For 1, -3, 2 the discriminant is 9 - 8 = 1 and the roots are 2 and 1; the
    // larger comes first when a is positive.
    if (D == 0) return { -b / (a + a) };
    if (D > 0) return { (std::sqrt(D) - b) / (a + a), (-b - std::sqrt(D)) / (a + a) };
    return {};
}

std::vector<Vector2> Utils::CircleSegment(Vector2 discPos, float radius, Vector2 a, Vector2 b)
{
    const Vector2 d = b - a;
    const Vector2 f = a - discPos;
    // Puts a + d * t into the circle's equation and solves for t. For a unit circle at the origin
    // and (-2, 0) to (2, 0), 16t² - 16t + 3 = 0 gives 0.75 and 0.25, so (1, 0), the exit, precedes
    // (-1, 0).
    std::vector<float> roots
        = SolveQuadratic(d.x * d.x + d.y * d.y, 2 * (f.x * d.x + f.y * d.y), f.x * f.x + f.y * f.y - radius * radius);
    // A tangent yields its point twice, so a line touching the circle reports two points just as
    // one crossing it does.
    if (roots.size() == 1) roots.push_back(roots.front());
    std::vector<Vector2> points;
    for (float t : roots)
        if (t >= 0 && t <= 1) points.push_back(a + d * t);
    return points;
}

Vector2 Utils::BezierCurve(std::span<const Vector2> points, double delta)
{
    if (points.empty()) {
        Log::Warning("Cannot calculate a bezier curve point without any control points.");
        return {};
    }
    const auto n = static_cast<int32_t>(points.size());
    double x = 0, y = 0;
    for (int32_t i = 0; i < n; ++i) {
        // n points make a curve of degree n - 1; a single point has weight 1 and is returned as it
        // is.
        const double basis = BernsteinBasis(n - 1, i, delta);
        x += basis * points[static_cast<size_t>(i)].x;
        y += basis * points[static_cast<size_t>(i)].y;
    }
    return { static_cast<float>(x), static_cast<float>(y) };
}

// Joins quadratic pieces, each running from the midpoint before a point to the midpoint after it,
// with the point itself as the middle control. Neighbouring pieces share a midpoint and direction
// there, so the joins are smooth.
Vector2 Utils::MidPointCubicCurve(std::span<const Vector2> points, float t, bool closeLoop)
{
    const auto n = static_cast<int32_t>(points.size());
    // Lets BezierCurve give its warning and (0, 0), before 1 / n and the clamps to n - 1 would go
    // wrong.
    if (n == 0) return BezierCurve(points, t);
    const double c = static_cast<double>(closeLoop ? 1.0f / static_cast<float>(n) : 1.0f / static_cast<float>(n + 1));
    const int32_t m = closeLoop ? n : n + 1;
    const auto k = static_cast<int32_t>(std::floor(static_cast<double>(t) / c));
    int32_t previous, current, next;
    // A closed curve has n pieces and wraps its neighbours, so piece 0 lies between the last point
    // and point 1. An open one has n + 1 pieces and repeats its end points, so it starts on the
    // first point and finishes on the last.
    if (closeLoop) {
        previous = k - 1 < 0 ? n - 1 : k - 1;
        current = std::max(k, 0);
        if (current >= n) current -= n;
        next = std::max(k + 1, 0);
        if (next >= n) next -= n;
    } else {
        previous = std::min(std::max(k - 1, 0), n - 1);
        current = std::min(std::max(k, 0), n - 1);
        next = std::min(std::max(k + 1, 0), n - 1);
    }
    // Out-of-range indices can only come from t outside [0, 1]; keep them on the points.
    previous = std::clamp(previous, 0, n - 1);
    current = std::clamp(current, 0, n - 1);
    next = std::clamp(next, 0, n - 1);
    const Vector2 p = points[static_cast<size_t>(previous)], q = points[static_cast<size_t>(current)],
                  r = points[static_cast<size_t>(next)];
    const std::array<Vector2, 3> controls { (p + q) * 0.5f, q, (q + r) * 0.5f };
    // Stretches the remainder within a piece to 0..1. With four open points c is 0.2, so t = 0.3
    // falls in piece 1 at 0.1 * 5 = 0.5.
    return BezierCurve(controls, std::fmod(static_cast<double>(t), c) * m);
}

// Walks round the hull from the highest point, picking as each next corner the one that leaves no
// other point on its negative side. The result holds indices into points, and the starting point
// comes last.
std::vector<int32_t> Utils::GiftWrap(std::span<const Vector2> points)
{
    const auto n = static_cast<int32_t>(points.size());
    std::vector<int32_t> hull;
    if (n == 0) return hull;
    // The first index of the largest y; a NaN y is passed over with a warning.
    int32_t start = -1;
    for (int32_t i = 0; i < n; ++i) {
        const float y = points[static_cast<size_t>(i)].y;
        if (std::isnan(y)) {
            Log::Warning("Extrema<T> considerd NaN and ignored it.");
            continue;
        }
        if (start < 0 || y > points[static_cast<size_t>(start)].y) start = i;
    }
    if (start < 0) return hull;
    int32_t current = start;
    do {
        int32_t candidate = (current + 1) % n;
        // Goes through each other point once. A single point skips this loop and becomes its own
        // hull.
        for (int32_t d = (current + 1) % n; d != current; d = (d + 1) % n) {
            const Vector2 base = points[static_cast<size_t>(current)];
            if (Cross(points[static_cast<size_t>(candidate)] - base, points[static_cast<size_t>(d)] - base) < 0)
                candidate = d;
        }
        hull.push_back(candidate);
        current = candidate;
    } while (current != start && static_cast<int32_t>(hull.size()) <= n);
    return hull;
}

Vector2 Utils::TriforceLayout(int32_t index, int32_t count, float radius)
{
    const float h = radius * 0.5f;
    const float s = h * 1.2f;
    if (count <= 1) return {};
    if (count == 2 && index == 0) return { -h, 0 };
    if (count == 2 && index == 1) return { h, 0 };
    // The base is 2h wide and the height 2 * 0.87h = 1.74h, close to an equilateral triangle.
    if (count == 3 && index == 0) return { -h, -0.87f * h };
    if (count == 3 && index == 1) return { h, -0.87f * h };
    if (count == 3 && index == 2) return { 0, 0.87f * h };
    if (count == 4 && index >= 0 && index < 4) {
        static constexpr std::array<std::array<float, 2>, 4> corners { { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } } };
        return { corners[static_cast<size_t>(index)][0] * h, corners[static_cast<size_t>(index)][1] * h };
    }
    // Five or more: four corners of a slightly wider square, then the centre for index 4 and
    // above. A radius of 10 puts the corners at 6, against 5 for a count of four.
    switch (index) {
    case 0:
        return { -s, -s };
    case 1:
        return { s, -s };
    case 2:
        return { s, s };
    case 3:
        return { -s, s };
    default:
        return {};
    }
}

void Utils::Circle(std::vector<Vector2>& p, float scale, float radius, Vector2 offset)
{
    // One point more than a full turn needs, which closes the outline: a scale of 0.25 makes five
    // points at 90, 180, 270, 360 and 450 degrees, the last on top of the first. scale must be
    // above 0.
    p.assign(static_cast<size_t>(std::trunc(1.0f / scale + 1.0f)), Vector2 {});
    float angle = 0;
    for (Vector2& point : p) {
        angle += scale * 6.2831855f;
        point = offset + Vector2 { std::cos(angle), std::sin(angle) } * radius;
    }
}

void Utils::BeanCurve(std::vector<Vector2>& p, float scale, Vector2 offset, int32_t detail, float a, float b)
{
    p.assign(static_cast<size_t>(std::max(detail, 0)), Vector2 {});
    if (detail <= 0) return;
    constexpr float PI = std::numbers::pi_v<float>;
    for (int32_t i = 0; i < detail; ++i) {
        const float theta = static_cast<float>(i) / static_cast<float>(detail) * 2 * PI;
        // Sine and cosine go negative on the way round, and pow gives NaN for a negative base with
        // a fractional exponent, so a and b must be whole numbers.
        const float r = scale * (std::pow(std::sin(theta), a) + std::pow(std::cos(theta), b));
        p[static_cast<size_t>(i)] = offset + Vector2 { std::cos(theta), std::sin(theta) } * r;
    }
    float min_x = p[0].x, max_x = p[0].x, min_y = p[0].y, max_y = p[0].y;
    for (const Vector2& point : p) {
        min_x = std::min(min_x, point.x);
        max_x = std::max(max_x, point.x);
        min_y = std::min(min_y, point.y);
        max_y = std::max(max_y, point.y);
    }
    // The curve is lopsided about its origin, so it is moved until the middle of its bounding box
    // sits on offset.
    const Vector2 centre { (min_x + max_x) * 0.5f, (min_y + max_y) * 0.5f };
    for (Vector2& point : p)
        point = point + (offset - centre);
}

std::string Utils::FormatBinary(uint32_t number)
{
    // The loop below produces no digits for zero.
    if (number == 0) return "0";
    std::string digits;
    for (uint32_t v = number; v != 0; v >>= 1)
        digits.insert(digits.begin(), (v & 1) != 0 ? '1' : '0');
    std::string grouped;
    // 37 has six digits and becomes "10 0101"; 255 has eight, so its text begins with a blank: "
    // 1111 1111".
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A blank in front of every complete group of four counted from the right.
        if ((n - i) % 4 == 0 && n - i >= 4) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::map<std::string, std::string> Utils::ParseCSS(std::string_view raw)
{
    std::map<std::string, std::string> map;
    // Ignoring trailing blanks makes the index of the last real character known, so a final
    // declaration without a semicolon is still stored.
    const size_t last = raw.find_last_not_of(' ');
    if (last == std::string_view::npos) return map;
    auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return std::string(text);
    };
    std::string key;
    size_t start = 0;
    for (size_t i = 0; i <= last; ++i) {
        const char c = raw[i];
        const bool delimiter = c == ':' || c == ';';
        if (!delimiter && i != last) continue;
        // A delimiter is left out of the token, but a last character that is no delimiter belongs
        // to it. In "color: red; size: 3" the final 3 is kept this way.
        const size_t end = delimiter ? i : i + 1;
        const std::string token = trim(raw.substr(start, end - start));
        if (c == ':') {
            key = token;
        } else {
            // A repeated key keeps its last value. Text without a colon is stored under the empty
            // key.
            map[key] = token;
            key.clear();
        }
        start = i + 1;
    }
    return map;
}

namespace {
constexpr std::string_view FILLER_WORDS
    = " lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et "
      "dolore magna aliqua enim ad minim veniam quis nostrud exercitation ullamco laboris nisi aliquip ex ea "
      "commodo consequat duis aute irure in reprehenderit voluptate velit esse cillum eu fugiat nulla pariatur "
      "excepteur sint occaecat cupidatat non proident sunt culpa qui officia deserunt mollit anim id est laborum";

constexpr std::string_view FAMILY_NAMES = "Ahmadi, Karimi, Rahimi, Hashimi, Popal, Durrani, Barakzai, Sadozai, "
                                          "Mohammadi, Noori, Safi, Wardak, Haqqani, Sultani, Amiri, Zaheer Shah, "
                                          "Gul Agha, Nazari, Jalali, Baz Mohammad";

// Keeps empty parts: n separators give n + 1 parts, and an empty text gives one empty part.
// ParseEnumText relies on this to refuse a trailing comma.
std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.emplace_back(text.substr(start, at - start));
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}
} // namespace

std::string Utils::LorumIpsumName(int32_t words)
{
    // Split once, on the first call. The leading blank in the word list makes an empty first
    // entry, which the redraw below passes over.
    static const std::vector<std::string> entries = SplitAt(FILLER_WORDS, ' ');
    std::string name;
    for (int32_t w = 0; w < words; ++w) {
        std::string word;
        do {
            word = engine::Extensions::Random(entries);
        } while (word.size() < 3);
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        name += word + " ";
    }
    return name;
}

std::string Utils::RandomNativeName(int32_t words)
{
    static const std::vector<std::string> entries = SplitAt(FAMILY_NAMES, ',');
    // The list is split at commas alone, so entries carry a leading blank to trim and may contain
    // one inside. At least one entry is returned, even for words below 1.
    std::string name = Trimmed(engine::Extensions::Random(entries));
    for (int32_t w = 1; w < words; ++w)
        name += " " + Trimmed(engine::Extensions::Random(entries));
    return name;
}

// Shows only the largest unit that fits, cut down to a whole number: 150 seconds is "2 mins" and
// 53 hours is "2 days".
std::string Utils::ShortTimePretty(std::chrono::duration<double> span)
{
    const double seconds = span.count();
    const double days = seconds / 86400, hours = seconds / 3600, minutes = seconds / 60;
    auto whole = [](double v) { return std::to_string(static_cast<int64_t>(std::trunc(v))); };
    if (seconds == 0) return "now";
    if (days == 1) return whole(days) + " day";
    if (days > 1) return whole(days) + " days";
    if (hours == 1) return whole(hours) + " hour";
    if (hours > 1) return whole(hours) + " hours";
    if (minutes < 1) return whole(std::fmod(seconds, 60)) + "s";
    return whole(std::fmod(minutes, 60)) + (minutes == 1 ? " min" : " mins");
}

int32_t Utils::LevenshteinDistance(std::u16string_view s, std::u16string_view t)
{
    if (s.empty()) return static_cast<int32_t>(t.size());
    if (t.empty()) return static_cast<int32_t>(s.size());
    std::vector<int32_t> previous(t.size() + 1), current(t.size() + 1);
    // Turning an empty prefix of s into the first j units of t takes j insertions. Only two rows
    // of the table are kept.
    std::iota(previous.begin(), previous.end(), 0);
    for (size_t i = 1; i <= s.size(); ++i) {
        current[0] = static_cast<int32_t>(i);
        for (size_t j = 1; j <= t.size(); ++j) {
            const int32_t cost = s[i - 1] == t[j - 1] ? 0 : 1;
            // The cheapest of deleting, inserting and replacing, where replacing equal units is
            // free: "cat" to "cut" costs 1.
            current[j] = std::min({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost });
        }
        std::swap(previous, current);
    }
    // The swap after each row leaves the finished one in previous.
    return previous[t.size()];
}

namespace {
std::u16string ToUtf16(std::string_view text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t extra = 0;
        // The lead byte tells how many bytes follow and which of its bits count: C3 A9 becomes (3
        // << 6) | 29 hex = E9. A sequence cut off by the end of the text keeps the bits read so
        // far.
        if (c >= 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        }
        ++i;
        for (size_t k = 0; k < extra && i < text.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        // Code points past FFFF need a surrogate pair: 1F600 less 10000 is F600, giving D83D and
        // DE00. Such a character counts as two units in the distance.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}
} // namespace

int32_t Utils::LevenshteinDistance(std::string_view s, std::string_view t)
{
    // The temporary strings live until the whole expression ends, so the views hold during the
    // call. Keeping the views in local variables would leave them dangling.
    return LevenshteinDistance(std::u16string_view(ToUtf16(s)), std::u16string_view(ToUtf16(t)));
}

// A rough likeness score in which lower is closer: a matching position takes 1 off, and a mismatch
// adds the distance to the same character found in b. "ab" against "ab" gives -2; "abc" against
// "acb" gives -1 + 1 + 1 = 1. Positions past the shorter text are not scored.
int32_t Utils::BriselDistance(std::string_view a_text, std::string_view b_text)
{
    std::string a(a_text), b(b_text);
    for (char& c : a)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int32_t sum = 0;
    const size_t shorter = std::min(a.size(), b.size());
    for (size_t i = 0; i < shorter; ++i) {
        if (a[i] == b[i]) {
            --sum;
            continue;
        }
        std::optional<size_t> forward, backward;
        for (size_t k = i; k < b.size(); ++k)
            if (b[k] == a[i]) {
                forward = k - i;
                break;
            }
        for (size_t k = i; k >= 1; --k)
            if (b[k] == a[i]) {
                backward = i - k;
                break;
            }
        if (forward && backward)
            sum += static_cast<int32_t>(std::min(*forward, *backward));
        else if (forward || backward)
            sum += static_cast<int32_t>(forward ? *forward : *backward);
        else
            sum += static_cast<int32_t>(a.size() * b.size());
    }
    return sum;
}

std::optional<std::string> Utils::EscapeUrlParameters(const std::optional<std::string>& parameters)
{
    // No parameters stay distinct from empty ones, which give an empty string.
    if (!parameters) return std::nullopt;
    std::string escaped;
    for (const char ch : *parameters) {
        const auto c = static_cast<unsigned char>(ch);
        // & and = are escaped as well, so pass single values rather than a joined query: "a b&c"
        // becomes "a%20b%26c". Characters outside ASCII are escaped byte by byte in the C locale.
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += ch;
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

uint32_t Utils::QuickChecksum(std::string_view str)
{
    // UTF-16 units set how far the loop reads; for ASCII text their number equals that of the
    // bytes.
    const size_t units = ToUtf16(str).size();
    uint32_t h = CHECKSUM_OFFSET_BASIS;
    for (size_t i = 0; i < units && i < str.size(); ++i) {
        // XOR comes before the multiplication, and the product wraps at 32 bits. Swapping the two
        // steps would change the checksums; an empty text gives the starting basis.
        h ^= static_cast<unsigned char>(str[i]);
        h *= CHECKSUM_MULTIPLIER;
    }
    return h;
}

std::string Utils::SystemInformation()
{
    utsname system {};
    uname(&system);
    std::string cpu = "unknown";
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0) {
            cpu = Trimmed(line.substr(line.find(':') + 1));
            break;
        }
    const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, as the byte count can exceed a 32-bit long. A failed query is
    // reported as 0.
    const long long megabytes
        = pages > 0 && page_size > 0 ? static_cast<long long>(pages) * page_size / (1024 * 1024) : 0;
    // The graphics entries are fixed text, not asked of the driver.
    return "PC OS - " + std::string(system.sysname) + " " + system.release + "  \nPC CPU - " + cpu + "  \nPC memory - "
        + std::to_string(megabytes) + "  \ngraphics device - OpenGL 3.3"
        + "  \ngraphics texture - 16384  \ngraphics shader - 33  \ngraphics memory - 0";
}

std::string Utils::GetPlatform()
{
    return "linux";
}

std::string Utils::GetHexState(std::string_view style, std::string_view state)
{
    static const std::map<std::string_view, std::string_view> SUFFIXES { { "BlueHex", "Blue" }, { "HalfHex", "Half" },
        { "governor_hex", "Gov" }, { "governor_hex_blue", "BlueGov" }, { "governor_hex_blue_half", "HalfGov" } };
    const auto found = SUFFIXES.find(style);
    // An unknown style leaves the state bare; "governor_hex_blue" with state "up" gives
    // "upBlueGov".
    return std::string(state) + (found == SUFFIXES.end() ? "" : std::string(found->second));
}

std::optional<int64_t> Utils::ParseEnumText(
    std::string_view text, const std::vector<std::pair<std::string_view, int64_t>>& names, bool ignoreCase)
{
    if (text.empty()) return std::nullopt;
    auto equal = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if (ignoreCase ? std::tolower(x) != std::tolower(y) : x != y) return false;
        }
        return true;
    };
    int64_t combined = 0;
    // Each comma-separated part may be a name or a number, and their values are joined with OR:
    // with A as 1, "A, 4" gives 5. One bad part discards the whole text.
    for (const std::string& raw : SplitAt(text, ',')) {
        std::string part = Trimmed(raw);
        if (part.empty()) return std::nullopt;
        bool found = false;
        for (const auto& [name, value] : names)
            if (equal(name, part)) {
                combined |= value;
                found = true;
                break;
            }
        if (found) continue;
        size_t digits = (part[0] == '-' || part[0] == '+') ? 1 : 0;
        if (digits == part.size()) return std::nullopt;
        // stoll stops quietly at the first non-digit, so "12x" would pass as 12 without this
        // check. Its exception is left to cover numbers too large for 64 bits.
        for (size_t i = digits; i < part.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(part[i]))) return std::nullopt;
        try {
            combined |= std::stoll(part);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return combined;
}

std::string Utils::GetObjectPath(const eng::Entity* gameobject)
{
    if (gameobject == nullptr) return "null";
    std::string path = gameobject->name;
    // Climbs to the root, putting each parent in front, so the path reads from the root down:
    // "Root/Panel/Button".
    for (const eng::Entity* parent = gameobject->ParentEntity(); parent; parent = parent->ParentEntity())
        path = parent->name + "/" + path;
    return path;
}

std::string Utils::GetObjectPath(const eng::Component* component)
{
    if (component == nullptr) return "null";
    return GetObjectPath(&component->GetEntity());
}

Vector2 Utils::ScreenToGUIPoint(Vector3 world, float screenHeight)
{
    // Flips y between an origin at the bottom and one at the top: at a height of 1080, y = 80
    // becomes 1000. z is dropped.
    return { world.x, screenHeight - world.y };
}

} // namespace korvun
