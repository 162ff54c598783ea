#pragma once

// Implemented in Utils.cpp and Utils*.cpp.

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Extensions.h"
#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class Component;
class Texture;
} // namespace eng

namespace korvun {

/// A 2D segment type: one with the end points `a` and `b` (the shape library's LineSegment is one).
template <class S>
concept Segment2D = requires(const S& segment)
{
    {
        segment.a
        } -> std::convertible_to<eng::Vector2>;
    {
        segment.b
        } -> std::convertible_to<eng::Vector2>;
};

/// The foundation's static utilities: arithmetic, waves and noise, random spreading, 2D geometry, small text
/// tools, arrays and enumerations, and the scene graph. Pure functions of their arguments, except the randomised
/// ones, which draw from the shared generator.
class Utils {
public:
    // ---- Integer and scalar arithmetic ----

    /// The remainder in [0, div) for div > 0; a div of 0 gives num.
    static int32_t Wrap(int32_t num, int32_t div);
    static int32_t ModuloDistance(int32_t from, int32_t to, int32_t modulo);
    static int32_t Triangle(int32_t n);
    /// The 1 bits of a positive number; 0 for 0 and every negative number.
    static int32_t CountSetBits(int32_t i);
    /// val! in wrapping 32-bit arithmetic; 1 below 2.
    static int32_t Factorial(int32_t val);
    static int32_t binomialCoeff(int32_t n, int32_t k);
    static double BernsteinBasis(int32_t d, int32_t n, double x);
    static float Average(float firstnumber, std::span<const float> args);
    static float Average(int32_t firstnumber, std::span<const int32_t> args);
    /// Unclamped.
    static float Remap(float fromMin, float fromMax, float toMin, float toMax, float value);
    static float SnapValue(float n, float v, float epsilon);
    static eng::Vector3 SnapValue(eng::Vector3 n, eng::Vector3 v, float epsilon);
    static bool IsInfiniteOrNaN(float v) { return !std::isfinite(v); }
    static bool IsInfiniteOrNaN(eng::Vector2 v) { return IsInfiniteOrNaN(v.x) || IsInfiniteOrNaN(v.y); }
    static bool IsInfiniteOrNaN(eng::Vector3 v)
    {
        return IsInfiniteOrNaN(v.x) || IsInfiniteOrNaN(v.y) || IsInfiniteOrNaN(v.z);
    }
    static bool IsInfiniteOrNaN(std::span<const float> v);
    /// A negative value becomes 0, reported at Info when a name is given; 0, positive values and NaN stay.
    static void EnsureIsPositive(float& value, const char* name);
    static void EnsureIsPositive(int32_t& value, const char* name);
    /// The earlier of equally near elements; -1 (NaN) for none.
    static int32_t NearestIndex(float target, std::span<const float> data);
    static float Nearest(float target, std::span<const float> data);
    /// Index into (first, parameters...): 0 unless some parameter is greater (smaller), then 1 + the earliest.
    template <class T> static int32_t ArgMax(const T& first, std::span<const T> parameters)
    {
        return ArgBest(first, parameters, [](const T& a, const T& b) { return a > b; });
    }
    template <class T> static int32_t ArgMin(const T& first, std::span<const T> parameters)
    {
        return ArgBest(first, parameters, [](const T& a, const T& b) { return a < b; });
    }

    // ---- Waves and noise ----

    /// min + (max - min) * ((cos(t * 3.1415) + 1) * 0.5).
    static float Sinusoidal(float min, float max, float t);
    /// min + (max - min) * a smooth 2D Perlin noise in [0, 1] at (t, 0).
    static float PerlinNoise(float min, float max, float t);
    /// Rise to 1 by q1, hold to q2, fall to 0 by q3, on the fractional part of t (of |t| when negative).
    static float Wave(float q1, float q2, float q3, float t);
    static float Wave(float t) { return Wave(0.25f, 0.5f, 0.75f, t); }

    // ---- Randomness (the shared generator) ----

    /// False without a draw for a percentage of 0 or less.
    static bool Chance(float percentage);
    static std::vector<int32_t> DistributeRandom(int32_t buckets, int32_t count, bool avoidEmptyBuckets);

    // ---- 2D geometry ----

