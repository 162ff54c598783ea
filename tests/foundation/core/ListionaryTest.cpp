/*
 * Checks a dictionary kept as two parallel lists, keys and values, where the pair at one index
 * belongs together and insertion order is the walking order. Both lists are public and can be
 * filled separately, so reads must cope with unequal lengths, while SetItem brings them back into
 * step. Reads of absent keys answer a default value and never add an entry.
 */
#include "foundation/core/Listionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
namespace {

using Pairs = std::vector<std::pair<std::string, int32_t>>;

// Collects the pairs through the const iterators, so a test can compare contents and order in one
// step.
Pairs Walk(const IntListionary& dictionary)
{
    Pairs walked;
    for (const auto& pair : dictionary)
        walked.push_back(pair);
    return walked;
}

TEST(Listionary, Empty)
{
    const FloatListionary dictionary;
    // Starts at something other than zero to show that a failed TryGetValue overwrites it with the
    // default.
    float value = 3.0f;
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.ContainsKey("a"));
    EXPECT_EQ(dictionary["a"], 0.0f);
    EXPECT_FALSE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(dictionary.begin() == dictionary.end());
}

TEST(Listionary, RewritingAKeyKeepsItsPlace)
{
    IntListionary dictionary;
    dictionary.SetItem("a", 1);
    dictionary.SetItem("b", 2);
    dictionary.SetItem("a", 3);
    EXPECT_EQ(dictionary.Count(), 2);
    // The second write to a changes its value at index 0 and does not append, so a still comes
    // before b.
    EXPECT_EQ(Walk(dictionary), (Pairs { { "a", 3 }, { "b", 2 } }));
    EXPECT_EQ(dictionary.keys, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(dictionary.values, (std::vector<int32_t> { 3, 2 }));
}

TEST(Listionary, ReadingAnAbsentKeyAddsNothing)
{
    StringListionary dictionary;
    dictionary.SetItem("k", "v");
    EXPECT_EQ(dictionary.Item("missing"), "");
    EXPECT_EQ(dictionary.Count(), 1);
    std::string value;
    EXPECT_TRUE(dictionary.TryGetValue("k", value));
    EXPECT_EQ(value, "v");
}

TEST(Listionary, ContainsValueFollowsRewrites)
{
    IntListionary dictionary;
    dictionary.SetItem("a", 7);
    dictionary.SetItem("b", 8);
    EXPECT_TRUE(dictionary.ContainsValue(8));
    dictionary.SetItem("b", 9);
    // The old value 8 was replaced and not kept beside the new one, so a search by value no longer
    // finds it.
    EXPECT_FALSE(dictionary.ContainsValue(8));
    EXPECT_TRUE(dictionary.ContainsValue(9));
}

TEST(Listionary, EnumeratorReachesKeysAppendedDuringTheWalkAndGuardsItsPosition)
{
    IntListionary dictionary;
    dictionary.SetItem("a", 1);
    auto walk = dictionary.GetEnumerator();
    // Current throws while the walk stands before the first pair or past the last, unlike the
    // lookups, which answer a default.
    EXPECT_THROW(static_cast<void>(walk.Current()), std::out_of_range);
    ASSERT_TRUE(walk.MoveNext());
    // Appending during a walk is allowed: the enumerator checks the length at each advance and so
    // reaches b.
    dictionary.SetItem("b", 2);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), (std::pair<std::string, int32_t> { "b", 2 }));
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_THROW(static_cast<void>(walk.Current()), std::out_of_range);
    // Reset puts the walk back before the first pair, so an advance is needed before Current may
    // be read again.
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().first, "a");
}

// The settings file fills the two lists apart, so a damaged file can hold more keys than values or the reverse.
TEST(Listionary, ListsOfDifferentLengthsHoldOnlyTheirCompletePairs)
{
    struct Case {
        std::vector<std::string> keys;
        std::vector<int32_t> values;
        Pairs pairs;
    };
    // The shorter list decides how many pairs exist: two keys with one value give one pair, one
    // key with three values also one, and keys without values none.
    const std::vector<Case> cases {
        { { "a", "b" }, { 1 }, { { "a", 1 } } },
        { { "a" }, { 1, 2, 3 }, { { "a", 1 } } },
        { { "a", "b" }, {}, {} },
    };
    for (const Case& damaged : cases) {
        IntListionary dictionary;
        dictionary.keys = damaged.keys;
        dictionary.values = damaged.values;
        EXPECT_EQ(Walk(dictionary), damaged.pairs);
        EXPECT_EQ(dictionary.Count(), static_cast<int32_t>(damaged.pairs.size()));
        EXPECT_EQ(dictionary.Item("b"), 0) << "an unpaired key reads as absent";
        EXPECT_FALSE(dictionary.ContainsKey("b"));
        EXPECT_FALSE(dictionary.ContainsValue(2)) << "an unpaired value is not held";

        // The unpaired rest is cut off before the write. In the first case the stray key b is
        // dropped and then appended with 5, giving keys a, b and values 1, 5. In the last case
        // both keys go and only b remains.
        dictionary.SetItem("b", 5);
        EXPECT_EQ(dictionary.keys.size(), dictionary.values.size()) << "a change repairs the record";
        EXPECT_EQ(dictionary.Item("b"), 5);
        EXPECT_EQ(dictionary.Count(), static_cast<int32_t>(damaged.pairs.size()) + 1);
    }
}

} // namespace
} // namespace korvun::engine
