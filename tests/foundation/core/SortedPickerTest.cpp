/*
 * Checks a picker that hands out entries from the heaviest down and can draw at random among the
 * first n positions. Entries of weight zero are stored but not counted, and they serve only as a
 * last resort for some of the calls. A scripted generator replaces chance, so each test sets the
 * position drawn and reads back the bound that was asked for. Refused calls log errors and answer
 * a default value, which the tests read through a log capture.
 */
#include "foundation/core/SortedPicker.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
namespace {

using Texts = std::vector<std::string>;
using test_support::LogCapture;

/// Records the bounds of the uniform draws and answers scripted positions.
class ScriptedRand : public Rand {
public:
    // Without a script the lowest position is drawn. With one, each draw takes the next value, and
    // `at` throws when the script is used up, so an unexpected extra draw fails the test. Only the
    // upper bound is recorded.
    int32_t RandomInt(int32_t min, int32_t max) override
    {
        bounds.push_back(max);
        return next.empty() ? min : next.at(calls++);
    }
    std::vector<int32_t> next;
    std::vector<int32_t> bounds;
    size_t calls = 0;
};

/// Weights 2, 5, 0 and 3 added in that order.
class SortedPickerTest : public ::testing::Test {
protected:
    SortedPickerTest()
        : picker(rng)
    {
        picker.Add("two", 2.0f);
        picker.Add("five", 5.0f);
        picker.Add("zero", 0.0f);
        picker.Add("three", 3.0f);
    }