    static float Cross(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }
    static int32_t CrossSign(eng::Vector2 a, eng::Vector2 b);
    static bool same_sign(float a, float b) { return a * b >= 0; }
    static float SideToLine(eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p);
    /// The heading of the direction in degrees, plus startingAngle.
    static float SetFacing(eng::Vector2 direction, float startingAngle);
    static eng::Vector2 SegmentNearestPoint(eng::Vector2 point, eng::Vector2 a, eng::Vector2 b);
    static float NormalizePositionBetweenPoints(eng::Vector2 positon, eng::Vector2 a, eng::Vector2 b);
    /// Where the unbounded lines cross; none for (nearly) parallel lines.
    static std::optional<eng::Vector2> LineIntersectionPoint(
        eng::Vector2 ps1, eng::Vector2 pe1, eng::Vector2 ps2, eng::Vector2 pe2);
    /// Where the segments cross (end points count); none for parallel or collinear segments.
    static std::optional<eng::Vector2> LineSegmentIntersection(
        eng::Vector2 a, eng::Vector2 b, eng::Vector2 u, eng::Vector2 v);
    static bool LineSegmentRayTest(
        eng::Vector2 rayOrigin, eng::Vector2 rayDirection, eng::Vector2 point1, eng::Vector2 point2);
    /// The real roots, larger first when there are two.
    static std::vector<float> SolveQuadratic(float a, float b, float c);
    template <Segment2D S>
    static std::vector<eng::Vector2> CircleLinesegment(eng::Vector2 discPos, float radius, const S& line)
    {
        return CircleSegment(discPos, radius, line.a, line.b);
    }
    /// Where a circle meets the segment a-b.
    static std::vector<eng::Vector2> CircleSegment(eng::Vector2 discPos, float radius, eng::Vector2 a, eng::Vector2 b);
    static eng::Vector2 BezierCurve(std::span<const eng::Vector2> points, double delta);
    static eng::Vector2 MidPointCubicCurve(std::span<const eng::Vector2> points, float t, bool closeLoop);
    /// The indices of the convex hull, counter-clockwise (y up), starting after the first highest point.
    static std::vector<int32_t> GiftWrap(std::span<const eng::Vector2> points);
    static eng::Vector2 TriforceLayout(int32_t index, int32_t count, float radius);
    static void Circle(std::vector<eng::Vector2>& p, float scale, float radius, eng::Vector2 offset);
    static void BeanCurve(
        std::vector<eng::Vector2>& p, float scale, eng::Vector2 offset, int32_t detail, float a, float b);

    // ---- Text ----

    /// Base-2 digits with a blank before every complete group of four from the right.
    static std::string FormatBinary(uint32_t number);
    static std::map<std::string, std::string> ParseCSS(std::string_view raw);
    static std::string LorumIpsumName(int32_t words);
    static std::string RandomNativeName(int32_t words);
    static std::string ShortTimePretty(std::chrono::duration<double> span);
    static int32_t LevenshteinDistance(std::u16string_view s, std::u16string_view t);
    static int32_t LevenshteinDistance(std::string_view s, std::string_view t);
    static int32_t BriselDistance(std::string_view a, std::string_view b);
    /// Percent-encoded UTF-8 with blanks as "%20"; none stays none.
    static std::optional<std::string> EscapeUrlParameters(const std::optional<std::string>& parameters);
    static uint32_t QuickChecksum(std::string_view str);
    static constexpr uint32_t CHECKSUM_OFFSET_BASIS = 0x9E3779B1u;
    static constexpr uint32_t CHECKSUM_MULTIPLIER = 0x01000193u ^ 0x2F00u;
    static std::string SystemInformation();
    static std::string GetPlatform();
    static std::string GetHexState(std::string_view style, std::string_view state);
    static std::string GetResourcePath(std::string rpath) { return rpath; }

    // ---- Enumerations ----

    /// Names (any case with ignoreCase), several names joined by ",", or a decimal number; false and 0 otherwise.
    template <engine::NamedEnum T> static bool TryParseEnum(std::string_view str, T& parsed, bool ignoreCase)
    {
        parsed = static_cast<T>(0);
        std::optional<int64_t> value = ParseEnumText(str, EnumNameValues<T>(), ignoreCase);
        if (!value) return false;
        parsed = static_cast<T>(*value);
        return true;
    }
    /// The value after current in ascending order (unsigned), wrapping to the first.
    template <engine::NamedEnum T> static T NextEnumValueWithWrapAround(T current)
    {
        const auto values = engine::EnumValuesByUnsignedValue<T>();
        for (size_t i = 0; i < values.size(); ++i)
            if (values[i] == current) return values[(i + 1) % values.size()];
        return values.front();
    }

    // ---- Arrays and sequences (new arrays; the argument stays) ----

