#include "apps/korvun-sim/SummaryText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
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
