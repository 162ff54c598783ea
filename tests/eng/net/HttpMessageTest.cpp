/*
 * Checks the plain functions that build and read HTTP messages: form encoding, multipart framing
 * and header lookup. They need no engine and no transport, so each test compares output with
 * literal text.
 */
#include "eng/net/HttpMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpMessageTest, FormFieldsArePercentEncoded)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> fields;
        const char* encoded;
    };
    // Spaces become +, the characters -_.~ stay, and other reserved or non-ASCII bytes become %
    // with two hex digits. A UTF-8 letter is escaped byte by byte, so two letters of two bytes
    // give four escapes.
    const Case cases[] = {
        { {}, "" },
        { { { "user", "Ana" } }, "user=Ana" },
        { { { "a", "1" }, { "b", "2" } }, "a=1&b=2" },
        { { { "name", "Kabul & Herat" } }, "name=Kabul+%26+Herat" },
        { { { "q", "a=b?c/d#e" } }, "q=a%3Db%3Fc%2Fd%23e" },
        { { { "city", "\xd9\x83\xd8\xa7" } }, "city=%D9%83%D8%A7" },
        { { { "keep", "-_.~" } }, "keep=-_.~" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::FormUrlEncode(c.fields), c.encoded);
}

TEST(HttpMessageTest, MultipartPartsAreFramedByABoundaryFoundInNoneOfThem)
{
    // Contains the first boundary that would be tried, so the encoder has to move on to number 1.
    // Otherwise a receiver could take the content for the end of the part.
    std::string clash = "before vesko-form-boundary-0 after";
    std::vector<eng::MultipartSection> sections = {
        { "title", { 'H', 'i' }, "", "" },
        { "icon", std::vector<uint8_t>(clash.begin(), clash.end()), "icon.png", "image/png" },
    };
    eng::MultipartBody body = eng::EncodeMultipart(sections);
    EXPECT_EQ(body.boundary, "vesko-form-boundary-1");
    std::string text(body.bytes.begin(), body.bytes.end());
    EXPECT_EQ(text,
        "--vesko-form-boundary-1\r\n"
        "Content-Disposition: form-data; name=\"title\"\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n\r\n"
        "Hi\r\n"
        "--vesko-form-boundary-1\r\n"
        "Content-Disposition: form-data; name=\"icon\"; filename=\"icon.png\"\r\n"
        "Content-Type: image/png\r\n\r\n"
        "before vesko-form-boundary-0 after\r\n"
        "--vesko-form-boundary-1--\r\n");
}

TEST(HttpMessageTest, NamesInPartHeadersCannotBreakOutOfTheirQuotes)
{
    // Quotes and line breaks are dropped from the names, so the text after the break stays inside
    // the quoted name and does not become a header of its own. The empty type of a part with a
    // file name falls back to application/octet-stream.
    eng::MultipartBody body = eng::EncodeMultipart({ { "a\"\r\nX-Evil: 1", { 'x' }, "f\".png", "" } });
    std::string text(body.bytes.begin(), body.bytes.end());
    EXPECT_NE(text.find("name=\"aX-Evil: 1\"; filename=\"f.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("Content-Type: application/octet-stream"), std::string::npos);
}

TEST(HttpMessageTest, HeadersAreFoundWhateverTheirCase)
{
    eng::HttpHeaders headers = { { "Content-Type", "application/json" }, { "X-Count", "3" } };
    ASSERT_TRUE(eng::FindHttpHeader(headers, "content-type"));
    EXPECT_EQ(*eng::FindHttpHeader(headers, "CONTENT-TYPE"), "application/json");
    // The whole name has to match, not just its beginning.
    EXPECT_FALSE(eng::FindHttpHeader(headers, "Content"));
    EXPECT_EQ(eng::HttpReasonPhrase(404), "Not Found");
    EXPECT_EQ(eng::HttpReasonPhrase(599), "Unknown");
}

} // namespace