    // Declared before the picker, which is built on it and goes on using it: scripts set later in
    // a test still take effect.
    ScriptedRand rng;
    SortedPicker<std::string> picker;
};

TEST_F(SortedPickerTest, PickTopLeavesZeroWeightsOut)
{
    // Four entries were added but "zero" is not counted. Asking for 10 gives the three others,
    // with no padding.
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(picker.PickTop(10), (Texts { "five", "three", "two" }));
    EXPECT_EQ(picker.PickTop(2), (Texts { "five", "three" }));
    EXPECT_EQ(picker.Count(), 3);
}

TEST_F(SortedPickerTest, PopTopTakesFromTheTop)
{
    EXPECT_EQ(picker.PopTop(2), (Texts { "five", "three" }));
    EXPECT_EQ(picker.Count(), 1);
    // Asking for more than is left takes what there is. "zero" is not handed out, even though the
    // count then reaches 0.
    EXPECT_EQ(picker.PopTop(5), (Texts { "two" }));
    EXPECT_EQ(picker.Count(), 0);
}

TEST_F(SortedPickerTest, PickAndPopAnswerTheTopEntryWithItsWeight)
{
    // A value no entry can have, which shows that the out parameter is really written.
    float weight = -1.0f;
    EXPECT_EQ(picker.Pick(weight), "five");
    EXPECT_EQ(weight, 5.0f);
    EXPECT_EQ(picker.Pop(weight), "five");
    EXPECT_EQ(weight, 5.0f);
    EXPECT_EQ(picker.Pick(), "three");
    EXPECT_EQ(picker.Count(), 2);
}

TEST_F(SortedPickerTest, FromTopDrawsAPositionAmongTheFirstN)
{
    // Position 1 of five, three is "three"; position 0 is then "five", which is removed. The bound
    // recorded is n itself, here 2.
    rng.next = { 1, 0 };
    EXPECT_EQ(picker.PickFromTop(2), "three");
    EXPECT_EQ(rng.bounds, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(picker.PopFromTop(2), "five");
    EXPECT_EQ(picker.Count(), 2);
    EXPECT_EQ(picker.PickTop(5), (Texts { "three", "two" }));
}

TEST_F(SortedPickerTest, GetFromTopAnswersThePositionNotTheWeight)
{
    rng.next = { 2 };
    const auto chosen = picker.GetFromTop(3);
    EXPECT_EQ(chosen.item, "two");
    EXPECT_EQ(chosen.weight, 2.0f);
    EXPECT_EQ(rng.bounds, (std::vector<int32_t> { 3 }));

    rng.next = { 1 };
    // The script is replaced, so the index must go back too. It stands at 1 after the first draw,
    // and `at(1)` on a list of one would throw.
    rng.calls = 0;
    // The answer's weight field carries the drawn position: position 1 is "three", whose weight is
    // 3, yet the field reads 1. The bound falls from 10 to the 3 entries that can be drawn.
    EXPECT_EQ(picker.GetFromTop(10).weight, 1.0f) << "n beyond Count draws among the non-zero entries";
    EXPECT_EQ(rng.bounds.back(), 3);
}

TEST_F(SortedPickerTest, FromTopZeroIsRefused)
{
    LogCapture log;
    EXPECT_EQ(picker.PickFromTop(0), "");
    EXPECT_EQ(log.At("Error"),
        (Texts { "Picking items from top 0 of a SortedPicker. Can't do that :(",
            "Cannot pick random entry from empty SortedPicker instance." }));
    EXPECT_EQ(picker.PopFromTop(0), "");
    EXPECT_EQ(picker.Count(), 3);
    // The refusal comes before any draw, so the generator is not touched, and the pop removes
    // nothing.
    EXPECT_TRUE(rng.bounds.empty());
}

TEST_F(SortedPickerTest, UpdateMovesAnEntryAtTheNextPick)
{
    // Update answers how many entries matched. At weight 4 "zero" becomes countable and lands
    // between five and three; at weight 0 "five" leaves the count again.
    EXPECT_EQ(picker.Update("zero", 4.0f), 1);
    EXPECT_EQ(picker.Count(), 4);
    EXPECT_EQ(picker.PickTop(2), (Texts { "five", "zero" }));
    EXPECT_EQ(picker.Update("five", 0.0f), 1);
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(picker.PickTop(4), (Texts { "zero", "three", "two" }));
}

TEST_F(SortedPickerTest, UpdateToTheSameWeightDoesNotMarkTheList)
{
    // Picking sorts the list and clears the mark. Setting a weight to the value it already has
    // still answers 1 match but must not cause another sort.
    picker.PickTop(1);
    EXPECT_FALSE(picker.isDirty);
    EXPECT_EQ(picker.Update("three", 3.0f), 1);
    EXPECT_FALSE(picker.isDirty);
    EXPECT_EQ(picker.Update("absent", 3.0f), 0);
}

TEST_F(SortedPickerTest, RemoveTakesEveryEqualEntryAndKeepsTheOrder)
{
    // A second entry with the same item and another weight. Remove goes by the item alone and
    // answers 2.
    picker.Add("five", 1.0f);
    EXPECT_EQ(picker.Remove("five"), 2);
    EXPECT_EQ(picker.Count(), 2);
    EXPECT_EQ(picker.PickTop(5), (Texts { "three", "two" }));
}

TEST_F(SortedPickerTest, NegativeWeightIsRefusedAndNegativeCountsThrow)
{
    LogCapture log;
    picker.Add("minus", -1.0f);
    EXPECT_EQ(picker.Count(), 3);
    EXPECT_EQ(log.At("Error"), (Texts { "Item not added, attempted to add item (minus) with a negative weight (-1)" }));
    // A negative count throws, whereas a negative weight is only logged. Neither changes the
    // contents.
    EXPECT_THROW(picker.PickTop(-1), std::invalid_argument);
    EXPECT_THROW(picker.PopTop(-1), std::invalid_argument);
    EXPECT_EQ(picker.Count(), 3);
}

TEST(SortedPicker, OnlyZeroWeights)
{
    ScriptedRand rng;
    SortedPicker<std::string> picker(rng);
    picker.Add("a", 0.0f);
    picker.Add("b", 0.0f);
    picker.Add("c", 0.0f);
    LogCapture log;
    // Pick falls back on the zero entries and logs that it does; all weights tie, so the first
    // added comes out. Pop does the same and removes it. The count is 0 throughout, yet TryPick
    // still succeeds because "b" and "c" remain.
    EXPECT_EQ(picker.Pick(), "a");
    EXPECT_TRUE(log.Contains("Error",
        "Picking items from SortedPicker when no item has a non-zero probability. Including zero entries for now."));
    EXPECT_EQ(picker.Pop(), "a");
    EXPECT_EQ(picker.Count(), 0);
    EXPECT_TRUE(picker.TryPick());

    log.Clear();
    rng.next = { 1 };
    // Only "b" and "c" are left, so position 1 is "c".
    EXPECT_EQ(picker.PickFromTop(2), "c");
    EXPECT_EQ(rng.bounds, (std::vector<int32_t> { 2 }));
    EXPECT_EQ(log.At("Error"), (Texts { "Picking items from SortedPicker when no item has a non-zero probability." }));

    log.Clear();
    // PickTop does not use the fallback: it answers an empty list and logs nothing.
    EXPECT_TRUE(picker.PickTop(2).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SortedPicker, EmptyPickerLogsTwiceAndAnswersDefaults)
{
    LogCapture log;
    SortedPicker<int> picker;
    float weight = 7.0f;
    EXPECT_EQ(picker.Pick(weight), 0);
    // The weight is overwritten with 0 even when there is no entry, so the caller never keeps the
    // old 7.
    EXPECT_EQ(weight, 0.0f);
    EXPECT_EQ(log.At("Error"),
        (Texts { "Picking items from SortedPicker when no item has a non-zero probability. Including zero entries "
                 "for now.",
            "Cannot pick random entry from empty SortedPicker instance." }));
    weight = 7.0f;
    EXPECT_EQ(picker.Pop(weight), 0);
    EXPECT_EQ(weight, 0.0f);
    EXPECT_EQ(picker.PopFromTop(3), 0);
}

TEST(SortedPicker, SortIsDeterministicForEqualWeights)
{
    auto build = [] {
        SortedPicker<int> picker;
        for (int i = 0; i < 20; ++i)
            picker.Add(i, static_cast<float>(i % 3));
        return picker.PickTop(20);
    };
    const std::vector<int> first = build();
    EXPECT_EQ(first, build());
    // The weights run 0, 1, 2 in turn. Of 20 items, the 7 divisible by 3 weigh zero and are left
    // out, which gives 13.
    EXPECT_EQ(first.size(), 13u);
}

TEST(SortedPicker, ListsOfEveryLengthAreOrderedByWeightWithTiesInTheOrderAdded)
{
    // Short and long lists are sorted by different means; both must give the order of a stable sort.
    for (int length = 0; length <= 40; ++length) {
        SortedPicker<int> picker;
        std::vector<std::pair<float, int>> added;
        for (int i = 0; i < length; ++i) {
            // Cycles through 0, 3, 2, 1, so every longer list has both ties and zero entries. The
            // reference list leaves the zeros out, as PickTop does.
            const auto weight = static_cast<float>((i * 7) % 4);
            picker.Add(i, weight);
            if (weight != 0.0f) added.emplace_back(weight, i);
        }
        // Compares weights only and strictly, so equal weights keep the order in which they were
        // added.
        std::stable_sort(added.begin(), added.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
        std::vector<int> expected;
        for (const auto& [weight, item] : added)
            expected.push_back(item);
        EXPECT_EQ(picker.PickTop(length), expected) << length << " entries";
    }
}

} // namespace
} // namespace korvun::engine
