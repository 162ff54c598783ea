/*
 * Checks the shared parts that decision cards are built from: the named effect presets, the
 * wording for sizes and chances, the attachment of the decision system to a world, and the lookup
 * of applied initiatives. The wording functions are called without an instance and are tested as
 * plain tables of input and expected text. The other tests need a rig or a world, where the
 * decisions and the initiative card join separately and the decisions then see the card's current
 * state.
 */
#include "foundation/data/CSVContainer.h"
#include "game/decisions/GameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"

#include "tests/game/decisions/DecisionsRig.h"
#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvun::game {
namespace {

using test::DecisionsRig;

TEST(GameDecisionsFrameTest, PresetsCarryTheirEffectLinesAndMagnitudes)
{
    struct Case {
        // A pointer to member, so one loop can read each preset from the live decisions object.
        const NamedFloat GameDecisions::*preset;
        const char* name;
        float value;
    };
    // The fall presets hold positive numbers too. Their direction is given by the wording alone,
    // so code that applies one has to supply the sign itself: support_fall_low is 1.0 and not
    // -1.0.
    const Case cases[] = {
        { &GameDecisions::corruption_low, "Slightly increase Corruption", 0.014f },
        { &GameDecisions::corruption_medium, "Increase Corruption", 0.034f },
        { &GameDecisions::corruption_high, "Significantly increase Corruption", 0.064f },
        { &GameDecisions::corruption_vhigh, "Very significantly increase corruption", 0.11f },
        { &GameDecisions::support_low, "Slightly increase Support Level", 1.0f },
        { &GameDecisions::support_medium, "Increase Support Level", 2.0f },
        { &GameDecisions::support_high, "Significantly increase Support Level", 3.0f },
        { &GameDecisions::support_vhigh, "Very significantly increase Support Level", 5.0f },
        { &GameDecisions::support_fall_low, "Slightly decrease Support Level", 1.0f },
        { &GameDecisions::support_fall_medium, "Decrease Support Level", 2.0f },
        { &GameDecisions::support_fall_high, "Significantly decrease Support Level", 3.0f },
        { &GameDecisions::support_fall_vhigh, "Very significantly decrease Support Level", 5.0f },
        { &GameDecisions::support_fall_mega, "Catastrophically decrease Support Level", 15.0f },
        { &GameDecisions::loc_support_low, "Slightly increase zone Support Level", 1.0f },
        { &GameDecisions::loc_support_medium, "Increase zone Support Level", 2.5f },
        { &GameDecisions::loc_support_high, "Significantly increase zone Support Level", 4.5f },
        { &GameDecisions::loc_support_vhigh, "Very significantly increase zone Support Level", 7.0f },
        { &GameDecisions::loc_support_fall_low, "Slightly decrease zone Support Level", 1.0f },
        { &GameDecisions::loc_support_fall_medium, "Decrease zone Support Level", 2.5f },
        { &GameDecisions::loc_support_fall_high, "Significantly decrease zone Support Level", 4.5f },
        { &GameDecisions::loc_support_fall_vhigh, "Very significantly decrease zone Support Level", 7.0f },
    };
    DecisionsRig rig;
    for (const Case& c : cases) {
        const NamedFloat& preset = (*rig.decisions).*c.preset;
        EXPECT_EQ(preset.name, c.name);
        EXPECT_FLOAT_EQ(preset.value, c.value) << c.name;
    }
}

TEST(GameDecisionsFrameTest, ScaleWordsFollowFiveStrictBands)
{
    struct Case {
        float arg;
        float top;
        std::optional<std::string> word;
    };
    // The bands are fifths of top, and an upper edge belongs to its own band: 1 of 5 is 0.2 and
    // still very slight, 1.01 is past it. The rows of 2.3 and 2.5 out of 6 lie on both sides of
    // 0.4, at about 0.383 and 0.417. The middle band gives an empty word, which differs from no
    // word at all for zero and negative input.
    const Case cases[] = {
        { 1.0f, 5.0f, "very slightly " },
        { 1.01f, 5.0f, "slightly " },
        { 3.0f, 5.0f, "" },
        { 4.0f, 5.0f, "significantly " },
        { 4.01f, 5.0f, "very significantly " },
        { 0.0f, 5.0f, std::nullopt },
        { -2.0f, 5.0f, std::nullopt },
        { 1.5f, 6.0f, "slightly " },
        { 2.3f, 6.0f, "slightly " },
        { 2.5f, 6.0f, "" },
        { 5.0f, 6.0f, "very significantly " },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDecisions::default_scale(c.arg, c.top), c.word) << c.arg << " of " << c.top;
}

TEST(GameDecisionsFrameTest, ChanceLabelsShowWholePercentsAndNeverZero)
{
    struct Case {
        float arg;
        const char* label;
    };
    // The share is turned into a rounded percent: 0.0051 is 0.51 percent and shows as 1, while
    // 0.005 still falls under one percent. Negative input gets that lowest label as well, and 2.0
    // is held at 100.
    const Case cases[] = {
        { 0.004f, "<i><1% chance:</i>" },
        { 0.005f, "<i><1% chance:</i>" },
        { -1.0f, "<i><1% chance:</i>" },
        { 0.0051f, "<i>1% chance:</i>" },
        { 0.35f, "<i>35% chance:</i>" },
        { 1.0f, "<i>100% chance:</i>" },
        { 2.0f, "<i>100% chance:</i>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDecisions::default_chance(c.arg), c.label) << c.arg;
}

TEST(GameDecisionsFrameTest, AWorldTakesTheGameDecisionsOnce)
{
    test::FixtureWorld fixture;
    BaseGameDecisions* added = GameDecisions::AddTo(*fixture.world);
    ASSERT_NE(added, nullptr);
    // The static type is the base class, so the cast shows that the game's own decisions were
    // attached and not just some decision system.
    EXPECT_NE(dynamic_cast<GameDecisions*>(added), nullptr);
    EXPECT_EQ(DecisionsOf(*fixture.world), added);
    EXPECT_EQ(GameDecisions::AddTo(*fixture.world), added) << "one decision system per world";
    EXPECT_EQ(AddDecisionSystem(*fixture.world), added) << "the scenario-only system does not replace it";
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

TEST(GameDecisionsFrameTest, TheDecisionsReadAppliedInitiativesFromTheCardThatJoinedTheGame)
{
    test::DecisionsRig rig;
    EXPECT_FALSE(rig.decisions->IsInitiativeApplied("local_militia")) << "nothing counts before the card joins";
    ui::TechCard* card = ui::TechCard::AddTo(rig.World());
    ASSERT_NE(card, nullptr);
    // A header row and one initiative row. The ident in that row is the key that both Find and
    // IsInitiativeApplied are given below.
    korvun::engine::CSVContainer sheet(
        "\"ident\",\"tab_classification\"\n\"local_militia\",\"Military\"\n", "test initiatives", true, 0);
    card->InitFromSheet(sheet, rig.World().launch());
    Tech* militia = card->Find("local_militia");
    ASSERT_NE(militia, nullptr);
    EXPECT_FALSE(rig.decisions->IsInitiativeApplied("local_militia"));
    // The flag is changed directly on the card's entry with nothing registered again, so the next
    // check passes only if the decisions look at the entry when asked and keep no earlier answer.
    militia->is_applied = true;
    EXPECT_TRUE(rig.decisions->IsInitiativeApplied("local_militia"));
    EXPECT_FALSE(rig.decisions->IsInitiativeApplied("no_such_initiative"));
}

} // namespace
} // namespace korvun::game
