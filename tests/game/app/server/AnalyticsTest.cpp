/*
 * Sends analytics hits through the real curl transport to a local HTTP server and checks what
 * arrives. Hits are queued by the Kibana calls, gathered into one post body with a line per hit,
 * and sent while the harness steps frames. The fixture loads the shared settings and points the
 * endpoint at the server before each test, since hits need both, and undoes this afterwards. Other
 * tests cover the check value at the end of a line, the error logged after a refused post, and the
 * cases where hits are dropped.
 */
#include "game/app/shell/Analytics.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/tables/Constants.h"

#include "eng/core/Console.h"
#include "eng/net/CurlTransport.h"
#include "eng/test/Harness.h"
#include "foundation/core/Utils.h"
#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace korvun::game {
namespace {

/// The telemetry endpoint on 127.0.0.1: keeps every posted body, or answers with an error status.
class LocalTelemetry {
public:
    LocalTelemetry()
    {
        // The handler runs on the server's threads while the test reads from its own, so both
        // sides take the mutex.
        m_http.server().Post("/2/quellmark", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_bodies.push_back(request.body);
            m_contentTypes.push_back(request.get_header_value("Content-Type"));
            // The body is already stored at this point, so a post refused with 503 still counts in
            // Bodies.
            if (fail) response.status = 503;
            response.set_content("ok", "text/plain");
        });
        m_http.Start();
    }
    std::string Url() const { return m_http.Url("/"); }
    std::vector<std::string> Bodies()
    {
        // The list is copied under the lock, so the caller can read the result while further posts
        // arrive.
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    std::vector<std::string> ContentTypes()
    {
        std::lock_guard lock(m_mutex);
        return m_contentTypes;
    }
    std::atomic<bool> fail { false };

private:
    std::mutex m_mutex;
    std::vector<std::string> m_bodies;
    std::vector<std::string> m_contentTypes;
    // Declared last so that it is destroyed first, while the mutex and the lists its handler uses
    // still exist.
    test_support::LocalHttpServer m_http;
};

// A newline at the end of the body adds no empty line: "a\nb\n" gives two lines, and an empty body
// gives none.
std::vector<std::string> Lines(const std::string& body)
{
    std::vector<std::string> lines;
    std::stringstream stream(body);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App::ForgetSharedSettings();
        // Called for its effect: it loads the settings again after they were forgotten, and
        // without loaded settings hits are dropped.
        App::sharedSettings();
        harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        AnalyticsTestAccess::SetEndpoint(telemetry.Url());
    }
    void TearDown() override
    {
        AnalyticsTestAccess::SetEndpoint("");
        App::ForgetSharedSettings();
    }
    template <class Done> void StepUntil(Done done)
    {
        // The sleep gives the server thread time to answer between frames. After 10000 frames the
        // loop ends without reporting anything, so callers must check the condition themselves.
        for (int frame = 0; frame < 10000 && !done(); ++frame) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    test_support::PersistentTempFolder folder;
    LocalTelemetry telemetry;
    eng::test::Harness harness;
};

TEST_F(AnalyticsTest, HitsOfOneSecondTravelAsOneBatchInTheLineFormat)
{
    const std::vector<int32_t> resolution { 1920, 1080, 420 };
    const std::vector<std::string> mixedTexts { "a b", "c" };
    const std::vector<int32_t> mixedNumbers { 5 };
    const std::vector<std::string> named { "x/y" };
    // No frame is stepped between the four calls, so they are all waiting when the batch is
    // formed.
    Analytics::Kibana("age_gate");
    Analytics::Kibana("resolution", resolution);
    Analytics::Kibana("mixed", mixedTexts, mixedNumbers);
    Analytics::KibanaString("named", named);
    StepUntil([&] { return !telemetry.Bodies().empty(); });
    ASSERT_EQ(telemetry.Bodies().size(), 1u);
    EXPECT_EQ(telemetry.ContentTypes()[0], "text/plain");
    const std::vector<std::string> lines = Lines(telemetry.Bodies()[0]);
    ASSERT_EQ(lines.size(), 4u);

    const std::string uid = std::to_string(App::sharedSettings().cloud.uniqueid);
    const std::string session = "&sid=" + std::to_string(Session::sid());
    // A bare name travels as e=hit with the name in d1. Otherwise the name becomes e, the first
    // list fills d1, d2 and so on, and the second fills f1. KibanaString writes fs1 instead.
    // Values are percent-encoded, so "a b" becomes a%20b and "x/y" becomes x%2Fy.
    const std::vector<std::pair<std::string, std::string>> expected {
        { "e=hit&uid=" + uid + "&ed=", "&d1=age_gate" },
        { "e=resolution&uid=" + uid + "&ed=", "&d1=1920&d2=1080&d3=420" },
        { "e=mixed&uid=" + uid + "&ed=", "&d1=a%20b&d2=c&f1=5" },
        { "e=named&uid=" + uid + "&ed=", "&fs1=x%2Fy" },
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(line.rfind(expected[i].first, 0), 0u) << line;
        const size_t check = line.rfind("&cs=");
        ASSERT_NE(check, std::string::npos) << line;
        // The checksum covers everything before "&cs=". The 4 added below skips the length of that
        // marker, leaving just the number.
        const std::string text = line.substr(0, check);
        EXPECT_EQ(line.substr(check + 4), std::to_string(korvun::Utils::QuickChecksum(text))) << line;
        EXPECT_TRUE(text.ends_with(expected[i].second)) << line;
        for (const char* key : { "&sid=", "&v=", "&vs=", "&d=", "&p=", "&pp=" })
            EXPECT_NE(text.find(key), std::string::npos) << key << " in " << line;
        EXPECT_NE(text.find(session), std::string::npos);
        EXPECT_LT(text.find("&ed="), text.find("&sid=")) << "session fields in their fixed order";
        EXPECT_LT(text.find("&p="), text.find("&pp="));
    }
}

TEST_F(AnalyticsTest, TheCheckValueFollowsEveryCharacterOfTheLine)
{
    const std::string a = Analytics::BuildLine("gamestart", 42, "&ed=1&d1=x");
    EXPECT_EQ(a, Analytics::BuildLine("gamestart", 42, "&ed=1&d1=x"));
    // Each variant changes a single character, in the number, the name or the last value. Only the
    // parts from "&cs=" on are compared, because the full lines differ anyway.
    for (const std::string& other : { Analytics::BuildLine("gamestart", 43, "&ed=1&d1=x"),
             Analytics::BuildLine("gamestarT", 42, "&ed=1&d1=x"), Analytics::BuildLine("gamestart", 42, "&ed=1&d1=y") })
        EXPECT_NE(a.substr(a.rfind("&cs=")), other.substr(other.rfind("&cs="))) << other;
}

TEST_F(AnalyticsTest, AFailedPostNamesEveryIdentAndNoEndpointSendsNothing)
{
    std::vector<std::string> errors;
    // The sink writes into a local list, so the previous sink is put back at the end of the test.
    auto previous = eng::Console::SetSink([&](const eng::ConsoleMessage& message) {
        if (message.kind == eng::ConsoleMessageKind::Error) errors.push_back(message.text);
    });
    telemetry.fail = true;
    Analytics::Kibana("first");
    Analytics::Kibana("second");
    StepUntil([&] { return !errors.empty(); });
    ASSERT_EQ(errors.size(), 1u);
    // Both names were sent bare, so the error lists their ident 'hit' twice rather than "first"
    // and "second".
    EXPECT_NE(errors[0].find("with result 'ProtocolError' for identifiers: 'hit', 'hit'"), std::string::npos)
        << errors[0];

    AnalyticsTestAccess::SetEndpoint("");
    Analytics::Kibana("offline");
    harness.Step(5);
    for (int frame = 0; frame < 200; ++frame)
        harness.Step();
    EXPECT_TRUE(AnalyticsTestAccess::QueuedHits().empty()) << "dropped quietly";
    // The single body is the one refused earlier; the offline hit added neither a post nor an
    // error.
    EXPECT_EQ(telemetry.Bodies().size(), 1u);
    EXPECT_EQ(errors.size(), 1u);
    eng::Console::SetSink(previous);
}

TEST_F(AnalyticsTest, HitsBeforeTheSettingsAreLoadedAreDropped)
{
    // Undoes the loading done in SetUp, so the hit is made with no settings present.
    App::ForgetSharedSettings();
    Analytics::Kibana("too_early");
    EXPECT_TRUE(AnalyticsTestAccess::QueuedHits().empty());
}

} // namespace
} // namespace korvun::game
