/*
 * Tests the request object against a fake transport, with no network involved. A test registers
 * answers by method and URL, sends, and steps frames; the fake counts polls, so the frame in which
 * an answer arrives is exact. Results, errors, decoded bodies and written files are then read from
 * the request. The last two tests do without the engine and cover a missing transport and one that
 * is destroyed with a request in flight.
 */
#include "eng/net/WebRequest.h"

#include "eng/core/Engine.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/net/FakeTransport.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct ChallengeSeed {
    std::string week;
    int32_t seed = 0;
};
// The names listed here are the JSON keys that ReadJson looks for.
ENG_RECORD(ChallengeSeed, week, seed)

using eng::FakeTransport;
using eng::WebRequest;
using eng::WebRequestResult;

/// A headless engine whose web requests go to the fake transport.
class WebRequestTest : public ::testing::Test {
protected:
    FakeTransport& fake() { return harness.GetBackend().GetFakeTransport(); }
    // Turns the body bytes into text, so that a failed comparison prints something readable.
    std::string Body(const eng::HttpRequest& request) { return { request.body.begin(), request.body.end() }; }

    eng::test::Harness harness;
};

TEST_F(WebRequestTest, RequestsCarryTheirMethodHeadersAndBody)
{
    struct Case {
        const char* what;
        std::shared_ptr<WebRequest> request;
        const char* method;
        const char* content_type; ///< nullptr: no such header.
        std::string body;
    };
    std::vector<Case> cases;
    cases.push_back({ "get", WebRequest::Get("http://news/feed"), "GET", nullptr, "" });
    cases.push_back({ "json", WebRequest::PostJson("http://scenarios/up", R"({"a":1})"), "POST", "application/json",
        R"({"a":1})" });
    cases.push_back({ "form", WebRequest::PostForm("http://stats/add", { { "rank", "3" }, { "who", "A B" } }), "POST",
        "application/x-www-form-urlencoded", "rank=3&who=A+B" });
    cases.push_back({ "delete", WebRequest::Delete("http://scenarios/7"), "DELETE", nullptr, "" });
    // The body does not contain boundary number 0, so the first candidate is used and the expected
    // text can be written out.
    auto multipart = WebRequest::PostMultipart("http://scenarios/files", { { "name", { 'x' }, "", "" } });
    cases.push_back({ "multipart", multipart, "POST", "multipart/form-data; boundary=vesko-form-boundary-0",
        "--vesko-form-boundary-0\r\nContent-Disposition: form-data; name=\"name\"\r\nContent-Type: text/plain; "
        "charset=utf-8\r\n\r\nx\r\n--vesko-form-boundary-0--\r\n" });
    for (Case& c : cases) {
        c.request->SetRequestHeader("Authorization", "Bearer first");
        // Same header in another case, with a line break in the value. It has to replace the first
        // value, and the break has to go, leaving the single value "Bearer secondX-Injected: 1"
        // and no second header.
        c.request->SetRequestHeader("authorization", "Bearer second\r\nX-Injected: 1");
        c.request->Send();
        // The fake lists the request as soon as Send returns; no frame has to run first.
        const eng::HttpRequest& sent = fake().Requests().back();
        EXPECT_EQ(sent.method, c.method) << c.what;
        EXPECT_EQ(sent.url, c.request->url) << c.what;
        const std::string* type = eng::FindHttpHeader(sent.headers, "Content-Type");
        if (c.content_type) {
            // Must stop the test here, since the next line dereferences the pointer.
            ASSERT_TRUE(type) << c.what;
            EXPECT_EQ(*type, c.content_type) << c.what;
        } else {
            EXPECT_FALSE(type) << c.what;
        }
        ASSERT_TRUE(eng::FindHttpHeader(sent.headers, "Authorization")) << c.what;
        EXPECT_EQ(*eng::FindHttpHeader(sent.headers, "Authorization"), "Bearer secondX-Injected: 1") << c.what;
        EXPECT_EQ(Body(sent), c.body) << c.what;
    }
}

