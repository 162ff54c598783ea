/*
 * Drives the random-choice, shuffle and swap-removal helpers with scripted draws, then compares
 * both the answer and the draws that were asked for. A test fills the generator's queues, calls a
 * helper and reads the recorded bounds or float count, so a helper that draws too often or over
 * the wrong range fails even when its answer is right. Where the real Rand is used, two generators
 * get the same seed and their end states are compared. RemoveRandomSwap takes no generator and
 * draws from the shared default one, so its test seeds that one first.
 */
#include "foundation/core/RandomExtensions.h"

#include "foundation/core/Listionary.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
namespace {

/// Answers scripted draws and records the bounds of every RandomInt and the count of float draws.
class ScriptedExtensionsRand : public IRand {
public:
    int32_t RandomInt(int32_t min, int32_t max) override
    {
        // Recorded before the script is consulted, so a draw answered by the fallback is still
        // counted.
        int_bounds.emplace_back(min, max);
        // An empty script answers the lower bound. A scripted value is returned without a range
        // check, so a test has to script one that fits the bounds.
        const int32_t value = ints.empty() ? min : ints.front();
        if (!ints.empty()) ints.pop_front();
        return value;
    }
    int64_t RandomLong() override { return 0; }
    float RandomFloat(float min, float max) override
    {
        ++float_draws;
        // The script holds fractions of the range: 0.9 over 0 to 10 gives 9. With no script the
        // draw is the lowest possible one.
        const float unit = floats.empty() ? 0.0f : floats.front();
        if (!floats.empty()) floats.pop_front();
        return min + (max - min) * unit;
    }
    void Seed(int32_t) override { }

