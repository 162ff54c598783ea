/*
 * Runs the game's web downloads and the ban check against a local HTTP server, using the real curl
 * transport. A test subscribes an Outcome to a shared downloader, begins the download and steps
 * frames until a success or failure callback has filled it. The server's mode decides whether a
 * route answers well, with an error status, with a body that cannot be used, or not in time. The
 * downloaders are shared between tests, and their callbacks point at locals, so each test
 * unsubscribes before it ends. The ban check runs as a coroutine on the harness engine and takes
 * its own two callbacks instead of subscribers.
 */
#include "game/app/platform/WebMessages.h"
#include "game/matchrecords/lobby/BanListRequestHandler.h"

#include "eng/core/Engine.h"
#include "eng/core/Time.h"
#include "eng/net/CurlTransport.h"
#include "eng/net/WebRequest.h"
#include "eng/test/Harness.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace korvun::game {
namespace {

/// The game-service endpoint on 127.0.0.1 (a free port) in its own thread. Each path answers as the current
/// mode says: well, with an error status, with a malformed body, or not before the server goes.
class LocalGameService {
public:
    enum class Mode { Answer, ServerError, Malformed, Stall };

    LocalGameService()
    {
        // Builds the handler for one route. The inner lambda keeps its own copies of both bodies,
        // so they remain valid after the constructor has returned.
        auto handle = [this](std::string good, std::string malformed) {
            return [this, good, malformed](const httplib::Request& request, httplib::Response& response) {
                {
                    std::lock_guard lock(m_mutex);
                    ++m_requests;
                    m_lastQuery = request.target;
                    m_lastBody = request.body;
                }
                switch (mode.load()) {
                case Mode::Answer:
                    response.set_content(good, "application/json");
                    break;
                case Mode::ServerError:
                    response.status = 500;
                    response.set_content(R"({"error":"challenge closed"})", "application/json");
                    break;
                case Mode::Malformed:
                    response.set_content(malformed, "application/json");
                    break;
                case Mode::Stall:
                    // Holds this reply back until the server is released. The request has already
                    // been counted, so a stalled call still shows in Requests.
                    m_http.WaitForRelease();
                    response.set_content(good, "application/json");
                    break;
                }
            };
        };
        m_http.server().Get("/quellmark/dynamicnews/latest",
            handle(R"({"news":[{"id":4,"title":"Wells reopen","popup":true,"priority":2}]})", R"({"news": [)"));
        m_http.server().Post("/quellmark/challenge/start",
            handle(R"({"seedOffset":31,"seedVersion":2,"timestamp":1766880000,"clientUpdateRequired":true})", "seed"));
        // The value of activeGames is copied into the handler here, so changing the field after
        // construction does not change the reply.
        m_http.server().Get("/quellmark/mpstats/activegames", handle(activeGames, "twelve"));
        // The good reply mixes kinds of value. The number under huge is 2^64 - 1, which would turn
        // into -1 if it were cut to 32 bits instead of being left out. The malformed reply is
        // valid JSON, but a list where an object is expected.
        m_http.server().Get("/quellmark/remotesettings",
            handle(R"({"push_token_version":3,"news":"on","ratio":0.5,"huge":18446744073709551615,"low":-2})",
                R"(["push_token_version",3])"));
        // This route has its own handler because banReply is read at each request, which lets a
        // test change it between checks. Of the modes, only ServerError has an effect here.
        m_http.server().Get(
            "/quellmark/mpstats/banlist/check", [this](const httplib::Request& request, httplib::Response& response) {
                std::lock_guard lock(m_mutex);
                ++m_requests;
                m_lastQuery = request.target;
                if (mode.load() == Mode::ServerError) response.status = 500;
                response.set_content(banReply, "application/json");
            });
        // Started after all routes are registered, so no request can arrive before its handler
        // exists.
        m_http.Start();
    }

    LocalGameService(const LocalGameService&) = delete;
    LocalGameService& operator=(const LocalGameService&) = delete;

    std::string BaseUrl() const { return m_http.Url("/"); }
    int Requests()
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::string LastQuery()
    {
        std::lock_guard lock(m_mutex);
        return m_lastQuery;
    }
    std::string LastBody()
    {
        std::lock_guard lock(m_mutex);
        return m_lastBody;
    }

