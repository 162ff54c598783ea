/*
 * Checks how persons pass between population values, how fractions of a person are carried, and
 * which changes are booked as events. Values register with a shared PopulationPipes and take ids
 * in the order they are built; the pipe between two of them keeps the fraction left by earlier
 * flows. A flow adds its amount to that fraction, moves the whole persons this makes and returns
 * those it could not move. The tests write persons directly to set a start, which books nothing,
 * and then act through MoveTo, Add or Set. Misuse is judged by unchanged counts together with the
 * captured log.
 */
#include "game/world/Population.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

/// Three values of one pretend zone layout: two zones' neutrals and one zone's government supporters, plus
/// the zone's dead, whose flows are never booked.
struct Pipes {
    // Declared first because members are built in declaration order and the three values take
    // their ids from it: a gets 0, b gets 1 and dead gets 2, the id quoted in the same-pipe
    // warning.
    PopulationPipes pipes { 7 };
    Population a { pipes, nullptr, PopulationType::NeutralSupporter };
    Population b { pipes, nullptr, PopulationType::GovSupporter };
    Population dead { pipes, nullptr, PopulationType::Unknown };
};

constexpr int32_t kMostPersons = std::numeric_limits<int32_t>::max();

struct FlowCase {
    const char* name;
    // The moves of a case run in order over one pipe, so each meets the fraction the earlier ones
    // left: 0.4 three times makes 1.2, which moves one person and leaves 0.2.
    std::vector<std::pair<bool, float>> moves; ///< (from a to b, else from b to a; amount)
    int32_t aBefore, bBefore;
    int32_t aAfter, bAfter;
    // Persons go missing when the source runs out or when the destination has no room: 100 due
    // with room for 10 moves 10 and answers 90. They are dropped, not carried over in the
    // fraction.
    float lastMissing; ///< whole persons due but missing at the source, answered by the last move
    // Signed, but not tied to a direction: 0.6 from a to b and then 0.6 from b to a make 1.2, so
    // one person goes the way of the last call and 0.2 stays. A negative amount can take it below
    // zero, as 0.3 - 0.5 = -0.2 does without moving anyone.
    float fractionAfter;
};

TEST(PopulationPipes, FlowsMoveWholePersonsAndKeepEachPairsFraction)
{
    const FlowCase cases[] = {
        { "three small flows add up to one person", { { true, 0.4f }, { true, 0.4f }, { true, 0.4f } }, 10, 0, 9, 1,
            0.0f, 0.2f },
        { "both directions share one fraction", { { true, 0.6f }, { false, 0.6f } }, 10, 10, 11, 9, 0.0f, 0.2f },
        { "flows of nothing keep the fraction carried",
            { { true, 0.6f }, { true, 0.0f }, { false, 0.0f }, { true, 0.5f } }, 10, 0, 9, 1, 0.0f, 0.1f },
        { "a flow of nothing from an empty value", { { true, 0.0f } }, 0, 0, 0, 0, 0.0f, 0.0f },
        { "two halves make one person", { { true, 0.5f }, { true, 0.5f } }, 10, 0, 9, 1, 0.0f, 0.0f },
        { "a negative flow past the carried fraction carries a fraction below nothing",
            { { true, 0.3f }, { true, -0.5f } }, 10, 10, 10, 10, 0.0f, -0.2f },
        { "a negative flow through the carried fraction moves a person back", { { true, 0.3f }, { true, -1.5f } }, 10,
            10, 11, 9, 0.0f, -0.2f },
        { "a source short of persons gives what it has", { { true, 5.0f } }, 3, 0, 0, 3, 2.0f, 0.0f },
        { "a negative flow moves persons back", { { true, -2.0f } }, 0, 5, 2, 3, 0.0f, 0.0f },
        { "a negative flow from an empty value", { { true, -2.0f } }, 4, 1, 5, 0, 1.0f, 0.0f },
        { "a rate past the range of whole numbers still flows from the source", { { true, 1e19f } }, 10, 5, 0, 15,
            1e19f, 0.0f },
        { "a negative rate past that range flows back", { { true, -1e19f } }, 10, 5, 15, 0, 1e19f, 0.0f },
        { "the largest finite rate", { { true, std::numeric_limits<float>::max() } }, 7, 0, 0, 7,
            std::numeric_limits<float>::max(), 0.0f },
        { "a destination near the top of its count is filled to it", { { true, 100.0f } }, 100, kMostPersons - 10, 90,
            kMostPersons, 90.0f, 0.0f },
        { "a source filled back to the top of its count", { { true, -100.0f } }, kMostPersons - 5, 100, kMostPersons,
            95, 95.0f, 0.0f },
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no fraction or event of the previous case is left in the
        // pipe.
        Pipes p;
        p.a.persons = c.aBefore;
        p.b.persons = c.bBefore;
        float missing = 0.0f;
        for (const auto& [fromA, amount] : c.moves)
            missing = fromA ? p.a.MoveTo(p.b, amount) : p.b.MoveTo(p.a, amount);
        EXPECT_EQ(p.a.persons, c.aAfter);
        EXPECT_EQ(p.b.persons, c.bAfter);
        EXPECT_FLOAT_EQ(missing, c.lastMissing);
        // Asserted, not just expected, because the fraction is read through this pointer below.
        ASSERT_NE(p.a.GetPipe(p.b), nullptr);
        EXPECT_EQ(p.a.GetPipe(p.b), p.b.GetPipe(p.a));
        EXPECT_NEAR(p.a.GetPipe(p.b)->fraction, c.fractionAfter, 1e-5f);
        // Net flow out of a: events leaving a count up, the others count down. A flow of -2 from a
        // to b is booked with b as its source, giving -2, which matches a going from 0 to 2.
        int32_t booked = 0;
        for (const PopulationEvent& e : p.pipes.events)
            booked += e.from == &p.a ? e.amount : -e.amount;
        EXPECT_EQ(booked, c.aBefore - c.aAfter) << "every whole person that moved is booked, source first";
    }
}