    std::deque<int32_t> ints;
    std::deque<float> floats;
    // Grows over all calls on one generator; tests clear it before checking a fresh sequence.
    std::vector<std::pair<int32_t, int32_t>> int_bounds;
    // Not reset between calls, so later expectations in a test are running totals.
    int float_draws = 0;
};

using Texts = std::vector<std::string>;
using test_support::LogCapture;

TEST(RandomExtensions, RandomOfAListTakesOneBoundedDraw)
{
    ScriptedExtensionsRand rng;
    rng.ints = { 2 };
    const Texts list { "a", "b", "c" };
    EXPECT_EQ(RandomExtensions::Random(list, rng), "c");
    EXPECT_EQ(rng.int_bounds, (std::vector<std::pair<int32_t, int32_t>> { { 0, 3 } }));

    // The script is used up here, so the draw falls back to index 0. A single element still costs
    // one draw.
    const std::array<int, 1> single { 7 };
    EXPECT_EQ(RandomExtensions::Random(single, rng), 7);
    EXPECT_EQ(rng.int_bounds.back(), (std::pair<int32_t, int32_t> { 0, 1 }));
}

TEST(RandomExtensions, RandomOfAnEmptyListLogsAndDoesNotDraw)
{
    LogCapture log;
    ScriptedExtensionsRand rng;
    EXPECT_EQ(RandomExtensions::Random(std::vector<int> {}, rng), 0);
    // An empty collection must leave the generator untouched, or it would shift every later result
    // of a seeded run.
    EXPECT_TRUE(rng.int_bounds.empty());
    EXPECT_TRUE(log.Contains(
        "Error", "Cannot pick random item from empty collection. Returning a default constructed item instead."));
}

TEST(RandomExtensions, RandomOfADictionaryDrawsOncePerEntry)
{
    ScriptedExtensionsRand rng;
    // Chance(1/k): the first draw always holds; 0.9 fails 1/2 and 1/3.
    rng.floats = { 0.5f, 0.9f, 0.9f };
    const std::map<std::string, int> dict { { "a", 1 }, { "b", 2 }, { "c", 3 } };
    EXPECT_EQ(RandomExtensions::Random(dict, rng), (std::pair<std::string, int> { "a", 1 }));
    EXPECT_EQ(rng.float_draws, 3);

    // The third draw, 0.2, is below 1/3, so the third entry replaces the first. The keys go in as
    // z, y, x: a walk in insertion order ends at x, while one sorted by key would end at z.
    rng.floats = { 0.5f, 0.9f, 0.2f };
    IntListionary ordered;
    ordered.SetItem("z", 26);
    ordered.SetItem("y", 25);
    ordered.SetItem("x", 24);
    EXPECT_EQ(RandomExtensions::Random(ordered, rng), (std::pair<std::string, int32_t> { "x", 24 }));
    EXPECT_EQ(rng.float_draws, 6);
}

TEST(RandomExtensions, RandomOfAnEmptyDictionaryLogsAndAnswersADefaultEntry)
{
    LogCapture log;
    ScriptedExtensionsRand rng;
    EXPECT_EQ(RandomExtensions::Random(std::map<int, std::string> {}, rng), (std::pair<int, std::string> {}));
    EXPECT_EQ(rng.float_draws, 0);
    EXPECT_TRUE(log.Contains(
        "Error", "Cannot pick random item from empty dictionary. Returning a default constructed item instead."));
}

TEST(RandomExtensions, FindRandomDrawsOnlyForPassingElements)
{
    LogCapture log;
    ScriptedExtensionsRand rng;
    const Texts list { "a", "b", "c" };
    // Only "b" passes the predicate, so one draw is taken; with no script it is 0, which succeeds.
    EXPECT_EQ(RandomExtensions::FindRandom(
                  list, [](const std::string& s) { return s == "b"; }, rng),
        "b");
    EXPECT_EQ(rng.float_draws, 1);
    // No match in a filled list is a normal outcome: the default comes back, no draw is added to
    // the count and nothing is logged.
    EXPECT_EQ(RandomExtensions::FindRandom(
                  list, [](const std::string&) { return false; }, rng),
        "");
    EXPECT_EQ(rng.float_draws, 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RandomExtensions, FindRandomReplacesANoneElementWhateverTheDraw)
{
    int first = 1;
    int second = 2;
    ScriptedExtensionsRand rng;
    rng.floats = { 0.0f, 0.99f }; // the second draw fails Chance(1/2)
    // The null passes the predicate and is held first. Because the held value is null, &second
    // takes over although its draw fails, and that draw is still consumed.
    const std::array<int*, 2> array { nullptr, &second };
    EXPECT_EQ(RandomExtensions::FindRandom(
                  array, [](int*) { return true; }, rng),
        &second);
    EXPECT_EQ(rng.float_draws, 2);

    // The same draws with a non-null first element: 0.99 now decides, and the first one stays.
    rng.floats = { 0.0f, 0.99f };
    const std::array<int*, 2> filled { &first, &second };
    EXPECT_EQ(RandomExtensions::FindRandom(
                  filled, [](int*) { return true; }, rng),
        &first);
}

TEST(RandomExtensions, FindRandomOnEmptyCollectionsNamesTheirForm)
{
    LogCapture log;
    ScriptedExtensionsRand rng;
    // Accepts everything, so the default answers below can come only from the collections being
    // empty.
    auto always = [](int) { return true; };
    EXPECT_EQ(RandomExtensions::FindRandom(std::vector<int> {}, always, rng), 0);
    EXPECT_EQ(RandomExtensions::FindRandom(std::array<int, 0> {}, always, rng), 0);
    EXPECT_EQ(
        log.At("Error"), (Texts { "Calling FindRandom on an empty list.", "Calling FindRandom on an empty array." }));
}

TEST(RandomExtensions, ShuffleDrawsFromTheBackWithShrinkingBounds)
{
    ScriptedExtensionsRand rng;
    // The last position is swapped with the drawn index: 0 exchanges "a" and "b", while the 1
    // scripted next swaps the last element with itself and changes nothing.
    rng.ints = { 0 };
    Texts pair { "a", "b" };
    RandomExtensions::Shuffle(pair, rng);
    EXPECT_EQ(pair, (Texts { "b", "a" }));
    rng.ints = { 1 };
    RandomExtensions::Shuffle(pair, rng);
    EXPECT_EQ(pair, (Texts { "b", "a" }));

    // Five elements take four draws, with the exclusive upper bound falling from 5 to 2. The front
    // position has no partner left and takes none, which is why lists of one or zero elements draw
    // nothing.
    rng.int_bounds.clear();
    std::vector<int> five { 1, 2, 3, 4, 5 };
    RandomExtensions::Shuffle(five, rng);
    EXPECT_EQ(rng.int_bounds, (std::vector<std::pair<int32_t, int32_t>> { { 0, 5 }, { 0, 4 }, { 0, 3 }, { 0, 2 } }));

    rng.int_bounds.clear();
    std::vector<int> one { 1 };
    std::vector<int> none;
    RandomExtensions::Shuffle(one, rng);
    RandomExtensions::Shuffle(none, rng);
    EXPECT_TRUE(rng.int_bounds.empty());
}

TEST(RandomExtensions, ShuffleOfAListAndAnArrayAgree)
{
    // Equal seeds make the two runs comparable. Equal end states show that both overloads also
    // used up the same amount of randomness.
    Rand a(31);
    Rand b(31);
    std::vector<int> list { 1, 2, 3, 4, 5, 6, 7, 8 };
    std::array<int, 8> array { 1, 2, 3, 4, 5, 6, 7, 8 };
    RandomExtensions::Shuffle(list, a);
    RandomExtensions::Shuffle(array, b);
    EXPECT_TRUE(std::equal(list.begin(), list.end(), array.begin()));
    EXPECT_EQ(a.GetState(), b.GetState());
}

// One removal: the list, the index to remove and the list expected afterwards.
struct SwapCase {
    Texts before;
    int32_t index;
    Texts after;
};

class RemoveAtSwap : public ::testing::TestWithParam<SwapCase> { };

TEST_P(RemoveAtSwap, MovesTheLastElementIntoPlace)
{
    Texts list = GetParam().before;
    RandomExtensions::RemoveAtSwap(list, GetParam().index);
    EXPECT_EQ(list, GetParam().after);
}

// Removing index 1 of a, b, c, d moves d into the gap, so the order is not kept. Removing the last
// index only shortens the list, and a single element leaves it empty.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveAtSwap,
    ::testing::Values(SwapCase { { "a", "b", "c", "d" }, 1, { "a", "d", "c" } },
        SwapCase { { "a", "b", "c" }, 2, { "a", "b" } }, SwapCase { { "a" }, 0, {} },
        SwapCase { { "a", "b" }, 0, { "b" } }));

TEST(RandomExtensions, RemoveAtSwapRefusesPositionsOutsideTheList)
{
    // The index equal to the size is already outside. The list must be unchanged after both
    // throws.
    Texts list { "a" };
    EXPECT_THROW(RandomExtensions::RemoveAtSwap(list, 1), std::out_of_range);
    EXPECT_THROW(RandomExtensions::RemoveAtSwap(list, -1), std::out_of_range);
    EXPECT_EQ(list, (Texts { "a" }));
}

TEST(RandomExtensions, RemoveSwapTakesTheFirstEqualElement)
{
    // One call removes one match, not both: the list keeps two of its three elements. A value that
    // is absent answers false and changes nothing.
    Texts list { "a", "b", "a" };
    EXPECT_TRUE(RandomExtensions::RemoveSwap(list, std::string("a")));
    EXPECT_EQ(list, (Texts { "a", "b" }));
    EXPECT_FALSE(RandomExtensions::RemoveSwap(list, std::string("z")));
    EXPECT_EQ(list, (Texts { "a", "b" }));

    // NaN does not equal itself under ==, so finding it needs a comparison that treats two NaNs as
    // equal. The 3 then fills its place.
    std::vector<float> floats { 1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f };
    EXPECT_TRUE(RandomExtensions::RemoveSwap(floats, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(floats, (std::vector<float> { 1.0f, 3.0f }));
}

TEST(RandomExtensions, RemoveRandomSwapUsesTheDefaultGenerator)
{
    // The replay generator predicts the index. Since the elements are 10 to 13, the removed value
    // is 10 plus that index, and the matching states prove that exactly this draw was made.
    Rand::Default().Seed(5);
    Rand expected(5);
    const int32_t position = expected.RandomInt(0, 4);
    std::vector<int> list { 10, 11, 12, 13 };
    const int removed = RandomExtensions::RemoveRandomSwap(list);
    EXPECT_EQ(removed, 10 + position);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);
    EXPECT_EQ(Rand::Default().GetState(), expected.GetState());

    LogCapture log;
    std::vector<int> empty;
    EXPECT_EQ(RandomExtensions::RemoveRandomSwap(empty), 0);
    EXPECT_TRUE(log.Contains("Error", "Tried to remove random value from empty list. Returning default list value."));
    // The empty list must not advance the shared generator either.
    EXPECT_EQ(Rand::Default().GetState(), expected.GetState());
}

TEST(RandomExtensions, ChanceAtTheEnds)
{
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(RandomExtensions::Chance(1.0f));
    int zero_hits = 0;
    for (int i = 0; i < 1000; ++i)
        zero_hits += RandomExtensions::Chance(0.0f) ? 1 : 0;
    // One hit in a thousand is tolerated at chance zero, whereas chance 1 has to hold each time
    // and a negative chance has to fail.
    EXPECT_LE(zero_hits, 1);
    EXPECT_FALSE(RandomExtensions::Chance(-0.5f));
}

} // namespace
} // namespace korvun::engine
