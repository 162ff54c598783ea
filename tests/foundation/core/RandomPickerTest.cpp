/*
 * Tests a weighted picker that draws a number between zero and the sum of its weights and walks
 * the entries until their running sum reaches it. The fixture gives each test a fresh log capture
 * and a scripted generator, so a chosen draw leads to a known entry and refusals can be read from
 * the log. Two views of the content matter throughout: Options holds every stored entry, while
 * Count and iteration leave out those of weight zero. The seeded tests replay the same draws on a
 * second generator to predict the picks.
 */
#include "foundation/core/RandomPicker.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

/// A generator whose float draws are scripted, recording the bounds each draw was asked for.
class ScriptedPickerRand : public IRand {
public:
    int32_t RandomInt(int32_t min, int32_t) override { return min; }
    int64_t RandomLong() override { return 0; }
    // Scripted values are returned as they are, not scaled to the range, so they must be written
    // in units of the picker's total weight. An empty script answers the minimum.
    float RandomFloat(float min, float max) override
    {
        asked.push_back({ min, max });
        if (draws.empty()) return min;
        const float v = draws.front();
        draws.pop_front();
        return v;
    }
    void Seed(int32_t) override { }

    std::deque<float> draws;
    std::vector<std::pair<float, float>> asked;
};

// Collects what iterating the picker yields, which can be fewer items than Options holds.
std::vector<std::string> Items(const IPicker<std::string>& picker)
{
    return { picker.begin(), picker.end() };
}

class RandomPickerTest : public ::testing::Test {
protected:
    test_support::LogCapture log;
    ScriptedPickerRand rng;
};

TEST_F(RandomPickerTest, DrawsFromZeroToTheTotalAndWalksTheCumulativeWeights)
{
    // Weights 1, 0 and 3: draws up to and including 1 choose the first, above it the third.
    struct Case {
        float draw;
        const char* expected;
    };
    // The running sums are 1, 1 and 4. A draw of 1.0 still stops at "north"; 1.0001 passes the
    // first two sums and lands on "south", as does 4.0, the total itself.
    const Case cases[] = { { 0.0f, "north" }, { 0.5f, "north" }, { 1.0f, "north" }, { 1.0001f, "south" },
        { 3.9f, "south" }, { 4.0f, "south" } };
    RandomPicker<std::string> picker(rng);
    picker.Add("north", 1.0f);
    // Adds nothing to the running sum, so any draw that gets past "north" gets past this entry
    // too.
    picker.Add("east", 0.0f);
    picker.Add("south", 3.0f);
    EXPECT_EQ(picker.Max(), 4.0f);
    for (const Case& c : cases) {
        rng.draws = { c.draw };
        float probability = 0.0f;
        EXPECT_EQ(picker.Pick(probability), c.expected) << "draw " << c.draw;
        // The out parameter receives the weight of the chosen entry, not its share of the total.
        EXPECT_EQ(probability, std::string(c.expected) == "north" ? 1.0f : 3.0f);
    }
    for (const auto& [min, max] : rng.asked) {
        EXPECT_EQ(min, 0.0f);
        EXPECT_EQ(max, 4.0f);
    }
    EXPECT_TRUE(log.At("Error").empty());
}

TEST_F(RandomPickerTest, ABoundaryDrawChoosesTheEarlierEntry)
{
    RandomPicker<int32_t> picker(rng);
    picker.Add(10, 2.0f);
    picker.Add(20, 2.0f);
    picker.Add(30, 2.0f);
    // With sums 2, 4 and 6, a draw equal to a sum belongs to the entry that reaches it: 2.0 gives
    // 10, 4.0 gives 20, and 4.0001 gives 30.
    rng.draws = { 2.0f, 4.0f, 4.0001f };
    EXPECT_EQ(picker.Pick(), 10);
    EXPECT_EQ(picker.Pick(), 20);
    EXPECT_EQ(picker.Pick(), 30);
}

TEST_F(RandomPickerTest, SeededDrawsFollowTheWeights)
{
    Rand seeded(2026);
    RandomPicker<std::string> picker(seeded);
    picker.Add("rare", 1.0f);
    picker.Add("common", 9.0f);
    std::map<std::string, int> counts;
    for (int i = 0; i < 10000; ++i)
        ++counts[picker.Pick()];
    // The standard deviation of 10000 picks at odds 9 to 1 is 30, so a margin of 300 fails on
    // wrong weights rather than on chance.
    EXPECT_NEAR(counts["common"], 9000, 300);
    EXPECT_NEAR(counts["rare"], 1000, 300);

    // One draw per pick: a replay of the generator predicts every choice.
    Rand a(5);
    Rand b(5);
    RandomPicker<int32_t> left(a);
    for (int32_t i = 1; i <= 4; ++i)
        left.Add(i, static_cast<float>(i));
    for (int i = 0; i < 50; ++i) {
        // Weights 1 to 4 total 10 and have the sums 1, 3, 6 and 10, so a draw of 3.5 means item 3.
        // An extra draw inside Pick would put the two generators out of step.
        const float r = b.RandomFloat(0.0f, 10.0f);
        const int32_t expected = r <= 1 ? 1 : r <= 3 ? 2 : r <= 6 ? 3 : 4;
        EXPECT_EQ(left.Pick(), expected);
    }
}