TEST(PopulationPipes, MisusedMovesChangeNothing)
{
    test_support::LogCapture log;
    Pipes p;
    // Has the same type as a and, like it, no zone, which is what draws the "within zone" warning.
    // The move is refused, although a has the 3 persons asked for.
    Population twin { p.pipes, nullptr, PopulationType::NeutralSupporter };
    p.a.persons = 5;
    EXPECT_EQ(p.a.MoveTo(p.b, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(p.a.MoveTo(twin, 3.0f), 0.0f);
    EXPECT_EQ(p.dead.MoveTo(p.dead, 3.0f), 0.0f);
    EXPECT_EQ(p.a.persons, 5);
    EXPECT_EQ(p.a.GetPipe(p.b)->fraction, 0.0f);
    EXPECT_EQ(p.a.GetPipe(twin)->fraction, 0.0f);
    EXPECT_TRUE(p.pipes.events.empty());
    // Only the amount that is not a number counts as an error; the moves to the twin and from the
    // dead to themselves are logged as warnings. The three bad amounts below bring the count to 4.
    EXPECT_EQ(log.CountContaining("Error", "Attempting to move "), 1);
    // A rate that is not a number leaves a carried fraction as it was, in either direction.
    p.a.MoveTo(p.b, 0.25f);
    EXPECT_EQ(p.b.MoveTo(p.a, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(p.a.MoveTo(p.b, -std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(p.b.MoveTo(p.a, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    // Exact comparison works here because 0.25 has an exact binary form and the refused moves
    // never touch it.
    EXPECT_EQ(p.a.GetPipe(p.b)->fraction, 0.25f);
    EXPECT_EQ(p.a.persons, 5);
    EXPECT_TRUE(p.pipes.events.empty());
    EXPECT_EQ(log.CountContaining("Error", "Attempting to move "), 4);
    EXPECT_TRUE(log.Contains("Warning", "Moving population type 'NeutralSupporter' within zone '(none)'. That's odd."));
    EXPECT_TRUE(log.Contains("Warning", "Moving from pipeid 2 to pipeid 2 - that's the same pipe."));
}

TEST(PopulationPipes, FlowsOfTheDeadChangeCountsButAreNotBooked)
{
    Pipes p;
    p.a.persons = 4;
    // Persons are still conserved when the dead take part: the 4 that start in a end as 1 in a, 2
    // in dead and 1 in b.
    p.a.MoveTo(p.dead, 3.0f);
    p.dead.MoveTo(p.b, 1.0f);
    EXPECT_EQ(p.a.persons, 1);
    EXPECT_EQ(p.dead.persons, 2);
    EXPECT_EQ(p.b.persons, 1);
    EXPECT_TRUE(p.pipes.events.empty());
}

TEST(PopulationPipes, AddingBooksPersonsAppearingOrLeavingAndNeverGoesNegative)
{
    test_support::LogCapture log;
    Pipes p;
    p.a.persons = 4;
    // Only persons who were really there are booked as leaving, so the event below holds 4 and not
    // 10.
    p.a.Add(-10);
    EXPECT_EQ(p.a.persons, 0);
    EXPECT_TRUE(log.Contains("Error", "Population went negative after adding '-10'. Reseted value back to zero."));
    p.b.persons = 3;
    // Set books the difference from the present count, 7 - 3 = 4, as persons appearing; a null
    // source or destination in an event stands for outside the counted values.
    p.b.Set(7);
    EXPECT_EQ(p.b.persons, 7);
    ASSERT_EQ(p.pipes.events.size(), 2u);
    EXPECT_EQ(p.pipes.events[0].from, &p.a);
    EXPECT_EQ(p.pipes.events[0].to, nullptr);
    EXPECT_EQ(p.pipes.events[0].amount, 4);
    EXPECT_EQ(p.pipes.events[1].from, nullptr);
    EXPECT_EQ(p.pipes.events[1].to, &p.b);
    EXPECT_EQ(p.pipes.events[1].amount, 4);
    EXPECT_TRUE(p.pipes.events[1].Involves(PopulationType::GovSupporter));
    EXPECT_FALSE(p.pipes.events[1].Involves(PopulationType::NeutralSupporter));
}

TEST(PopulationPipes, AddingNearTheTopOfTheCountHoldsItThere)
{
    struct AddCase {
        const char* name;
        int32_t before, added, after;
        // What the count really changed by, not what was asked: adding the maximum to 1 person
        // books one less than the maximum, and adding 1 at the top books nothing.
        int32_t booked; ///< Persons booked as appearing (negative: leaving).
    };
    const AddCase cases[] = {
        { "one past the top", kMostPersons, 1, kMostPersons, 0 },
        { "the most that can be added to one person", 1, kMostPersons, kMostPersons, kMostPersons - 1 },
        { "exactly to the top", kMostPersons - 3, 3, kMostPersons, 3 },
        { "the least that can be added to the top", kMostPersons, std::numeric_limits<int32_t>::min(), 0,
            -kMostPersons },
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        Pipes p;
        p.a.persons = c.before;
        p.a.Add(c.added);
        EXPECT_EQ(p.a.persons, c.after);
        // Summed in 64 bits, with each amount widened before its sign is turned, so that totals
        // near the 32-bit limits cannot overflow.
        int64_t booked = 0;
        for (const PopulationEvent& e : p.pipes.events)
            booked += e.to == &p.a ? e.amount : -static_cast<int64_t>(e.amount);
        EXPECT_EQ(booked, c.booked);
    }
}

TEST(PopulationPipes, TwelveZonesHaveRoomForEightyFourValues)
{
    PopulationPipes pipes(7 * 12);
    // One pipe for each unordered pair of different values: 84 x 83 / 2 = 3486. This is why both
    // directions of a flow meet in the same fraction.
    EXPECT_EQ(pipes.PipeCount(), 3486u);
    std::vector<int32_t> ids;
    for (int i = 0; i < 84; ++i)
        ids.push_back(pipes.GenerateNextId());
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 83);
    test_support::LogCapture log;
    EXPECT_EQ(pipes.GenerateNextId(), 83) << "past the capacity the last id is handed out again";
    EXPECT_EQ(log.CountContaining("Error", "Maximum count of 84 exceeded"), 1);
}

TEST(PopulationPipes, ValuesSharingAnIdPastTheCapacityStillMoveWholePersons)
{
    test_support::LogCapture log;
    PopulationPipes pipes(1);
    Population a(pipes, nullptr, PopulationType::GovSupporter);
    Population b(pipes, nullptr, PopulationType::NeutralSupporter);
    a.persons = 3;
    // Both values hold id 0 here, so their ids cannot tell them apart. The 2 whole persons of the
    // 2.5 still move, and the half is not reported as missing.
    EXPECT_EQ(a.MoveTo(b, 2.5f), 0.0f);
    EXPECT_EQ(a.persons, 1);
    EXPECT_EQ(b.persons, 2);
}

TEST(Population, ReadsAsANumberButNeverEqualsAnotherValue)
{
    Pipes p;
    p.a.persons = 3;
    p.b.persons = 3;
    EXPECT_TRUE(p.a == 3);
    // Ordering goes by the number of persons, so with 3 on each side "less than" is false and "at
    // least" is true.
    EXPECT_FALSE(p.a < p.b);
    EXPECT_TRUE(p.a >= p.b);
    EXPECT_FLOAT_EQ(10.0f - p.a, 7.0f);
    EXPECT_FLOAT_EQ(p.a / 2.0f, 1.5f);
    EXPECT_FLOAT_EQ(p.a * p.b, 9.0f);
    EXPECT_EQ(p.a.ToString(), "3 persons");
    p.a.persons = 1;
    EXPECT_EQ(p.a.ToString(), "1 person");
    p.a.persons = 0;
    EXPECT_EQ(p.a.ToString(), "empty population");
}

} // namespace
} // namespace korvun::game
