/*
 * Runs DecodeUtf8 over a table of byte strings, then checks that it undoes EncodeUtf8 for ASCII,
 * Arabic and an emoji.
 */
#include "eng/text/Utf8.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

struct Utf8Case {
    std::string bytes;
    std::u32string code_points;
};

class Utf8Cases : public ::testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8Cases, DecodesAndMalformedBytesBecomeReplacements)
{
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().code_points);
}

// Each malformed run here yields one U+FFFD, not one per byte: truncated E2 82, overlong C0 AF and
// surrogate ED A0 80 alike.
INSTANTIATE_TEST_SUITE_P(Utf8, Utf8Cases,
    ::testing::Values(Utf8Case { "abc", U"abc" }, Utf8Case { "\xD8\xB3\xD9\x84", U"\u0633\u0644" },
        Utf8Case { "\xF0\x9F\x98\x80", U"\U0001F600" }, Utf8Case { "a\xFFz", U"a\uFFFDz" },
        Utf8Case { "\xE2\x82", U"\uFFFD" }, Utf8Case { "\xC0\xAF", U"\uFFFD" },
        Utf8Case { "\xED\xA0\x80", U"\uFFFD" }));

TEST(Utf8, EncodingRoundTrips)
{
    const std::u32string text = U"Turn 12 \u0633\u0644\u0627\u0645 \U0001F600";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

} // namespace

} // namespace eng::test
