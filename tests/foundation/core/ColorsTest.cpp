/*
 * Tests turning text into colours and the arithmetic on them. The first half feeds a table of
 * texts to the parser, each with the colour expected or with nothing where the text must be
 * refused. The rest covers the keyword table, the fallback for unreadable text, tints,
 * complements, comparison, random colours and the HSV conversions. Between them they fix how far
 * each function respects alpha, which differs from one to the next.
 */
#include "foundation/core/Colors.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvun::engine {
namespace {

// Turns a channel of 0 to 255 into the 0 to 1 range, so 128 becomes about 0.502.
constexpr float Byte(int value)
{
    return static_cast<float>(value) / 255.0f;
}

struct ParseCase {
    const char* text;
    // Empty when the parser must refuse the text.
    std::optional<eng::Color> expected;
};

class ColorParsing : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ColorParsing, ReadsTheTextOrRefusesItWithATransparentResult)
{
    const ParseCase& c = GetParam();
    // Starts as a visible grey, so a refused text passes only if the parser really overwrites the
    // colour with the transparent one.
    eng::Color col { 0.3f, 0.3f, 0.3f, 0.3f };
    const bool parsed = Colors::TryParseColor(col, c.text);
    ASSERT_EQ(parsed, c.expected.has_value()) << c.text;
    EXPECT_EQ(col, c.expected.value_or(Colors::Transparent)) << c.text;
}

const eng::Color Cornflower { Byte(100), Byte(149), Byte(237), 1.0f };
const eng::Color Red { 1, 0, 0, 1 };
const eng::Color Grey128 { Byte(128), Byte(128), Byte(128), 1.0f };

// Keywords ignore case, but rgb and rgba are accepted here in all lower or all upper case and
// "Rgb" is refused. After '#', 3 or 4 digits are doubled, so 8 becomes 0x88; 6 or 8 are read in
// pairs; 2 digits set all four channels, alpha included; 1, 5 and 9 are refused. Numbers in rgb()
// are taken as they stand, so 255 stays 255. Either function may have or lack the fourth number,
// with alpha 1 when it is missing, and "none" as alpha gives 0.
INSTANTIATE_TEST_SUITE_P(Texts, ColorParsing,
    ::testing::Values(ParseCase { "Cornflowerblue", Cornflower }, ParseCase { "CORNFLOWERBLUE", Cornflower },
        ParseCase { "cornflowerblue", Cornflower }, ParseCase { "grey", Grey128 }, ParseCase { "gray", Grey128 },
        ParseCase { "lightgrey", eng::Color { Byte(211), Byte(211), Byte(211), 1 } },
        ParseCase { "lightgray", std::nullopt }, ParseCase { "darkgrey", std::nullopt },
        ParseCase { "rebeccapurple", std::nullopt }, ParseCase { "transparent", std::nullopt },
        ParseCase { "", std::nullopt }, ParseCase { "#f00", Red }, ParseCase { "#FF0000", Red },
        ParseCase { "#f008", eng::Color { 1, 0, 0, Byte(0x88) } },
        ParseCase { "#ff000080", eng::Color { 1, 0, 0, Byte(128) } },
        ParseCase { "#80", eng::Color { Byte(128), Byte(128), Byte(128), Byte(128) } }, ParseCase { "#", std::nullopt },
        ParseCase { "#8", std::nullopt }, ParseCase { "#12345", std::nullopt }, ParseCase { "#gg0000", std::nullopt },
        ParseCase { "#ff0000801", std::nullopt }, ParseCase { "rgb(1, 0.5, 0)", eng::Color { 1, 0.5f, 0, 1 } },
        ParseCase { "rgba(1, 0, 0, 0.5)", eng::Color { 1, 0, 0, 0.5f } },
        ParseCase { "RGB(0.5,0.25,1,0.75)", eng::Color { 0.5f, 0.25f, 1, 0.75f } },
        ParseCase { "RGBA(0.1, 0.2, 0.3)", eng::Color { 0.1f, 0.2f, 0.3f, 1 } },
        ParseCase { "rgba(1, 0, 0, none)", eng::Color { 1, 0, 0, 0 } },
        ParseCase { "rgb(255, 0, 0)", eng::Color { 255, 0, 0, 1 } }, ParseCase { "rgb(1, 0)", std::nullopt },
        ParseCase { "rgb(1, 0, 0", std::nullopt }, ParseCase { "rgb(1, x, 0)", std::nullopt },
        ParseCase { "Rgb(1, 0, 0)", std::nullopt }, ParseCase { "nonsense", std::nullopt }));

TEST(Colors, TheTableHoldsTheKeywordColours)
{
    const auto& colors = Colors::htmlColors();
    EXPECT_EQ(colors.size(), 141u);
    // The transparent colour exists as a constant but not as a keyword, which is why the parser
    // refuses its name.
    EXPECT_EQ(colors.count("transparent"), 0u);
    EXPECT_EQ(colors.at("aliceblue"), Colors::Aliceblue);
    EXPECT_EQ(colors.at("yellowgreen"), (eng::Color { Byte(154), Byte(205), Byte(50), 1 }));
    EXPECT_EQ(colors.at("lightgoldenrodyellow"), (eng::Color { Byte(250), Byte(250), Byte(210), 1 }));
    EXPECT_EQ(Colors::Transparent, (eng::Color { 0, 0, 0, 0 }));
    for (const auto& [name, color] : colors)
        EXPECT_EQ(color.a, 1.0f) << name;
}

