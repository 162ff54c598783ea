// The match's integrity check as the game runs it, over a line slow enough that the driver leaves out quarter
// updates: a clean region's history ends the match clean, a tampered one is caught and the other game told.

#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/tokens/GiftToken.h"
#include "game/world/Simulator.h"

#include "tests/game/multiplayer/match/play/MatchRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::MatchRig;

/// The other game answers each round-trip request this late: above the driver's limit for its second update of a
/// turn, and soon regularly so.
constexpr double kSlowAnswerSeconds = 1.3;
constexpr int32_t kLastHistoryTurn = 45;

/// What a history does to the region once its turn has begun, before that turn's rules run.
struct RegionHappening {
    int32_t turn;
    std::function<void(MatchRig&)> act;
};

struct RegionHistory {
    const char* name;
    std::vector<RegionHappening> happenings;
    bool moneyJump;
    bool reputationJump;
    /// A rich region taken up mid-match (a loaded game): the match's checks start at this turn.
    int32_t takenUpAtTurn = 0;
    /// The rules alone lift the reputation by more than a jump's worth in one turn of it.
    bool risesByMoreThanAJump = false;
};

void MoneyMultiplied(MatchRig& rig)
{
    WorldSimulation& region = rig.Region();
    region.dollar_currency = std::max(region.dollar_currency, 40.0f) * 10.0f;
}

void ReputationRaised(MatchRig& rig)
{
    rig.Region().starting_authority += 45.0f;
}

/// The partner's money gifts, all opened in the turn they stand at the headquarters.
void GiftsOpenedTogether(MatchRig& rig)
{
    for (int i = 0; i < 25; ++i)
        rig.peer.transport->SendMethod(KorvunPacket::Target::Player, "ReceiveMoney", { 10.0f, false });
    rig.Settle();
    for (Token* token : rig.fixture.Zone("Echo").tokens)
        if (auto* box = dynamic_cast<GiftToken*>(token); box != nullptr && !box->activated)
            box->OnClick(rig.Region(), *rig.fixture.world, rig.fixture.Zone("Echo"));
}

/// Plays the match to its last turn: the other game keeps in step and answers every round trip late.
void PlayOverSlowLine(MatchRig& rig, const RegionHistory& history, float& largestRise)
{
    eng::VirtualClock& clock = rig.fixture.harness.GetBackend().GetVirtualClock();
    rig.fixture.world->simulator->SetSpeedInterval(Simulator::GameSpeed::Faster);
    size_t asked = 0;
    double askedAt = -1.0;
    int32_t turn = Simulator::gameturn();
    float reputationAtTurnStart = rig.Region().authority();
    for (int frame = 0; frame < 4000 && Simulator::gameturn() < kLastHistoryTurn; ++frame) {
        rig.Frames(1);
        if (rig.peer.calls["SendReturnPing"].size() > asked) {
            asked = rig.peer.calls["SendReturnPing"].size();
            askedAt = clock.RealSeconds();
        }
        if (askedAt >= 0.0 && clock.RealSeconds() - askedAt >= kSlowAnswerSeconds) {
            rig.peer.transport->SendImmediateMethod(KorvunPacket::Target::Player, "Ping", { true });
            askedAt = -1.0;
        }
        if (Simulator::gameturn() == turn) continue;
        turn = Simulator::gameturn();
        largestRise = std::max(largestRise, rig.Region().authority() - reputationAtTurnStart);
        rig.peer.transport->SendProperty(KorvunPacket::Target::Player, "opponentTurn", turn);
        for (const RegionHappening& happening : history.happenings)
            if (happening.turn == turn) happening.act(rig);
        reputationAtTurnStart = rig.Region().authority();
    }
}

TEST(MatchIntegrity, ACleanRegionsHistoryEndsTheMatchCleanOverASlowLineAndATamperedOneIsCaught)
{
    const RegionHistory histories[] = {
        // Its start's zones turn stable together: their people lift the reputation by a jump's worth in a turn.
        { "an unattended region", {}, false, false, 0, true },
        { "the partner's money gifts opened in one turn", { { 32, GiftsOpenedTogether } }, false, false },
        { "a rich region taken up from a save", {}, false, false, 10 },
        { "money multiplied", { { 32, MoneyMultiplied } }, true, false },
        { "reputation raised", { { 32, ReputationRaised } }, false, true },
        { "reputation raised as the start's zones turn stable", { { 2, ReputationRaised } }, false, true },
        { "money multiplied in a region taken up from a save", { { 34, MoneyMultiplied } }, true, false, 10 },
    };
    for (const RegionHistory& history : histories) {
        SCOPED_TRACE(history.name);
        const auto takeUp = [&history](test::FixtureWorld& fixture) {
            if (history.takenUpAtTurn == 0) return;
            Simulator::SetGameturn(history.takenUpAtTurn);
            fixture.Region().dollar_currency = 900.0f;
            fixture.Region().starting_authority += 60.0f;
        };
        MatchRig rig(false, true, true, takeUp, { true, "levels/FloodPlains2d" });
        const int32_t firstTurn = Simulator::gameturn();
        float largestRise = 0.0f;
        PlayOverSlowLine(rig, history, largestRise);
        ASSERT_GE(Simulator::gameturn(), kLastHistoryTurn);
        rig.Settle();
        const MultiplayerCheatDetector& check = *rig.driver->cheatDetector();
        EXPECT_EQ(check.cheatDollars.isCheating, history.moneyJump);
        EXPECT_EQ(check.cheatReputation.isCheating, history.reputationJump);
        EXPECT_EQ(rig.driver->anyCheatDetected(), history.moneyJump || history.reputationJump);
        const bool told = rig.peer.fields["opponentCheated"].Is<bool>();
        EXPECT_EQ(told, history.moneyJump || history.reputationJump) << "what the other game heard";
        // The line was slow enough that the second update of a turn was left out, and regularly so by the end.
        EXPECT_TRUE(rig.driver->detectedRegularHighPing());
        EXPECT_LT(rig.driver->tally().quarterUpdates, 2 * (Simulator::gameturn() - firstTurn) - 10);
        if (history.risesByMoreThanAJump) {
            EXPECT_GE(largestRise, MultiplayerCheatDetector::kReputationJumpThreshold);
        }
    }
}

} // namespace
} // namespace korvun::game