    template <class T> static std::vector<T> ArrayPush(std::span<const T> array, const T& item)
    {
        std::vector<T> pushed(array.begin(), array.end());
        pushed.push_back(item);
        return pushed;
    }
    template <class T> static std::vector<T> ArrayRemoveAt(std::span<const T> array, int32_t index)
    {
        std::vector<T> removed(array.begin(), array.end());
        removed.erase(removed.begin() + index);
        return removed;
    }
    template <class T> static std::vector<T> ArrayRemoveAll(std::span<const T> array, const T& item)
    {
        std::vector<T> kept;
        for (const T& element : array)
            if (!engine::detail::ElementEquals<T>(element, item)) kept.push_back(element);
        return kept;
    }
    template <class T> static std::vector<T> Combine(std::initializer_list<std::span<const T>> args)
    {
        std::vector<T> all;
        for (std::span<const T> sequence : args)
            all.insert(all.end(), sequence.begin(), sequence.end());
        return all;
    }
    /// Sorts a and carries b along; b needs at least as many entries as a.
    template <class T1, class T2, class Compare>
    static std::pair<std::vector<T1>, std::vector<T2>> PairwiseSort(
        Compare comparer, const std::vector<T1>& a, const std::vector<T2>& b)
    {
        std::vector<size_t> order(a.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](size_t l, size_t r) { return comparer(a[l], a[r]) < 0; });
        std::vector<T1> sorted_a(a.size());
        std::vector<T2> sorted_b(b.size());
        for (size_t k = 0; k < order.size(); ++k) {
            sorted_a[k] = a[order[k]];
            sorted_b[k] = b[order[k]];
        }
        return { std::move(sorted_a), std::move(sorted_b) };
    }
    template <class T1, class T2>
    static std::pair<std::vector<T1>, std::vector<T2>> PairwiseSort(const std::vector<T1>& a, const std::vector<T2>& b)
    {
        return PairwiseSort([](const T1& l, const T1& r) { return l < r ? -1 : (r < l ? 1 : 0); }, a, b);
    }
    template <class T> static void Swap(T& left, T& right)
    {
        using std::swap;
        swap(left, right);
    }

    // ---- Objects and the scene graph ----

    /// A shallow copy of every field.
    template <class T> static void CopyFields(const T& from, T& to) { to = from; }
    template <class T> static T* FindComponentInScene(const eng::Scene& scene, bool includeInactive)
    {
        for (eng::Entity* root : scene.RootEntities())
            if (T* found = root->GetInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T> static std::vector<T*> FindComponentsInScene(const eng::Scene& scene, bool includeInactive)
    {
        std::vector<T*> all;
        for (eng::Entity* root : scene.RootEntities())
            for (T* found : root->GetAllInChildren<T>(includeInactive))
                all.push_back(found);
        return all;
    }
    /// "Root/Child/Object", or "null" for a missing object.
    static std::string GetObjectPath(const eng::Entity* gameobject);
    static std::string GetObjectPath(const eng::Component* component);

    // ---- Screen, textures and the debug bar ----

    /// defaultScale times the screen density over 96, capped at maxScale (-1: no cap); a density of 0 (not known
    /// on this device) is reported once and gives defaultScale.
    static float ScaleWithDPI(float defaultScale, float maxScale, float dpi);
    /// The same with the running screen's density.
    static float ScaleWithDPI(float defaultScale, float maxScale);
    /// Asks the desktop to open the link in the browser (web and mail links only); always true.
    static bool OpenUrl(const std::string& url);
    /// The shared 1 x 1 white texture.
    static std::shared_ptr<eng::Texture> emptyWhiteTexture();
    /// A white isosceles triangle on transparent black, its apex at the last row when up.
    static std::shared_ptr<eng::Texture> CreatePyramidTexture(int32_t width, int32_t height, bool up);
    /// A bilinear copy scaled down; the texture itself for a scale above 1.
    static std::shared_ptr<eng::Texture> DownscaleTex2DByScale(const std::shared_ptr<eng::Texture>& tex, float scale);
    /// The texture itself when both sides are below maxAxis; else scaled down so its longer side is maxAxis.
    static std::shared_ptr<eng::Texture> DownscaleTex2DWithLimit(
        const std::shared_ptr<eng::Texture>& tex, int32_t maxAxis);
    /// A small progress bar over a world position on the immediate-mode overlay, with an arrow up or down for the
    /// direction of change.
    static void ImGUIProgressBar(eng::Vector2 position, float current, eng::Color fill, eng::Color background,
        float change, float min, float max);
    static void ImGUIProgressBar(eng::Vector2 position, float current, float change, float min, float max);

    /// (world.x, screen height - world.y).
    static eng::Vector2 ScreenToGUIPoint(eng::Vector3 world, float screenHeight);
    static eng::Vector3 GetRaycastWorldPos(eng::Vector3 worldPos, float) { return worldPos; }

private:
    template <class T, class Better>
    static int32_t ArgBest(const T& first, std::span<const T> parameters, Better better)
    {
        int32_t best = 0;
        const T* best_value = &first;
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (better(parameters[i], *best_value)) {
                best = static_cast<int32_t>(i) + 1;
                best_value = &parameters[i];
            }
        }
        return best;
    }
    static std::optional<int64_t> ParseEnumText(
        std::string_view text, const std::vector<std::pair<std::string_view, int64_t>>& names, bool ignoreCase);
    template <engine::NamedEnum T> static std::vector<std::pair<std::string_view, int64_t>> EnumNameValues()
    {
        std::vector<std::pair<std::string_view, int64_t>> names;
        for (const auto& entry : engine::EnumEntriesOf<T>())
            names.emplace_back(entry.name, static_cast<int64_t>(entry.value));
        return names;
    }
};

} // namespace korvun