TEST_F(WebRequestTest, ARoutineWaitsForTheAnswerWhileFramesGoOn)
{
    // The 5 is the number of polls until the answer comes.
    FakeTransport::Reply reply = FakeTransport::Reply::Ok(R"({"week":"2026-52","seed":7})", 5);
    reply.headers = { { "Content-Type", "application/json" } };
    fake().Answer("GET", "http://seeds/current", reply);

    ChallengeSeed seed;
    // 0 means not answered yet; the routine is resumed in a later frame, so the count it stores is
    // not 0.
    int64_t answered_at = 0;
    std::string failure;
    auto fetch = [&]() -> eng::Coro {
        auto request = WebRequest::Get("http://seeds/current");
        co_yield request->Send();
        answered_at = harness.GetEngine().GetTime().frame_count;
        // An empty failure at the end means that the JSON was read; the text is kept so that the
        // check outside the routine can print it.
        if (eng::IoResult read = request->ReadJson(seed); read.HasError()) failure = read.ErrorText();
        EXPECT_EQ(request->GetResponseHeader("content-type"), "application/json");
    };
    harness.GetEngine().Coros().Start(fetch());
    // 20 is just a limit against hanging; the answer is expected at frame 6.
    EXPECT_TRUE(harness.RunUntil([&] { return answered_at != 0; }, 20));
    EXPECT_EQ(answered_at, 6) << "sent before frame 1, answered at the fifth poll, resumed the frame after";
    EXPECT_EQ(failure, "");
    EXPECT_EQ(seed.week, "2026-52");
    EXPECT_EQ(seed.seed, 7);
}

TEST_F(WebRequestTest, FailuresEndTheRequestWithAClearError)
{
    fake().Answer("*", "http://news/missing", FakeTransport::Reply::Status(404, "nothing here"));
    fake().Answer("GET", "http://seeds/broken", FakeTransport::Reply::Ok("{\"week\": "));
    // Valid JSON of the wrong kind: week is a string in the struct and a number here, and the
    // error has to name the field.
    fake().Answer("GET", "http://seeds/wrong", FakeTransport::Reply::Ok(R"({"week": 12})"));
    fake().Answer("GET", "http://seeds/stalled", FakeTransport::Reply::Stalled());

    struct Case {
        const char* url;
        WebRequestResult result;
        int64_t code;
        const char* error; ///< Part of error(), or of the ReadJson failure when the request succeeded.
    };
    const Case cases[] = {
        { "http://news/missing", WebRequestResult::ProtocolError, 404, "HTTP/1.1 404 Not Found" },
        { "http://nowhere/at/all", WebRequestResult::ConnectionError, 0, "Cannot connect to destination host" },
        { "http://seeds/stalled", WebRequestResult::ConnectionError, 0, "Request timeout" },
        { "http://seeds/broken", WebRequestResult::Success, 200,
            "Reply from http://seeds/broken is not the expected JSON" },
        { "http://seeds/wrong", WebRequestResult::Success, 200, "week" },
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(c.url);
        request->timeout = 0.5f;
        request->Send();
        // The limit of 60 frames has to cover the half-second timeout of the stalled case.
        ASSERT_TRUE(harness.RunUntil([&] { return request->isDone(); }, 60)) << c.url;
        EXPECT_EQ(request->result(), c.result) << c.url;
        EXPECT_EQ(request->responseCode(), c.code) << c.url;
        ChallengeSeed seed;
        eng::IoResult read = request->ReadJson(seed);
        EXPECT_TRUE(read.HasError()) << c.url;
        // A request that succeeded has no error of its own to search, so there the text comes from
        // reading the JSON.
        std::string said = c.result == WebRequestResult::Success ? read.ErrorText() : request->error();
        EXPECT_NE(said.find(c.error), std::string::npos) << c.url << ": " << said;
        // Whatever went wrong, the reading error has to name the URL, so that a caller who logs
        // nothing else can tell which request failed.
        EXPECT_NE(read.ErrorText().find(c.url), std::string::npos) << read.ErrorText();
    }
    // Covers the stalled case too: after a timeout the transport must not go on carrying the
    // request.
    EXPECT_EQ(fake().InFlight(), 0u);
}

TEST_F(WebRequestTest, AnAbortedRequestIsDoneAtOnceAndItsAnswerIgnored)
{
    // Answered at the third poll, so the single frame before the abort leaves the request open.
    fake().Answer("GET", "http://news/slow", FakeTransport::Reply::Ok("late", 3));
    auto request = WebRequest::Get("http://news/slow");
    int completions = 0;
    request->completed = [&](WebRequest& done) {
        ++completions;
        EXPECT_EQ(done.error(), "Request aborted");
    };
    request->Send();
    harness.Step();
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // Goes past the poll at which the answer was due. A request still being carried would now
    // complete a second time or take the text "late".
    harness.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(fake().InFlight(), 0u);
}