    // Atomic because the test thread sets it while server threads read it.
    std::atomic<Mode> mode { Mode::Answer };
    std::string activeGames = "12\n";
    std::string banReply = R"({"ban":"true"})"; ///< Set before the check runs.

private:
    std::mutex m_mutex;
    int m_requests = 0;
    std::string m_lastQuery;
    std::string m_lastBody;
    // Last, so that it stops (and its handlers end) before the fields they use go.
    test_support::LocalHttpServer m_http;
};

class WebMessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
    }
    void TearDown() override
    {
        // The address and the timeout are kept outside the fixture, so they are reset here, even
        // when a test stops early at a failed assertion.
        GameServiceEndpointTestAccess::SetBaseUrl("");
        GameServiceEndpointTestAccess::SetTimeout(0);
    }

    /// Steps frames a millisecond apart until done holds (at most about ten seconds of frames).
    template <class Done> void StepUntil(Done done)
    {
        for (int frame = 0; frame < 10000 && !done(); ++frame) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    LocalGameService service;
    eng::test::Harness harness;
};

/// What one download of a kind ended in.
template <class T> struct Outcome {
    std::optional<T> message;
    std::optional<std::string> failure;
    int64_t status = 0;
    std::string body;
    bool Done() const { return message.has_value() || failure.has_value(); }
};

// Adds a success and a failure callback to the shared downloader and appends both ids to the list.
// The callbacks hold a reference to the outcome, so it must stay alive and in place until those
// ids are unsubscribed.
template <class T> void Subscribe(std::vector<typename Download<T>::Subscription>& subscriptions, Outcome<T>& outcome)
{
    auto& downloader = Download<T>::sharedInstance();
    subscriptions.push_back(downloader.SubscribeSuccessCallback([&outcome](const T& m) { outcome.message = m; }));
    subscriptions.push_back(downloader.SubscribeFailCallback([&outcome](const eng::WebRequest& request) {
        outcome.failure = request.error();
        outcome.status = request.responseCode();
        outcome.body = request.text();
    }));
}

TEST_F(WebMessagesTest, EachMessageIsParsedFromTheServersReply)
{
    std::vector<uint64_t> subscriptions;
    Outcome<KorvunServerMessage> news;
    Subscribe<KorvunServerMessage>(subscriptions, news);
    // The second argument is the minimum delay in seconds before the answer is passed on; 0 asks
    // for none.
    ASSERT_TRUE(DownloadComms::sharedInstance().BeginDownload(&harness.GetEngine(), 0));
    StepUntil([&] { return news.Done(); });
    ASSERT_TRUE(news.message.has_value()) << news.failure.value_or("");
    ASSERT_EQ(news.message->news.size(), 1u);
    EXPECT_EQ(news.message->news[0].title, "Wells reopen");
    EXPECT_TRUE(news.message->news[0].popup);
    EXPECT_TRUE(news.message->scrollers.empty()) << "a reply without scrollers gives an empty list";
    // Read before the next download begins, because each request overwrites the stored query.
    const std::string query = service.LastQuery();
    EXPECT_EQ(query.rfind("/quellmark/dynamicnews/latest?build=", 0), 0u) << query;
    EXPECT_NE(query.find("&lang="), std::string::npos);
    EXPECT_NE(query.find("&platform="), std::string::npos);
    EXPECT_NE(query.find("&os="), std::string::npos);

    Outcome<SeedMessage> seed;
    Subscribe<SeedMessage>(subscriptions, seed);
    DownloadSeed::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
    StepUntil([&] { return seed.Done(); });
    ASSERT_TRUE(seed.message.has_value()) << seed.failure.value_or("");
    EXPECT_EQ(seed.message->seedOffset, 31);
    EXPECT_EQ(seed.message->timestamp, 1766880000);
    EXPECT_TRUE(seed.message->clientUpdateRequired);
    // The seed is requested by POST, so its parameters are looked for in the body rather than in
    // the query.
    EXPECT_NE(service.LastBody().find(R"("branch":"public")"), std::string::npos) << service.LastBody();

    Outcome<GamesInProgressMessage> games;
    Subscribe<GamesInProgressMessage>(subscriptions, games);
    DownloadGamesInProgress::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
    StepUntil([&] { return games.Done(); });
    ASSERT_TRUE(games.message.has_value()) << games.failure.value_or("");
    // The reply is the bare text "12" with a newline after it, not JSON, and the newline must not
    // spoil the count.
    EXPECT_EQ(games.message->numGames, 12);

    std::optional<bool> banned;
    // The coroutine advances with the engine's frames, so the result arrives during StepUntil.
    harness.GetEngine().Coros().Start(BanListRequestHandler::GetBanStatus(
        76561197960287930ull, [&](bool b) { banned = b; }, [](const std::string&) {}));
    StepUntil([&] { return banned.has_value(); });
    ASSERT_TRUE(banned.has_value());
    EXPECT_TRUE(*banned);
    // The id is beyond 2^53, where doubles are 16 apart. Passing through a double would turn it
    // into 76561197960287936, so this comparison also proves that it stays an integer all the way.
    EXPECT_EQ(service.LastQuery(), "/quellmark/mpstats/banlist/check?type=steamid&id=76561197960287930");

    // The list mixes the ids of three kinds of download without noting which is which, so each id
    // is offered to all three.
    for (uint64_t subscription : subscriptions) {
        DownloadComms::Unsubscribe(subscription);
        DownloadSeed::Unsubscribe(subscription);
        DownloadGamesInProgress::Unsubscribe(subscription);
    }
}