TEST_F(RandomPickerTest, PopRemovesTheChosenEntryAndReAddingRestoresIt)
{
    RandomPicker<std::string> picker(rng);
    picker.Add("a", 1.0f);
    picker.Add("b", 2.5f);
    picker.Add("c", 1.0f);
    // The sums are 1, 3.5 and 4.5, so 2.0 falls on "b". Popping it lowers the total from 4.5 to 2.
    rng.draws = { 2.0f };
    float weight = 0.0f;
    EXPECT_EQ(picker.Pop(weight), "b");
    EXPECT_EQ(weight, 2.5f);
    EXPECT_EQ(picker.Count(), 2);
    EXPECT_EQ(picker.Max(), 2.0f);
    EXPECT_EQ(Items(picker), (std::vector<std::string> { "a", "c" }));
    // The entry returns at the end, not at its old place, so the order changes while total and
    // count are restored.
    picker.Add("b", weight);
    EXPECT_EQ(Items(picker), (std::vector<std::string> { "a", "c", "b" }));
    EXPECT_EQ(picker.Max(), 4.5f);
    EXPECT_EQ(picker.Count(), 3);
}

TEST_F(RandomPickerTest, AnEmptyPickerLogsAndAnswersTheDefaultWithoutChange)
{
    RandomPicker<int32_t> picker(rng);
    float weight = 0.0f;
    EXPECT_EQ(picker.Pick(), 0);
    EXPECT_EQ(picker.Pick(weight), 0);
    // An empty picker reports weight -1, which a stored entry's weight of zero cannot be confused
    // with.
    EXPECT_EQ(weight, -1.0f);
    EXPECT_EQ(picker.Pop(weight), 0);
    EXPECT_EQ(weight, -1.0f);
    // One error for each of the two Pick calls and the Pop above.
    EXPECT_EQ(log.CountContaining("Error", "Cannot pick random entry from empty RandomPicker instance of type int"), 3);
    EXPECT_EQ(picker.Count(), 0);
    EXPECT_TRUE(picker.Options().empty());

    log.Clear();
    // A failed TryPick overwrites the argument with the default instead of keeping 42, and unlike
    // Pick it logs nothing.
    int32_t out = 42;
    EXPECT_FALSE(picker.TryPick());
    EXPECT_FALSE(picker.TryPick(out));
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RandomPickerTest, AllZeroWeightsFallBackToTheLastEntry)
{
    RandomPicker<std::string> picker(rng);
    // A false flag stores the item with weight zero. With a total of zero the walk settles on no
    // entry, so the last one is answered and an error is logged. Pop takes the same path, writes
    // the weight 0 and really removes "y".
    picker.Add("x", false);
    picker.Add("y", false);
    EXPECT_EQ(picker.Pick(), "y");
    EXPECT_TRUE(log.Contains("Error", "Random picker did not pick anything. Returning last item instead."));
    float weight = -5.0f;
    EXPECT_EQ(picker.Pop(weight), "y");
    EXPECT_EQ(weight, 0.0f);
    EXPECT_EQ(picker.Options().size(), 1u);
    EXPECT_EQ(picker.Options()[0].item, "x");
}

TEST_F(RandomPickerTest, NegativeAndMissingWeightsAreRefused)
{
    RandomPicker<std::string> picker(rng);
    picker.Add("good", 2.0f);
    picker.Add("bad", -2.0f);
    // NaN is refused like a negative weight. Neither refused item leaves an entry behind in
    // Options.
    picker.Add("broken", std::nanf(""));
    EXPECT_TRUE(log.Contains("Error", "Item not added, attempted to add item (bad) with a negative weight (-2)"));
    EXPECT_EQ(log.CountContaining("Error", "Item not added"), 2);
    EXPECT_EQ(picker.Count(), 1);
    EXPECT_EQ(picker.Max(), 2.0f);
    EXPECT_EQ(picker.Options().size(), 1u);
}

TEST_F(RandomPickerTest, AZeroWeightEntryCountsForTryPickButNotForCountOrIteration)
{
    RandomPicker<std::string> picker(rng);
    picker.Add("hidden", false);
    // A Count of zero does not mean the picker is empty: TryPick still succeeds, because it goes
    // by stored entries.
    EXPECT_EQ(picker.Count(), 0);
    EXPECT_TRUE(picker.TryPick());
    EXPECT_TRUE(Items(picker).empty());
    picker.Add("shown", true);
    EXPECT_EQ(Items(picker), (std::vector<std::string> { "shown" }));
}

