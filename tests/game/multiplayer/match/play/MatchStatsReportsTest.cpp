// The host of a match tells the statistics service of its start, a ping every three minutes of real time and its
// end, finished or disconnected, once; the guest tells nothing; without a configured service nothing goes out.

#include "game/campaign/ScoreCard.h"
#include "game/multiplayer/match/play/MPStatsServerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"

#include "eng/net/CurlTransport.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;

/// The statistics service on the loopback: the reports it was sent, as path and query, in arrival order.
struct StatsService {
    StatsService()
    {
        http.server().Post(
            R"(/quellmark/mpstats/(\w+))", [this](const httplib::Request& request, httplib::Response& answer) {
                std::lock_guard lock(mutex);
                reports.push_back(std::string(request.matches[1]) + "?gameID=" + request.get_param_value("gameID")
                    + "&clientID=" + request.get_param_value("clientID") + "&wait=" + request.get_param_value("wait"));
                answer.status = 200;
            });
        http.Start();
        MPStatsServerInteractor::BaseUrlOverride() = http.Url("");
    }
    ~StatsService() { MPStatsServerInteractor::BaseUrlOverride().reset(); }
    /// The reports once `count` have come (two seconds at most), the game's frames running meanwhile.
    std::vector<std::string> Reports(MatchRig& rig, size_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            {
                std::lock_guard lock(mutex);
                if (reports.size() >= count) break;
            }
            rig.fixture.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::lock_guard lock(mutex);
        return reports;
    }

    test_support::LocalHttpServer http;
    std::mutex mutex;
    std::vector<std::string> reports;
};

/// A host's match whose game reaches the network from its start.
struct StatsRig : MatchRig {
    StatsRig()
        : MatchRig(false, true, true, [](test::FixtureWorld& game) {
            game.harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        })
    {
    }
    MPStatsServerInteractor& Host() { return *driver->statsReporter(); }
    std::string Query()
    {
        return "?gameID=" + std::to_string(Host().clientID()) + "&clientID=" + std::to_string(test::kLobby) + "&wait=0";
    }
};

TEST(MatchStatsReports, TheHostReportsTheStartAPingEveryThreeMinutesAndOneEnd)
{
    StatsService service;
    StatsRig rig;
    MPStatsServerInteractor& host = rig.Host();
    ASSERT_TRUE(host.isGameInProgress());
    EXPECT_EQ(service.Reports(rig, 1), (std::vector<std::string> { "gamestart" + rig.Query() }));
    const int32_t pingsBefore = host.tally().pings;
    rig.driver->Frame(170.0f);
    EXPECT_EQ(host.tally().pings, pingsBefore) << "no ping before three minutes";
    rig.driver->Frame(11.0f);
    EXPECT_EQ(host.tally().pings, pingsBefore + 1);
    // The local game has its result: the end goes once, and the disconnect after it sends nothing more.
    rig.fixture.world->playerScoreCard = std::make_unique<ScoreCard>(
        true, rig.fixture.world->ScoreCardValues(rig.Region()), 0, ScoreCard::CustomReason::None);
    rig.driver->Frame(0.01f);
    host.OnDisconnect();
    EXPECT_EQ(service.Reports(rig, 3),
        (std::vector<std::string> { "gamestart" + rig.Query(), "ping" + rig.Query(), "finish" + rig.Query() }));
    EXPECT_FALSE(host.isGameInProgress());
    EXPECT_EQ(host.tally().ends, 1);
    EXPECT_EQ(host.tally().failures, 0);
}

TEST(MatchStatsReports, TheOtherPlayersDepartureIsReportedAsADisconnectAndTheGuestReportsNothing)
{
    StatsService service;
    StatsRig rig;
    // The other game, the guest, reports nothing of the same match.
    MPStatsServerInteractor guest(*rig.fixture.world, *rig.peer.transport, test::kLobby);
    guest.StartGame();
    guest.Frame(200.0f);
    EXPECT_FALSE(guest.isGameInProgress());
    guest.UnsubscribeHandlers();
    // The host's start is in before the other player leaves: two reports in flight at once may arrive either way.
    EXPECT_EQ(service.Reports(rig, 1), (std::vector<std::string> { "gamestart" + rig.Query() }));
    rig.transport.onDisconnect.Raise();
    EXPECT_EQ(
        service.Reports(rig, 2), (std::vector<std::string> { "gamestart" + rig.Query(), "disconnect" + rig.Query() }));
    EXPECT_EQ(guest.tally().starts + guest.tally().pings + guest.tally().ends, 0);
}

TEST(MatchStatsReports, WithoutAConfiguredServiceNothingIsSentAndTheMatchPlaysTheSame)
{
    MatchRig rig;
    EXPECT_EQ(MPStatsServerInteractor::SERVER_BASE_URL(), "");
    EXPECT_EQ(rig.driver->statsReporter()->tally().starts, 1);
    EXPECT_TRUE(rig.driver->bothPlayersLoaded());
}

} // namespace
} // namespace korvun::game
