/*
 * Checks how a finished web request becomes a response record and how that record is delivered.
 * Requests are built and sent through the helper below, against a local test server that plays
 * back prepared replies. Whatever goes wrong, in the connection, the parsing or the server's own
 * answer, ends up as an error kind and a text in the same record. That record goes to the
 * callback, or a failure goes to the log when there is none.
 */
#include "foundation/server/KorvunServer.h"

#include "tests/foundation/server/ServerTestRig.h"

#include <gmock/gmock.h>

namespace server_tests {
namespace {

using com::korvunworks::foundation::KorvunServer;
using test_support::ScenarioSharingServer;
using ::testing::HasSubstr;

class KorvunServerTest : public ServerTestRig {
protected:
    /// Sends a POST to the path and hands the finished request to HandleResponse with a callback.
    KorvunServer::Response Ask(const std::string& url, bool withCallback, int* calls = nullptr)
    {
        KorvunServer::Response seen;
        auto request = KorvunServer::CreatePostRequest(url, KorvunServer::Response {});
        // The request is handed over as a parameter because a coroutine copies its parameters into
        // its own frame, while a captured value would live only as long as the lambda object.
        EXPECT_TRUE(RunToEnd([](std::shared_ptr<eng::WebRequest> r) -> eng::Coro { co_yield r->Send(); }(request)));
        std::function<void(const KorvunServer::Response&)> callback;
        if (withCallback)
            callback = [&](const KorvunServer::Response& reply) {
                seen = reply;
                if (calls) ++*calls;
            };
        // The callback must run before this call returns, because its copy of the reply is
        // compared with the returned one straight afterwards. Without a callback an empty function
        // is passed.
        KorvunServer::Response returned = KorvunServer::HandleResponse(*request, callback);
        if (withCallback) {
            EXPECT_EQ(returned.error, seen.error);
            EXPECT_EQ(returned.type, seen.type);
        }
        return returned;
    }
};

TEST_F(KorvunServerTest, EveryReplyReachesTheCallbackAsARecordWithItsErrorKind)
{
    struct Case {
        const char* what;
        ScenarioSharingServer::Canned reply;
        bool ok;
        std::string type;
        std::string error; ///< A part of the error text.
    };
    // A body with content is parsed whatever the status: the 403 keeps the server's own kind and
    // text, while the HTML of the 502 becomes an exception. The 500 has no body to parse, so it
    // counts as a network failure. The large reply is 5 MiB of text against a limit of 4 MiB.
    const std::vector<Case> cases {
        { "a good reply", { 200, R"({"ok":true,"createdIds":[7,8]})" }, true, "", "" },
        { "an empty object", { 200, "{}" }, false, "unknown",
            "Failed to make request, server response not ok but no error was given." },
        { "an error status with the server's refusal", { 403, R"({"ok":false,"error":"Banned","type":"moderation"})" },
            false, "moderation", "Banned" },
        { "an HTML error page", { 502, "<html><body>Bad Gateway</body></html>", "text/html" }, false, "exception",
            "Exception occurred while handling server response: " },
        { "the JSON null", { 200, "null" }, false, "exception", "Exception occurred while handling server response: " },
        { "a wrongly typed field", { 200, R"({"ok":"yes"})" }, false, "exception", "ok" },
        { "an empty body", { 500, "" }, false, "network", "Failed to make server request. Error code received: 500" },
        { "a reply too large to read", { 200, "{\"error\":\"" + std::string(5u << 20, 'x') + "\"}" }, false,
            "exception", "larger than the 4 MiB a reply may have" },
        { "nesting too deep", { 200, std::string(200, '[') + std::string(200, ']') }, false, "exception",
            "Exception occurred while handling server response: " },
    };
    for (const Case& c : cases) {
        server.SetCanned("/reply", c.reply);
        int calls = 0;
        KorvunServer::Response reply = Ask(server.Url("/reply"), true, &calls);
        // A failure must reach the callback exactly once too, not be dropped or reported twice.
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(reply.ok, c.ok) << c.what;
        EXPECT_EQ(reply.type, c.type) << c.what;
        EXPECT_THAT(reply.error, HasSubstr(c.error)) << c.what;
        if (c.ok) {
            // Only the first row succeeds. Another successful row would have to return the same
            // two ids.
            EXPECT_EQ(reply.createdIds, (std::vector<int64_t> { 7, 8 }));
        }
    }
}

TEST_F(KorvunServerTest, ALostConnectionIsANetworkFailureWithCodeZero)
{
    // Nothing answers on this port, so there is no HTTP status and the code in the text is 0.
    KorvunServer::Response reply = Ask("http://127.0.0.1:1/nothing-listens", true);
    EXPECT_EQ(reply.type, "network");
    EXPECT_EQ(reply.error, "Failed to make server request. Error code received: 0");
}

TEST_F(KorvunServerTest, WithoutACallbackAFailureIsOnlyLoggedAsAWarningNamingItsKindAndText)
{
    server.SetCanned("/reply", { 409, R"({"ok":false,"error":"Taken","type":"conflict"})" });
    Ask(server.Url("/reply"), false);
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Warning", "Error of type \"conflict\" occurred: Taken"));
}

TEST_F(KorvunServerTest, RequestsCarryTheCommonHeadersAndACompactJsonBody)
{
    server.SetCanned("/reply", { 200, R"({"ok":true})" });
    Ask(server.Url("/reply"), true);
    auto received = server.RequestsTo("/reply");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].headers["User-Agent"], "quellforge android");
    EXPECT_EQ(received[0].headers["Accept-Language"], "en-US");
    EXPECT_EQ(received[0].headers["Content-Type"], "application/json");
    // This is a default response written out as JSON. The whole text is compared, so the order of
    // the fields and the lack of spaces both matter.
    EXPECT_EQ(received[0].body, R"({"error":"","type":"","transient":false,"ok":false,"createdIds":[]})");
}

} // namespace
} // namespace server_tests