TEST_F(RandomPickerTest, UpdateAndRemoveTouchEveryEntryOfTheItem)
{
    RandomPicker<int32_t> picker(rng);
    picker.Add(1, 2.0f);
    picker.Add(2, 1.0f);
    picker.Add(1, 3.0f);
    // Both entries of item 1 are changed, and the return value counts them. At weight zero they
    // leave Count and the total, which drops from 6 to 1, but stay in Options.
    EXPECT_EQ(picker.Update(1, 0.0f), 2);
    EXPECT_EQ(picker.Count(), 1);
    EXPECT_EQ(picker.Max(), 1.0f);
    EXPECT_EQ(picker.Options().size(), 3u);
    EXPECT_EQ(picker.Update(2, 4.0f), 1);
    EXPECT_EQ(picker.Max(), 4.0f);
    EXPECT_EQ(picker.Update(7, 1.0f), 0);

    // Remove deletes the entries themselves. The total stays at 4 because both had weight zero by
    // now.
    EXPECT_EQ(picker.Remove(1), 2);
    EXPECT_EQ(picker.Remove(1), 0);
    EXPECT_EQ(picker.Count(), 1);
    EXPECT_EQ(picker.Max(), 4.0f);
    EXPECT_EQ(picker.Options().size(), 1u);
}

TEST_F(RandomPickerTest, AddRangeCopiesZeroWeightsAndRefusesNegativeOnes)
{
    RandomPicker<std::string> source(rng);
    source.Add("a", 1.0f);
    source.Add("z", 0.0f);
    source.Add("n", 1.0f);
    source.Update("n", -1.0f); // only Update can make a weight negative
    RandomPicker<std::string> target(rng);
    // Each source entry passes the same check as Add: "a" and "z" arrive, "n" is logged and left
    // out. Count is 1 because "z" weighs nothing.
    target.AddRange(source);
    EXPECT_EQ(target.Options().size(), 2u);
    EXPECT_EQ(target.Options()[1].item, "z");
    EXPECT_EQ(target.Count(), 1);
    EXPECT_EQ(log.CountContaining("Error", "attempted to add item (n) with a negative weight (-1)"), 1);
}

TEST_F(RandomPickerTest, BuiltFromASequenceEachItemWeighsOne)
{
    // The repeated name stays as two entries, which gives it twice the chance of the other.
    const std::vector<std::string> zones = { "Khost", "Herat", "Khost" };
    RandomPicker<std::string> picker(rng, zones);
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(picker.Max(), 3.0f);
    EXPECT_EQ(Items(picker), zones);
}

TEST_F(RandomPickerTest, ItemsOfObjectsAreComparedByIdentity)
{
    struct Zone {
        std::string name;
    };
    Zone a { "same" };
    Zone b { "same" };
    RandomPicker<Zone*> picker(rng);
    picker.Add(&a);
    picker.Add(&b);
    // The names are equal, so a comparison by content would remove both and return 2.
    EXPECT_EQ(picker.Remove(&a), 1);
    EXPECT_EQ(picker.Options()[0].item, &b);
}

TEST_F(RandomPickerTest, TheDebugTextListsEveryEntryWithItsShare)
{
    RandomPicker<std::string> picker(rng);
    picker.Add("a", 1.0f);
    picker.Add("b", 0.0f);
    picker.Add("c", 3.0f);
    const std::string text = picker.GetDebugString();
    // The headline counts only weighted entries, yet the zero-weight "b" is still listed. The
    // shares are percentages of the total 4: 1 gives 25 and 3 gives 75.
    EXPECT_EQ(text.substr(0, text.find('\n')), "Random picker with 2 entries");
    EXPECT_NE(text.find("a with weight: 1.00, probably: 25.00"), std::string::npos) << text;
    EXPECT_NE(text.find("b with weight: 0.00, probably: 0.00"), std::string::npos) << text;
    EXPECT_NE(text.find("c with weight: 3.00, probably: 75.00"), std::string::npos) << text;
}

TEST_F(RandomPickerTest, WithoutAGeneratorItDrawsFromTheSharedOne)
{
    Rand::Default().Seed(31);
    Rand replay(31);
    RandomPicker<int32_t> picker;
    picker.Add(1, 1.0f);
    picker.Add(2, 1.0f);
    const float r = replay.RandomFloat(0.0f, 2.0f);
    EXPECT_EQ(picker.Pick(), r <= 1.0f ? 1 : 2);
    // Equal states show that the pick used the shared generator and took a single draw from it.
    EXPECT_EQ(Rand::Default().GetState(), replay.GetState());
}

} // namespace
} // namespace korvun::engine
