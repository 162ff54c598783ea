// Neither player of a match sets the speed alone: a speed button asks the other game, which answers by fixed
// rules, and the agreed speed is applied on both sides; a resume from a pause is counted down and ended by the
// host. After a co-operative match both players' votes to go on as a campaign send both back to the lobby.

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/campaign/ScoreCard.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"

#include "foundation/core/Counter.h"
#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;
using test::Target;
using Request = MultiplayerClockControls::Request;
using Response = MultiplayerClockControls::Response;
using Speed = Simulator::GameSpeed;

int32_t N(Request request)
{
    return static_cast<int32_t>(request);
}

struct VoteRig : MatchRig {
    MultiplayerClockControls& Voter() { return *driver->clockControls(); }
    Speed Now() { return fixture.Clock().GetGameSpeed(); }
    /// The peer's message to the local game, and what the local game sent back in answer arrived.
    void Tell(const std::string& name, PacketValues values, const std::string& answer, size_t answers)
    {
        peer.transport->SendImmediateMethod(Target::Player, name, std::move(values));
        PumpUntil([&] { return peer.calls[answer].size() >= answers; });
    }
};

TEST(MatchSpeedVotes, TheAnsweringGameGrantsALowerSpeedAtOnceAndAHigherOneOrAPauseOnlyWhenBothAsk)
{
    struct Case {
        const char* what;
        Speed speed;
        Request mine;
        Request theirs;
        Response answer;
    };
    const Case cases[] = {
        { "a lone faster speed", Speed::Play, Request::NONE, Request::FAST, Response::NOCHANGE },
        { "both faster, theirs higher", Speed::Play, Request::FAST, Request::FASTER, Response::MINE },
        { "both faster, mine higher", Speed::Play, Request::FASTER, Request::FAST, Response::THEIRS },
        { "a slower speed", Speed::Fast, Request::NONE, Request::PLAY, Response::THEIRS },
        { "a lone pause", Speed::Fast, Request::NONE, Request::PAUSE, Response::NOCHANGE },
        { "both pause", Speed::Fast, Request::PAUSE, Request::PAUSE, Response::THEIRS },
        { "a resume from a pause", Speed::Pause, Request::NONE, Request::PLAY, Response::THEIRS },
        { "a withdrawal", Speed::Play, Request::NONE, Request::NONE, Response::THEIRS },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoteRig rig;
        // Only the match itself holds its clock paused (its players cannot: its speed is locked above the pause);
        // the answers to a game whose clock stands paused are the same.
        rig.fixture.Clock().SetSpeedIntervalPastLock(c.speed);
        rig.Voter().playerRequest = c.mine;
        rig.Tell("ReceiveRequest", { N(c.theirs) }, "ReceiveResponse", 1);
        ASSERT_EQ(rig.peer.calls["ReceiveResponse"].size(), 1u);
        // The requester gets its own request back as "yours".
        EXPECT_EQ(rig.peer.calls["ReceiveResponse"][0],
            (PacketValues { static_cast<int32_t>(c.answer), N(c.theirs), N(c.mine) }));
        EXPECT_EQ(rig.Voter().opponentRequest, c.theirs);
        EXPECT_EQ(rig.Now(), c.speed) << "an answer alone changes nothing";
        EXPECT_EQ(rig.Voter().pendingBox().shown, c.mine != Request::NONE || c.theirs != Request::NONE);
        if (c.mine == Request::NONE && c.theirs != Request::NONE) {
            EXPECT_EQ(rig.Voter().pendingBox().text, "The other player has requested a speed change.");
        }
    }
}

