#include "apps/korvun-sim/SummaryText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::sim::test {
namespace {

// The summary's series are written by hand: every number must read as the library's dump writes it, or two
// runs' summaries, one compared with the other, would part over their text alone.
TEST(SummaryText, NumbersReadAsTheLibraryWritesThem)
{
    const float kFloats[] = { 0.0f, -0.0f, 1.0f, -1.0f, 5.0f, 0.1f, 0.02343953214585781f, 1.25f, 1e-5f, 1e-4f,
        123456.78f, 1e15f, 1e16f, 3.4e38f, std::numeric_limits<float>::denorm_min(), -7.5e-3f, 0.3333333f };
    const double kDoubles[]
        = { 0.1, 1e-300, 1e300, 12345678901234567.0, -2.5, 100.0, std::numeric_limits<double>::quiet_NaN(),
              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::vector<double> values(std::begin(kDoubles), std::end(kDoubles));
    for (const float value : kFloats)
        values.push_back(value);
    for (const double value : values) {
        std::string written;
        AppendJsonNumber(written, value);
        EXPECT_EQ(written, nlohmann::ordered_json(value).dump()) << "for " << value;
    }
}

// Whole numbers take a conversion of their own: across every kind of value (whole and not, either sign, at the
// edge where the library turns to exponents, tiny, huge, not finite) the text is still the library's.
TEST(SummaryText, EveryKindOfNumberReadsAsTheLibraryWritesIt)
{
    std::vector<double> values;
    for (int64_t whole = -20'000; whole <= 20'000; ++whole)
        values.push_back(static_cast<double>(whole));
    double power = 1.0;
    for (int exponent = 0; exponent <= 22; ++exponent, power *= 10.0)
        for (const double near : { power - 1.0, power, power + 1.0, power * 0.5, power * 1.5, power + 0.5 })
            values.insert(values.end(), { near, -near, std::nextafter(near, 0.0), std::nextafter(near, 1e300) });
    const double kEdges[]
        = { 999'999'999'999'999.0, 1e15, 1e15 - 0.5, 9'007'199'254'740'992.0, 9'007'199'254'740'993.0, 0.5, 0.25, 1e-7,
              4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308, std::numeric_limits<double>::quiet_NaN(),
              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), -0.0, 0.0 };
    values.insert(values.end(), std::begin(kEdges), std::end(kEdges));
    // Any bit pattern, and any float widened, as the series' floats are.
    std::mt19937_64 bits(20'270'103);
    for (int drawn = 0; drawn < 100'000; ++drawn) {
        values.push_back(std::bit_cast<double>(bits()));
        values.push_back(static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(bits()))));
        values.push_back(
            static_cast<double>(static_cast<float>(static_cast<int64_t>(bits() % 2'000'001) - 1'000'000) / 64.0f));
    }
    size_t whole = 0;
    for (const double value : values) {
        std::string written = "[";
        AppendJsonNumber(written, value);
        ASSERT_EQ(written, "[" + nlohmann::ordered_json(value).dump()) << "for " << std::hexfloat << value;
        if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 1e15) ++whole;
    }
    // The whole numbers below the exponents' edge, the fast way's, were among them in their thousands.
    EXPECT_GT(whole, 40'000u);
}

// A series copies the text of a value the same as the one before it: each text must still be its own value's,
// through runs, a change after a run, a value coming back, zeros of either sign (equal, written apart) and what
// is not finite.
TEST(SummaryText, ASeriesReadsAsTheLibraryWritesEachOfItsNumbers)
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> kSeries = {
        {},
        { 0.1 },
        { 0.1, 0.1, 0.1, 0.25, 0.25, 0.1 },
        { 0.0, -0.0, -0.0, 0.0 },
        { kNaN, kNaN, kInf, -kInf, -kInf, 2.0, 2.0, 0.5 },
        { static_cast<double>(0.12360392f), static_cast<double>(0.12360392f), 0.12360392, 3.0, 0.12360392 },
        { 1e300, 1e-300, 1e-300, 12345678901234567.0, 5.0, 5.0, -7.5e-3 },
    };
    for (const std::vector<double>& series : kSeries) {
        JsonNumberSeries numbers;
        std::string written = "[";
        for (size_t i = 0; i < series.size(); ++i) {
            if (i > 0) written += ',';
            numbers.Append(written, series[i]);
        }
        written += ']';
        EXPECT_EQ(written, nlohmann::ordered_json(series).dump());
    }
}

TEST(SummaryText, WholeNumbersAndTextsReadAsTheLibraryWritesThem)
{
    const int64_t kWhole[] = { 0, 1, -1, 9, 10, -10, 99, 100, 12'345, -2'147'483'648, 2'147'483'647,
        std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() };
    for (const int64_t value : kWhole) {
        std::string written = "[";
        AppendJsonInteger(written, value);
        EXPECT_EQ(written, "[" + nlohmann::ordered_json(value).dump()) << "for " << value;
    }
    const std::string_view kTexts[] = { "", "Alpha", "village_school", "say \"no\"", "back\\slash", "tab\tand\nline",
        std::string_view("\0nul", 4), "\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x8d", "/slash/", " ~",
        "!#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[]^_`abcxyz{|}~", "x\"" };
    for (const std::string_view value : kTexts) {
        std::string written = "[";
        AppendJsonText(written, value);
        EXPECT_EQ(written, "[" + nlohmann::ordered_json(value).dump()) << "for " << value;
    }
    // What is not UTF-8 is refused as the library's dump refuses it.
    std::string refused;
    EXPECT_THROW(AppendJsonText(refused, "caf\xff"), nlohmann::ordered_json::type_error);
}

TEST(SummaryText, AWrittenMemberTakesItsPlaceAndTheRestReadAsTheDump)
{
    nlohmann::ordered_json object;
    object["map"] = "BLACKGOLD";
    object["series"] = { { "max", 1.0 }, { "points", { { 0.0, 0.5 } } } };
    object["turn"] = 501;
    object["name \"quoted\" \xc3\xa9"] = { 1, 2, nullptr };
    object["hash"] = "0c0a5837dcf8a6f5";
    const std::string series = object["series"].dump();

    const WrittenMember written[] = { { "series", series } };
    EXPECT_EQ(JsonTextWith(object, written), object.dump());

    // What the member is given is what is written, whatever the tree held there.
    nlohmann::ordered_json placeheld = object;
    placeheld["series"] = nullptr;
    EXPECT_EQ(JsonTextWith(placeheld, written), object.dump());

    const WrittenMember none[] = { { "absent", "1" } };
    EXPECT_EQ(JsonTextWith(object, none), object.dump());
    EXPECT_EQ(JsonTextWith(nlohmann::ordered_json::object(), written), "{}");
}

} // namespace
} // namespace korvun::sim::test