TEST_F(WebMessagesTest, EveryFailureReachesTheFailureSubscribersWithoutHanging)
{
    struct Case {
        LocalGameService::Mode mode;
        int64_t status;
    };
    // A malformed body arrives with status 200: the transfer succeeds and the parsing fails, yet
    // the same failure callback must run.
    const std::vector<Case> cases {
        { LocalGameService::Mode::ServerError, 500 },
        { LocalGameService::Mode::Malformed, 200 },
    };
    for (const Case& c : cases) {
        service.mode = c.mode;
        // The outcome lives for one round only, so its subscriptions are made and removed within
        // that round too.
        std::vector<uint64_t> subscriptions;
        Outcome<SeedMessage> seed;
        Subscribe<SeedMessage>(subscriptions, seed);
        DownloadSeed::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
        StepUntil([&] { return seed.Done(); });
        EXPECT_FALSE(seed.message.has_value());
        ASSERT_TRUE(seed.failure.has_value());
        EXPECT_EQ(seed.status, c.status);
        // An error status must not cost subscribers the reply text, since the server gives its
        // reason there.
        if (c.status == 500) {
            EXPECT_EQ(seed.body, R"({"error":"challenge closed"})");
        }
        for (uint64_t subscription : subscriptions)
            DownloadSeed::Unsubscribe(subscription);
    }

    service.mode = LocalGameService::Mode::Malformed;
    Outcome<GamesInProgressMessage> games;
    std::vector<uint64_t> subscriptions;
    Subscribe<GamesInProgressMessage>(subscriptions, games);
    DownloadGamesInProgress::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
    StepUntil([&] { return games.Done(); });
    EXPECT_TRUE(games.failure.has_value()) << "a body of \"twelve\" is no count";
    for (uint64_t subscription : subscriptions)
        DownloadGamesInProgress::Unsubscribe(subscription);

    std::optional<std::string> banError;
    std::optional<bool> banned;
    service.mode = LocalGameService::Mode::ServerError;
    harness.GetEngine().Coros().Start(BanListRequestHandler::GetBanStatus(
        7, [&](bool b) { banned = b; }, [&](const std::string& e) { banError = e; }));
    // Waiting for either callback lets a wrong answer fail the test at once instead of using up
    // all the frames.
    StepUntil([&] { return banError.has_value() || banned.has_value(); });
    // A failed request is reported as an error and not as "not banned". A status 200 with an
    // unreadable body is treated differently, as the ban reply test shows.
    EXPECT_FALSE(banned.has_value());
    EXPECT_TRUE(banError.has_value());
}

TEST_F(WebMessagesTest, RemoteSettingsKeepTheirWholeNumbersAndAReplyThatIsNoObjectFails)
{
    for (const LocalGameService::Mode mode : { LocalGameService::Mode::Answer, LocalGameService::Mode::Malformed }) {
        service.mode = mode;
        std::vector<uint64_t> subscriptions;
        Outcome<RemoteSettingsMessage> remote;
        Subscribe<RemoteSettingsMessage>(subscriptions, remote);
        DownloadRemoteSettings::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
        StepUntil([&] { return remote.Done(); });
        if (mode == LocalGameService::Mode::Answer) {
            ASSERT_TRUE(remote.message.has_value()) << remote.failure.value_or("");
            // Of the five keys in the reply only these two hold whole numbers that fit into 32
            // bits, and the negative one keeps its sign.
            const std::map<std::string, int32_t> expected { { "low", -2 }, { "push_token_version", 3 } };
            EXPECT_EQ(remote.message->values, expected) << "texts, fractions and numbers past 32 bits are left out";
            EXPECT_EQ(service.LastQuery().rfind("/quellmark/remotesettings?build=", 0), 0u) << service.LastQuery();
        } else {
            EXPECT_FALSE(remote.message.has_value());
            EXPECT_TRUE(remote.failure.has_value()) << "a list is no object of settings";
        }
        for (uint64_t subscription : subscriptions)
            DownloadRemoteSettings::Unsubscribe(subscription);
    }
}