TEST(Colors, ParseColorFallsBackToCornflowerblueWithAnError)
{
    test_support::LogCapture log;
    EXPECT_EQ(Colors::ParseColor("teal"), Colors::Teal);
    // Checked before the bad text is parsed, so that an error from the good one cannot hide behind
    // the expected error.
    EXPECT_TRUE(log.At("Error").empty());
    EXPECT_EQ(Colors::ParseColor("nonsense"), Colors::Cornflowerblue);
    EXPECT_TRUE(log.Contains("Error", "Could not parse color 'nonsense'. Returning Cornflowerblue."));
}

// The amount is relative: at 0.5, an amount of 0.2 moves a channel by 0.1 and not by 0.2. An
// amount of 2 moves it by 1, to -0.5 or 1.5, and the result is left outside 0 to 1, so a caller
// who needs the range has to clamp.
TEST(Colors, TintsKeepAlphaAndDoNotClamp)
{
    const eng::Color grey { 0.5f, 0.5f, 0.5f, 0.7f };
    const eng::Color lighter = Colors::Lighten(grey, 0.2f);
    const eng::Color darker = Colors::Darken(grey, 0.2f);
    EXPECT_FLOAT_EQ(lighter.r, 0.6f);
    EXPECT_FLOAT_EQ(lighter.b, 0.6f);
    EXPECT_EQ(lighter.a, 0.7f);
    EXPECT_FLOAT_EQ(darker.g, 0.4f);
    EXPECT_EQ(darker.a, 0.7f);
    EXPECT_FLOAT_EQ(Colors::Darken(grey, 2.0f).r, -0.5f);
    EXPECT_FLOAT_EQ(Colors::Lighten(grey, 2.0f).r, 1.5f);
    EXPECT_EQ(Colors::Alpha(Colors::Red, 0.25f), (eng::Color { 1, 0, 0, 0.25f }));
}

TEST(Colors, ComplimentTurnsTheHueHalfACircleWithFullAlpha)
{
    // Red has hue 0, and half a circle on lies cyan. The alpha of 0.3 is not kept but becomes 1.
    EXPECT_EQ(Colors::Compliment(eng::Color { 1, 0, 0, 0.3f }), (eng::Color { 0, 1, 1, 1 }));
    const eng::Color back = Colors::Compliment(Colors::Compliment(Colors::Orange));
    // Two half turns return to the start, apart from rounding on the way through HSV.
    EXPECT_TRUE(Colors::Compare(back, Colors::Orange, 1e-5f));
}

TEST(Colors, CompareLooksAtRedGreenAndBlueOnly)
{
    const eng::Color a { 0.2f, 0.4f, 0.6f, 1.0f };
    const eng::Color b { 0.2f, 0.4f, 0.6f, 0.0f };
    EXPECT_TRUE(Colors::Compare(a, b, 0.001f));
    // Even equal colours fail at a tolerance of 0, because the difference has to be smaller than
    // the tolerance and not just equal to it.
    EXPECT_FALSE(Colors::Compare(a, b, 0.0f));
    EXPECT_FALSE(Colors::Compare(a, eng::Color { 0.2f, 0.46f, 0.6f, 1 }, 0.05f));
    EXPECT_TRUE(Colors::Compare(a, eng::Color { 0.2f, 0.44f, 0.6f, 1 }, 0.05f));
}

TEST(Colors, RandomIsOneDrawOfHueAtFullSaturationAndValue)
{
    Rand rng(12);
    // A second generator with the same seed repeats the draw. Equal states afterwards prove that
    // Random takes exactly one number, which keeps later draws from the same generator in step.
    Rand replay(12);
    const eng::Color drawn = Colors::Random(rng);
    EXPECT_EQ(drawn, Colors::HSVToRGB(replay.RandomFloat(0, 1), 1, 1));
    EXPECT_EQ(rng.GetState(), replay.GetState());
    // Full value puts the largest channel at 1, and full saturation puts the smallest at 0.
    EXPECT_EQ(std::max({ drawn.r, drawn.g, drawn.b }), 1.0f);
    EXPECT_EQ(std::min({ drawn.r, drawn.g, drawn.b }), 0.0f);
}

TEST(Colors, HsvConversionsRoundTrip)
{
    for (const eng::Color& c : { Colors::Cornflowerblue, Colors::Peru, Colors::Darkslateblue, Colors::Lime }) {
        float h = 0, s = 0, v = 0;
        Colors::RGBToHSV(c, h, s, v);
        // Compared with a small tolerance, since the conversion there and back rounds.
        EXPECT_TRUE(Colors::Compare(Colors::HSVToRGB(h, s, v), c, 1e-5f));
    }
}

} // namespace
} // namespace korvun::engine