TEST(MatchSpeedVotes, ASpeedButtonBecomesARequestAndTheAgreedSpeedIsAppliedOnBothSides)
{
    VoteRig rig;
    ASSERT_EQ(rig.Now(), Speed::Play);
    // The press asks the other game; the clock keeps its speed.
    EXPECT_TRUE(rig.driver->TakeSpeedPress(static_cast<int32_t>(Speed::Fast)));
    rig.PumpUntil([&] { return !rig.peer.calls["ReceiveRequest"].empty(); });
    EXPECT_EQ(rig.peer.calls["ReceiveRequest"], (std::vector<PacketValues> { { N(Request::FAST) } }));
    EXPECT_EQ(rig.Now(), Speed::Play);
    EXPECT_EQ(rig.Voter().pendingBox().text, "You have requested a speed change.");
    EXPECT_EQ(rig.Voter().buttonLooks()[1].state, "on") << "play is the speed now";
    // The other game asked for the faster speed too and grants the lower of the two: both apply Fast.
    rig.Tell("ReceiveResponse", { static_cast<int32_t>(Response::THEIRS), N(Request::FAST), N(Request::FASTER) },
        "SyncSpeedTo", 1);
    ASSERT_EQ(rig.peer.calls["SyncSpeedTo"].size(), 1u);
    EXPECT_EQ(rig.peer.calls["SyncSpeedTo"][0], (PacketValues { N(Request::FAST) }));
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Now() == Speed::Fast; })) << "sent to all players, itself too";
    EXPECT_EQ(rig.Voter().playerRequest, Request::NONE);
    EXPECT_FALSE(rig.Voter().pendingBox().shown);
    EXPECT_EQ(rig.Voter().buttonLooks()[2].state, "on");
    // Pressing the pending button again withdraws the request.
    rig.driver->TakeSpeedPress(static_cast<int32_t>(Speed::Pause));
    EXPECT_EQ(rig.Voter().playerRequest, Request::PAUSE);
    rig.driver->TakeSpeedPress(static_cast<int32_t>(Speed::Pause));
    EXPECT_EQ(rig.Voter().playerRequest, Request::NONE);
    rig.PumpUntil([&] { return rig.peer.calls["ReceiveRequest"].size() >= 3; });
    EXPECT_EQ(rig.peer.calls["ReceiveRequest"].back(), (PacketValues { N(Request::NONE) }));
    EXPECT_EQ(rig.Voter().tally().requested, 3);
}

TEST(MatchSpeedVotes, AnAgreedResumeCountsDownFiveSecondsAndTheHostEndsItOnBothSides)
{
    VoteRig rig;
    // A clock the match holds paused; its players cannot pause it themselves (its speed is locked above the pause).
    rig.fixture.Clock().SetSpeedIntervalPastLock(Speed::Pause);
    rig.FromPeer("SyncSpeedTo", { N(Request::PLAY) });
    EXPECT_EQ(rig.Now(), Speed::Pause);
    EXPECT_TRUE(rig.Voter().unpauseCountingDown());
    rig.Voter().UpdateTimers(2.2f);
    EXPECT_EQ(rig.Voter().pendingBox().text, "The game will resume in 3");
    EXPECT_TRUE(rig.peer.calls["SyncResume"].empty());
    rig.Voter().UpdateTimers(3.0f);
    ASSERT_TRUE(rig.PumpUntil([&] { return !rig.peer.calls["SyncResume"].empty() && rig.Now() == Speed::Play; }));
    EXPECT_EQ(rig.peer.calls["SyncResume"].size(), 1u) << "sent once";
    EXPECT_FALSE(rig.Voter().unpauseCountingDown());
    EXPECT_FALSE(rig.Voter().pendingBox().shown);
    EXPECT_EQ(rig.Voter().tally().resumed, 1);
}

TEST(MatchSpeedVotes, ASpeedAgreedWhileThePairWaitsForTurnSyncTakesEffectWhenTheWaitEnds)
{
    VoteRig rig;
    Simulator::SetGameturn(rig.driver->opponentTurn() + MultiplayerMatchDriver::kSyncPauseTurns + 2);
    rig.driver->Frame(0.01f);
    ASSERT_TRUE(rig.driver->pausedForSync());
    rig.FromPeer("SyncSpeedTo", { N(Request::FAST) });
    EXPECT_EQ(rig.Now(), Speed::Pause);
    EXPECT_EQ(rig.driver->cachedSpeed(), Speed::Fast);
    Simulator::SetGameturn(rig.driver->opponentTurn());
    rig.driver->Frame(0.01f);
    EXPECT_FALSE(rig.driver->pausedForSync());
    EXPECT_EQ(rig.Now(), Speed::Fast);
}