TEST_F(WebMessagesTest, ABanOtherThanExactlyTrueIsNoBan)
{
    struct Case {
        std::string reply;
        bool banned;
    };
    // The comparison is exact and case-sensitive, so "True" does not count. A missing key, an
    // empty body and JSON cut off in the middle also give false, through the result callback and
    // not the error one.
    const std::vector<Case> cases {
        { R"({"ban":"true"})", true },
        { R"({"ban":"True"})", false },
        { R"({"ban":"yes"})", false },
        { R"({})", false },
        { "", false },
        { R"({"ban":)", false },
    };
    for (const Case& c : cases) {
        // The previous check has its answer by now, so no handler is reading banReply while it is
        // replaced.
        service.banReply = c.reply;
        std::optional<bool> banned;
        bool failed = false;
        harness.GetEngine().Coros().Start(BanListRequestHandler::GetBanStatus(
            7, [&](bool b) { banned = b; }, [&](const std::string&) { failed = true; }));
        StepUntil([&] { return banned.has_value() || failed; });
        ASSERT_TRUE(banned.has_value()) << c.reply;
        EXPECT_EQ(*banned, c.banned) << c.reply;
    }
}

TEST_F(WebMessagesTest, AStalledServerTimesOutAndNoEndpointFailsAtOnce)
{
    service.mode = LocalGameService::Mode::Stall;
    // Half a second is far below the ten or so seconds that StepUntil allows, so the timeout ends
    // the wait and not the frame limit.
    GameServiceEndpointTestAccess::SetTimeout(0.5f);
    std::vector<uint64_t> subscriptions;
    Outcome<KorvunServerMessage> news;
    Subscribe<KorvunServerMessage>(subscriptions, news);
    DownloadComms::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
    // A begin during a running download returns true and joins it, so the subscribers get one
    // result and the server sees one request.
    EXPECT_TRUE(DownloadComms::sharedInstance().BeginDownload(&harness.GetEngine(), 0))
        << "a second begin while one runs";
    StepUntil([&] { return news.Done(); });
    EXPECT_TRUE(news.failure.has_value());
    EXPECT_EQ(service.Requests(), 1) << "one request for both begins";

    GameServiceEndpointTestAccess::SetBaseUrl("");
    // Without this reset Done would still hold from the timeout, and StepUntil would return before
    // the offline attempt had finished. Assigning in place keeps the object that the callbacks
    // refer to.
    news = {};
    DownloadComms::sharedInstance().BeginDownload(&harness.GetEngine(), 0);
    StepUntil([&] { return news.Done(); });
    EXPECT_TRUE(news.failure.has_value()) << "offline the failure path runs";
    // The count has not moved, so the attempt without an address never reached the server.
    EXPECT_EQ(service.Requests(), 1);
    for (uint64_t subscription : subscriptions)
        DownloadComms::Unsubscribe(subscription);
}

TEST_F(WebMessagesTest, TheMinimumDelayHoldsBackAFastReply)
{
    std::vector<uint64_t> subscriptions;
    Outcome<GamesInProgressMessage> games;
    Subscribe<GamesInProgressMessage>(subscriptions, games);
    // Taken before the download begins, so the measured time includes the whole delay.
    const double start = eng::Time::realtimeSinceStartup();
    double answered = 0;
    // A second success subscriber for the same download records when the answer is handed out. Its
    // id joins the same list, so the loop at the end removes it as well.
    subscriptions.push_back(DownloadGamesInProgress::sharedInstance().SubscribeSuccessCallback(
        [&](const GamesInProgressMessage&) { answered = eng::Time::realtimeSinceStartup(); }));
    DownloadGamesInProgress::sharedInstance().BeginDownload(&harness.GetEngine(), 0.5f);
    StepUntil([&] { return games.Done(); });
    ASSERT_TRUE(games.message.has_value());
    // The local server replies almost at once, so a wait this long comes from the delay. The 1e-4
    // allows for rounding: anything from 0.4999 seconds passes.
    EXPECT_GE(answered - start, 0.5 - 1e-4) << "no sooner than the minimum delay";
    for (uint64_t subscription : subscriptions)
        DownloadGamesInProgress::Unsubscribe(subscription);
}

} // namespace
} // namespace korvun::game
