/*
 * Checks how a decision marker's bar, tint and warning follow the game turn, what a tap passes to
 * the decision's show callback, and how the marker moves with a tracked object. The fixture and
 * the marker share one EngagedDecision, so a test changes that object or the turn and then looks
 * at the marker.
 */
#include "game/tokens/DecisionToken.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A decision marker in Bravo for a card engaged at turn 20 with 10 turns to decide.
class DecisionMarker : public TokenWorld {
protected:
    DecisionMarker()
    {
        Simulator::SetGameturn(20);
        engaged->engagedtime = 20;
        engaged->deadline = 10;
        engaged->token = "decision_int";
        engaged->show = [this](bool zoom, bool chosen) { shown.push_back({ zoom, chosen }); };
        ZoneController& bravo = fixture.Zone("Bravo");
        marker = tokens->SpawnToken<DecisionToken>(bravo, bravo.position(), DecisionToken::kTemplatePath, true);
        // A constructor cannot use the fatal ASSERT macros, since they return from the function,
        // so a missing marker throws before the pointer is used.
        if (marker == nullptr) throw std::runtime_error("no decision marker");
        marker->SetDecision(engaged);
        fixture.harness.Step(2);
    }
    // The fill is the share of the deadline gone by: engaged at 20 with 10 turns to decide, turn
    // 23 gives 0.3 and turn 30 gives 1. The refresh has to follow the turn change, or the marker
    // would still show the older turn.
    void At(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        marker->ConfigureGraphics();
    }

    std::shared_ptr<EngagedDecision> engaged = std::make_shared<EngagedDecision>();
    DecisionToken* marker = nullptr;
    std::vector<std::pair<bool, bool>> shown;
};

TEST_F(DecisionMarker, TheBarFillsTowardsTheDeadlineAndTheWarningStartsOnce)
{
    EXPECT_EQ(marker->state, "decision_int");
    EXPECT_TRUE(marker->discovered());
    EXPECT_TRUE(marker->lockMovement);
    EXPECT_FALSE(marker->canSerialize) << "the decision system makes markers again on resume";
    EXPECT_FLOAT_EQ(marker->fill01, 0.0f);
    At(23);
    EXPECT_NEAR(marker->fill01, 0.3f, 1e-6f);
    EXPECT_EQ(marker->animationState, "DecisionTokenSpawn");
    EXPECT_TRUE(marker->notice.empty());
    At(30);
    EXPECT_FLOAT_EQ(marker->fill01, 1.0f);
    EXPECT_EQ(marker->animationState, "warning");
    EXPECT_EQ(marker->animationLoops, DecisionToken::kEndless);
    EXPECT_EQ(marker->notice, "You have a decision to make in " + fixture.Zone("Bravo").local().real_zone_name + "!");
    // Two more refreshes past the deadline; a warning begun on each of them would bring the count
    // to 3.
    At(31);
    At(32);
    EXPECT_EQ(marker->warningsStarted, 1) << "the warning does not restart while it plays";
}

TEST_F(DecisionMarker, TheTintCountsFilledSegmentsUnlessAnOptionWasChosenInAdvance)
{
    struct Case {
        int32_t turn;
        bool chosen;
        eng::Color tint;
    };
    const eng::Color white = eng::Color::White();
    const Case cases[] = {
        { 23, false, white }, // 0.3 of 5 segments: 1.5
        { 26, false, { 1.0f, 0.5f, 0.0f, 1.0f } }, // 3 segments
        { 28, false, { 1.0f, 0.0f, 0.0f, 1.0f } }, // 4 segments
        { 28, true, white },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // Set before At, because the tint is worked out in that refresh. The last two cases share
        // turn 28, so this flag alone turns red into white.
        marker->multiChosenDecision = c.chosen;
        At(c.turn);
        EXPECT_EQ(marker->tintTarget, c.tint);
    }
}

TEST_F(DecisionMarker, ATapOpensTheDecisionZoomingInOnceTheDeadlineWarns)
{
    marker->OnClick(fixture.Region(), *fixture.world, fixture.Zone("Bravo"));
    At(30);
    marker->multiChosenDecision = true;
    marker->OnClick(fixture.Region(), *fixture.world, fixture.Zone("Bravo"));
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>> { { false, false }, { true, true } }));

    test_support::LogCapture log;
    // Without its bar the marker logs a warning and leaves the callback alone, so the two calls
    // recorded above stay the whole list.
    marker->hasBar = false;
    marker->OnClick(fixture.Region(), *fixture.world, fixture.Zone("Bravo"));
    EXPECT_TRUE(log.Contains("Warning", "DecisionToken has no tetris bar. Decision token probably got deleted."));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(DecisionToken::GetDeathNote(),
        (std::pair<std::string, std::string> { "Decision", "Indecisiveness caused decision to expire." }));
}

TEST_F(DecisionMarker, AMarkerFollowsTheObjectItsDecisionTracks)
{
    // The callback reads this variable by reference, so changing it between steps moves the object
    // that the marker follows.
    eng::Vector2 tracked { -30.0f, 100.0f };
    engaged->objectToTrack = [&tracked]() -> std::optional<eng::Vector2> { return tracked; };
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(marker->position().x, -30.0f);
    tracked = { 10.0f, 120.0f };
    fixture.harness.Step(1);
    EXPECT_FLOAT_EQ(marker->position().y, 120.0f);
}

} // namespace
} // namespace korvun::game::test