TEST(MatchSpeedVotes, BothVotesToGoOnAsACampaignSendBothBackToTheLobbyFromTheHostOnly)
{
    struct Case {
        const char* what;
        std::vector<bool> localToggles; ///< This player's presses, before the other's vote arrives.
        bool returns;
    };
    const Case cases[] = {
        { "both vote", { true }, true },
        { "this player takes the vote back", { true, true }, false },
        { "this player does not vote", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoteRig rig;
        GlobalState::ForcedPause().SetToZero();
        GlobalState::ForcedPause().Retain(); // the game-over sequence's hold
        MultiplayerGameOverVoteHandler& vote = *rig.driver->gameOverVote();
        for (size_t i = 0; i < c.localToggles.size(); ++i)
            vote.ToggleContinueAsCampaignVote();
        rig.PumpUntil(
            [&] { return rig.peer.calls["OpponentContinueCampaignVoteChanged"].size() == c.localToggles.size(); });
        if (!c.localToggles.empty()) {
            EXPECT_EQ(rig.peer.calls["OpponentContinueCampaignVoteChanged"].back(),
                (PacketValues { c.localToggles.size() % 2 == 1 }));
        }
        rig.FromPeer("OpponentContinueCampaignVoteChanged", { true });
        EXPECT_TRUE(vote.opponentVotedContinueCampaign);
        if (c.returns)
            rig.PumpUntil([&] { return vote.returnedWithParty > 0; });
        else
            rig.Settle();
        EXPECT_EQ(rig.peer.calls["ReturnWithParty"].size(), c.returns ? 1u : 0u);
        EXPECT_EQ(vote.returnedWithParty, c.returns ? 1 : 0);
        EXPECT_EQ(GlobalState::ForcedPause().Count(), c.returns ? 0 : 1);
    }
    GlobalState::ForcedPause().SetToZero();
}

TEST(MatchSpeedVotes, BothVotesAfterTheEndCarryTheMatchsResultBackToTheLobbyWhichBooksIt)
{
    struct Case {
        const char* what;
        std::optional<bool> won; ///< The result when both vote; none while the match still runs.
    };
    const Case cases[] = {
        { "a won match goes back as a win", true },
        { "a lost match goes back as a loss", false },
        { "a vote before the end leaves both in the match", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App::sharedSettings().coopPairProgress.clear();
        VoteRig rig;
        WorldController& world = *rig.fixture.world;
        if (c.won)
            world.playerScoreCard = std::make_unique<ScoreCard>(
                *c.won, world.ScoreCardValues(*world.simulation), 0, ScoreCard::CustomReason::None);
        // The result screen's control votes; the partner's vote arrives, and the host sends both back.
        ASSERT_TRUE(rig.driver->ToggleContinueCampaignVote());
        rig.FromPeer("OpponentContinueCampaignVoteChanged", { true });
        const auto votes = rig.driver->continueCampaignVotes();
        ASSERT_TRUE(votes.has_value());
        EXPECT_TRUE(votes->mine && votes->partner);
        ASSERT_TRUE(rig.PumpUntil([&] { return rig.driver->gameOverVote()->returnedWithParty == 1; }));
        // Heard again, the word changes nothing.
        rig.FromPeer("ReturnWithParty", {});
        ASSERT_EQ(rig.driver->partyReturn().has_value(), c.won.has_value());
        if (c.won) {
            EXPECT_EQ(rig.driver->partyReturn()->wasWin, *c.won);
            EXPECT_EQ(rig.driver->partyReturn()->difficulty, world.launchdata->difficulty);
        }
        // The lobby books the match when the two meet there again, once: the match itself books nothing.
        EXPECT_TRUE(App::sharedSettings().coopPairProgress.empty());
    }
    App::sharedSettings().coopPairProgress.clear();
}

} // namespace
} // namespace korvun::game