TEST_F(WebRequestTest, PicturesAreDecodedIntoTexturesAndOtherBodiesRefused)
{
    const std::vector<uint8_t> rgba = { 255, 0, 0, 255, 0, 0, 255, 255 }; // red, blue; one row
    auto png = eng::EncodePng(2, 1, rgba);
    ASSERT_FALSE(png.HasError());
    fake().Answer(
        "GET", "http://avatars/1.png", FakeTransport::Reply::Ok(std::string(png.Value().begin(), png.Value().end())));
    fake().Answer("GET", "http://avatars/2.png", FakeTransport::Reply::Ok("<html>error page</html>"));

    auto good = WebRequest::GetTexture("http://avatars/1.png");
    auto bad = WebRequest::GetTexture("http://avatars/2.png");
    good->Send();
    bad->Send();
    // Both answers come without delay, so two frames are enough to receive and decode them.
    harness.Step(2);
    ASSERT_EQ(good->result(), WebRequestResult::Success) << good->error();
    ASSERT_TRUE(good->texture());
    EXPECT_EQ(good->texture()->Width(), 2);
    // The second pixel, blue, comes from bytes 4 to 7 of the array; looking at the first would not
    // show a mix-up of columns.
    EXPECT_EQ(good->texture()->GetPixel32(1, 0), (eng::Color32 { 0, 0, 255, 255 }));
    // The transfer itself went well, so a body that cannot be decoded counts neither as a
    // connection nor as a protocol error.
    EXPECT_EQ(bad->result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(bad->texture());
    EXPECT_NE(bad->error().find("Reply from http://avatars/2.png is not a PNG picture"), std::string::npos);
}

TEST_F(WebRequestTest, DownloadsReplaceTheFileOnlyWhenTheyArrive)
{
    test_support::TempFolder folder { "vesko-downloads" };
    std::filesystem::path file = folder.Path() / "scenario.zip";
    // Known old content shows whether a failed download has touched the file.
    ASSERT_FALSE(eng::WriteFileText(file, "old").HasError());
    fake().Answer("GET", "http://scenarios/1", FakeTransport::Reply::Ok("new bytes"));
    fake().Answer("GET", "http://scenarios/2", FakeTransport::Reply::Status(500, "oops"));

    auto failed = WebRequest::DownloadToFile("http://scenarios/2", file);
    failed->Send();
    harness.Step(2);
    EXPECT_EQ(failed->result(), WebRequestResult::ProtocolError);
    // Neither emptied nor overwritten with the body of the error answer.
    EXPECT_EQ(eng::ReadFileText(file).Value(), "old");

    auto arrived = WebRequest::DownloadToFile("http://scenarios/1", file);
    arrived->Send();
    harness.Step(2);
    EXPECT_EQ(arrived->result(), WebRequestResult::Success) << arrived->error();
    EXPECT_EQ(eng::ReadFileText(file).Value(), "new bytes");

    // The parent folders do not exist and are not created, so the answer arrives but cannot be
    // saved.
    auto unwritable = WebRequest::DownloadToFile("http://scenarios/1", folder.Path() / "missing/folder/x.zip");
    unwritable->Send();
    harness.Step(2);
    EXPECT_EQ(unwritable->result(), WebRequestResult::DataProcessingError);
    EXPECT_NE(unwritable->error().find("not saved to"), std::string::npos) << unwritable->error();
}

// No harness exists here, so Send finds no transport and has to finish the request itself; there
// are no frames that could do it later.
TEST(WebRequestWithoutEngineTest, SendingWithNoTransportFailsAtOnce)
{
    auto request = WebRequest::Get("http://news/feed");
    request->Send();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "No web transport is running");
}

TEST(WebRequestTransportTest, ATransportGoingAwayAnswersWhatItCarried)
{
    // Declared outside the block, so that it outlives the transport and can be asked afterwards.
    auto request = WebRequest::Get("http://news/feed");
    {
        FakeTransport transport;
        transport.Answer("GET", "http://news/feed", FakeTransport::Reply::Stalled());
        // Names the transport directly, since no engine is there to provide one; for the same
        // reason Poll is called by hand.
        request->SendOn(transport);
        transport.Poll();
        EXPECT_FALSE(request->isDone());
    }
    // The end of the block destroyed the transport, which has to complete the stalled request
    // instead of leaving its owner waiting forever.
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Transport closed");
}

} // namespace
