/*
 * Checks a hash set whose iteration order is part of its contract: items live in slots, removed
 * items free their slots, and new items take the slot freed last before any fresh one.
 * Enumeration, ToArray, Reduce, Random and the saved record follow that slot order, so the same
 * history gives the same result. A change counter guards walks: a change made during one makes the
 * next advance throw. Two scripted or counting generators replace the usual random source, so that
 * draws can be counted or chosen.
 */
#include "foundation/core/HashSet.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using Texts = std::vector<std::string>;

/// Counts the draws taken through the generator interface.
class CountingRand : public Rand {
public:
    explicit CountingRand(int32_t seed)
        : Rand(seed)
    {
    }
    // Overrides the virtual draw and passes it on, so the count goes up without altering the
    // sequence the seed gives.
    float RandomFloat(float min, float max) override
    {
        ++draws;
        return Rand::RandomFloat(min, max);
    }
    int32_t draws = 0;
};

/// A generator whose float draws come from a script, to choose which Chance draws answer true.
class ScriptedRand : public Rand {
public:
    explicit ScriptedRand(std::vector<float> draws)
        : m_draws(std::move(draws))
    {
    }
    // Scales a scripted fraction into the range asked for. The checked at() throws when more draws
    // are taken than were scripted, so an unexpected extra draw fails the test instead of going
    // unnoticed.
    float RandomFloat(float min, float max) override { return min + (max - min) * m_draws.at(m_next++); }

private:
    std::vector<float> m_draws;
    size_t m_next = 0;
};

// One history of operations and the order the items must then have. The item text is ignored for
// 'c'.
struct SlotOrderCase {
    const char* name;
    std::vector<std::pair<char, std::string>> steps; ///< '+' add, '-' remove, 'c' clear
    Texts expected;
};

class SetSlotOrder : public testing::TestWithParam<SlotOrderCase> { };

// Replays the steps, then reads the result in three ways, since the iterator, ToArray and Count
// must agree about which slots are occupied.
TEST_P(SetSlotOrder, FollowsAdditionsRemovalsAndClears)
{
    Set<std::string> set;
    for (const auto& [op, item] : GetParam().steps) {
        if (op == '+')
            set.Add(item);
        else if (op == '-')
            set.Remove(item);
        else
            set.Clear();
    }
    Texts walked;
    for (const std::string& item : set)
        walked.push_back(item);
    EXPECT_EQ(walked, GetParam().expected);
    EXPECT_EQ(set.ToArray(), GetParam().expected);
    EXPECT_EQ(set.Count(), static_cast<int32_t>(GetParam().expected.size()));
}

// In the reuse case a, b, c fill slots 0, 1, 2; removing a and then c frees 0 and then 2. So d
// takes slot 2 and e takes slot 0, which reads e, b, d. In the growth case "18" lands in slot 1,
// left by "2", even after seventeen additions have made the storage grow.
INSTANTIATE_TEST_SUITE_P(Cases, SetSlotOrder,
    testing::Values(SlotOrderCase { "AddOrder", { { '+', "c" }, { '+', "a" }, { '+', "b" } }, { "c", "a", "b" } },
        SlotOrderCase { "FreedSlotsReusedLastFreedFirst",
            { { '+', "a" }, { '+', "b" }, { '+', "c" }, { '-', "a" }, { '-', "c" }, { '+', "d" }, { '+', "e" } },
            { "e", "b", "d" } },
        SlotOrderCase { "NewItemTakesTheHoleInTheMiddle",
            { { '+', "a" }, { '+', "b" }, { '+', "c" }, { '-', "b" }, { '+', "d" } }, { "a", "d", "c" } },
        SlotOrderCase { "PresentItemKeepsItsSlot", { { '+', "a" }, { '+', "b" }, { '+', "a" } }, { "a", "b" } },
        SlotOrderCase { "ClearForgetsFreedSlots",
            { { '+', "a" }, { '+', "b" }, { '-', "a" }, { 'c', "" }, { '+', "x" }, { '+', "y" }, { '+', "z" } },
            { "x", "y", "z" } },
        SlotOrderCase { "GrowthKeepsSlots",
            { { '+', "1" }, { '+', "2" }, { '+', "3" }, { '+', "4" }, { '+', "5" }, { '+', "6" }, { '+', "7" },
                { '+', "8" }, { '+', "9" }, { '+', "10" }, { '+', "11" }, { '+', "12" }, { '+', "13" }, { '+', "14" },
                { '+', "15" }, { '+', "16" }, { '+', "17" }, { '-', "2" }, { '+', "18" } },
            { "1", "18", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17" } }),
    [](const testing::TestParamInfo<SlotOrderCase>& param_info) { return std::string(param_info.param.name); });

TEST(Set, AddOfPresentItemChangesNothingButTheEnumerationGuard)
{
    Set<std::string> set { "a", "b" };
    // TryAdd reports that the item was already there, while Add accepts it silently; neither adds
    // a second copy or moves the first.
    EXPECT_FALSE(set.TryAdd("a"));
    set.Add("a");
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.ToArray(), (Texts { "a", "b" }));
    EXPECT_TRUE(set.TryAdd("c"));
    EXPECT_EQ(set.ToArray(), (Texts { "a", "b", "c" }));
}

TEST(Set, ChangesMoveWithEveryChangeAndOnlyThen)
{
    struct Step {
        const char* name;
        void (*apply)(Set<std::string>&);
        bool moves;
    };
    // The steps run in turn on one set, so their order matters: "b" must still be present when it
    // is removed, and clearing comes last because earlier steps need "a". Add of a present item
    // counts as a change although the contents stay the same; TryAdd of one does not.
    const Step steps[] = {
        { "adding a new item", [](Set<std::string>& set) { set.Add("c"); }, true },
        { "adding a present item", [](Set<std::string>& set) { set.Add("a"); }, true },
        { "trying to add a present item", [](Set<std::string>& set) { set.TryAdd("a"); }, false },
        { "removing an item", [](Set<std::string>& set) { set.Remove("b"); }, true },
        { "removing an absent item", [](Set<std::string>& set) { set.Remove("z"); }, false },
        { "reading", [](Set<std::string>& set) { (void)set.Contains("a"), (void)set.ToArray(); }, false },
        { "clearing", [](Set<std::string>& set) { set.Clear(); }, true },
    };
    Set<std::string> set { "a", "b" };
    for (const Step& step : steps) {
        const uint32_t before = set.Changes();
        step.apply(set);
        // Only a difference is tested, not its size, so the counter may move by any amount in a
        // step.
        EXPECT_EQ(set.Changes() != before, step.moves) << step.name;
    }
}

TEST(Set, ChangesDuringEnumerationFailTheNextAdvance)
{
    Set<int> set { 1, 2, 3 };
    {
        // The enumerator notices the change when it is next advanced, not when the change is made,
        // so Add itself succeeds.
        auto walk = set.GetEnumerator();
        ASSERT_TRUE(walk.MoveNext());
        set.Add(2); // already present: still a change
        EXPECT_THROW(walk.MoveNext(), std::logic_error);
        EXPECT_EQ(set.Count(), 3);
    }
    {
        auto walk = set.GetEnumerator();
        ASSERT_TRUE(walk.MoveNext());
        // Neither call alters anything, so the walk goes on to its second item.
        EXPECT_FALSE(set.TryAdd(2));
        EXPECT_FALSE(set.Remove(7));
        EXPECT_TRUE(walk.MoveNext());
        EXPECT_EQ(walk.Current(), 2);
    }
    {
        auto walk = set.GetEnumerator();
        set.Clear(); // even of a set that is then empty
        EXPECT_THROW(walk.MoveNext(), std::logic_error);
    }
    // The set was emptied above, so it holds the single item 1. The loop removes it, and the
    // advance that would have ended the loop throws instead.
    set.Add(1);
    EXPECT_THROW(
        {
            for (int item : set)
                set.Remove(item);
        },
        std::logic_error);
    EXPECT_EQ(set.Count(), 0) << "the change itself stands";
}

TEST(Set, PredicateThatChangesTheSetFailsTheWholeSetOperation)
{
    Set<int> set { 1, 2, 3 };
    // The predicate removes item 1 itself before answering, and the operation throws instead of
    // going on. That one removal is not undone, which leaves 2 and 3.
    EXPECT_THROW(set.Remove([&](int item) { return set.Remove(item); }), std::logic_error);
    EXPECT_EQ(set.Count(), 2);
    // Map is guarded in the same way: adding 12 while it visits item 2 makes it throw. The cast
    // discards a result that is never produced.
    EXPECT_THROW(static_cast<void>(set.Map([&](int item) {
        set.Add(item + 10);
        return item;
    })),
        std::logic_error);
}

TEST(Set, EnumeratorCurrentIsDefaultOutsideTheItemsAndResetKeepsPosition)
{
    Set<int> set { 5, 6 };
    auto walk = set.GetEnumerator();
    // Before the first advance, and again after the last, Current answers a default-constructed
    // item, 0 for int, without throwing.
    EXPECT_EQ(walk.Current(), 0);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 5);
    // Reset does not rewind: the next advance goes on to 6, where a restarted walk would give 5
    // again.
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 6);
    EXPECT_FALSE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 0);
    EXPECT_FALSE(walk.MoveNext());
}

TEST(Set, RandomDrawsOncePerItemAndNothingWhenEmpty)
{
    CountingRand rng(7);
    Set<int> empty;
    // An empty set answers the default item and leaves the generator untouched, so later draws
    // from the same seed do not shift.
    EXPECT_EQ(empty.Random(rng), 0);
    EXPECT_EQ(rng.draws, 0);

    Set<int> set { 10, 20, 30, 40, 50 };
    const int picked = set.Random(rng);
    EXPECT_TRUE(set.Contains(picked));
    // Five items cost five draws, whichever item is picked. Changing that number would change all
    // later results of a shared generator.
    EXPECT_EQ(rng.draws, 5);

    Set<int> single { 9 };
    EXPECT_EQ(single.Random(rng), 9);
}

TEST(Set, RandomKeepsTheLastItemWhoseDrawHolds)
{
    // Chance(1/k) for k = 1, 2, 3: 0.9 < 1 holds, 0.4 < 0.5 holds, 0.5 < 0.333 does not.
    ScriptedRand rng({ 0.9f, 0.4f, 0.5f });
    // Item k replaces the current choice when its chance of 1/k holds: a is taken first, b
    // replaces it, and c fails to, so b remains.
    Set<std::string> set { "a", "b", "c" };
    EXPECT_EQ(set.Random(rng), "b");
}

TEST(Set, SameHistoryAndSeedGiveTheSameRandomItem)
{
    auto build = [] {
        Set<int> set;
        for (int i = 0; i < 40; ++i)
            set.Add(i * 7);
        // Removes 14 of the 40 items, at i = 0, 3, up to 39. The two additions below then reuse
        // the slots of i = 39 and i = 36, so equal results also depend on slot reuse being
        // repeatable.
        for (int i = 0; i < 40; i += 3)
            set.Remove(i * 7);
        set.Add(1000);
        set.Add(1001);
        return set;
    };
    const Set<int> first = build();
    const Set<int> second = build();
    Rand a(1234);
    Rand b(1234);
    // Both generators begin with the same seed and take the same number of draws per pick, so they
    // stay in step over all ten rounds.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(first.Random(a), second.Random(b));
}

TEST(Set, RandomIsUniform)
{
    Rand rng(99);
    Set<int> set { 0, 1, 2, 3 };
    int hits[4] = {};
    for (int i = 0; i < 8000; ++i)
        ++hits[set.Random(rng)];
    // Each of four items should win a quarter of 8000 picks. The first, for instance, survives
    // with 1 * 1/2 * 2/3 * 3/4 = 1/4. The margin of 200 is about five standard deviations, and the
    // fixed seed makes the outcome repeatable.
    for (int hit : hits)
        EXPECT_NEAR(hit, 2000, 200);
}

TEST(Set, MembershipQueriesOnEmptyInputs)
{
    Set<int> set { 1, 2 };
    // An empty list asks for nothing, so "all" holds and "some" does not, whatever the set
    // contains.
    EXPECT_TRUE(set.ContainsAll(std::vector<int> {}));
    EXPECT_FALSE(set.ContainsSome(std::vector<int> {}));
    EXPECT_TRUE(set.ContainsAll({ 2, 1 }));
    EXPECT_FALSE(set.ContainsAll({ 1, 3 }));
    EXPECT_TRUE(set.ContainsSome({ 3, 2 }));
    EXPECT_FALSE(Set<int> {}.Contains([](int) { return true; }));
}

TEST(Set, ContainsPredicateStopsAtTheFirstMatchInSlotOrder)
{
    Set<int> set { 4, 5, 6 };
    std::vector<int> tested;
    EXPECT_TRUE(set.Contains([&](int item) {
        tested.push_back(item);
        return item % 5 == 0;
    }));
    // 5 is divisible by five, so the search ends there and 6 is never handed to the predicate.
    EXPECT_EQ(tested, (std::vector<int> { 4, 5 }));
}

TEST(Set, RemoveByPredicateTestsEveryItemThenRemoves)
{
    Set<int> set { 1, 2, 3, 4, 5 };
    std::vector<int> tested;
    EXPECT_EQ(set.Remove([&](int item) {
        tested.push_back(item);
        return item % 2 == 1;
    }),
        3);
    EXPECT_EQ(tested, (std::vector<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(set.ToArray(), (std::vector<int> { 2, 4 }));
    // Freed in removal order 1, 3, 5, so 5's slot is reused first.
    set.Add(7);
    set.Add(8);
    // 7 takes the slot of 5 and 8 the slot of 3. The slot of 1 stays free and is skipped when
    // reading.
    EXPECT_EQ(set.ToArray(), (std::vector<int> { 2, 8, 4, 7 }));
}

TEST(Set, ThrowingPredicateRemovesNothing)
{
    Set<int> set { 1, 2, 3 };
    // Items 1 and 2 have already been accepted when 3 throws, yet both stay: removal starts only
    // once the predicate has answered for each item.
    EXPECT_THROW(set.Remove([](int item) {
        if (item == 3) throw std::runtime_error("boom");
        return true;
    }),
        std::runtime_error);
    EXPECT_EQ(set.Count(), 3);
}

TEST(Set, MapCollapsesEqualResultsInFirstSeenOrder)
{
    Set<int> set { 1, 2, 3 };
    const Set<int> remainders = set.Map([](int item) { return item % 2; });
    // The results are 1, 0, 1; the second 1 is already present, which leaves 1 and 0 in that
    // order.
    EXPECT_EQ(remainders.ToArray(), (std::vector<int> { 1, 0 }));
    // The result may hold another type than the source, here texts made from numbers.
    const Set<std::string> texts = set.Map([](int item) { return std::to_string(item * 2); });
    EXPECT_EQ(texts.ToArray(), (Texts { "2", "4", "6" }));
}

TEST(Set, ReduceFoldsInSlotOrderWithIndex)
{
    Set<std::string> set { "a", "b", "c" };
    const std::string folded = set.Reduce(
        [](std::string acc, const std::string& item, int32_t index, const Set<std::string>& whole) {
            return acc + item + std::to_string(index) + "/" + std::to_string(whole.Count()) + " ";
        },
        std::string(">"));
    EXPECT_EQ(folded, ">a0/3 b1/3 c2/3 ");
    // Without a starting value the fold begins from a default one, so an empty set of int gives 0.
    EXPECT_EQ(Set<int> {}.Reduce([](int acc, int item, int32_t, const Set<int>&) { return acc + item; }), 0);
    EXPECT_EQ(Set<std::string> {}.Reduce(
                  [](std::string acc, const std::string&, int32_t, const Set<std::string>&) { return acc; },
                  std::string("init")),
        "init");
}

TEST(Set, NullItemsAreRefusedBeforeAnyChange)
{
    int a = 1;
    int b = 2;
    Set<int*> set;
    set.Add(&a);
    EXPECT_THROW(set.Add(nullptr), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(set.TryAdd(nullptr)), std::invalid_argument);
    // Contains and Remove also accept a predicate, so the cast makes clear that a null item is
    // meant.
    EXPECT_THROW(static_cast<void>(set.Contains(static_cast<int*>(nullptr))), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(set.Remove(static_cast<int*>(nullptr))), std::invalid_argument);
    // The range is added one element at a time and is not rolled back, so b is already in when the
    // null is refused.
    EXPECT_THROW(set.AddRange(std::vector<int*> { &b, nullptr }), std::invalid_argument);
    EXPECT_EQ(set.ToArray(), (std::vector<int*> { &a, &b })) << "elements before the null stay added";
}

TEST(Set, ComparerDecidesEqualityButHashStaysTheItemsOwn)
{
    // Equal when they differ only in case; the hashes of "A" and "a" differ, so both stay members.
    Set<std::string>::EqualityComparer case_blind([](const std::string& x, const std::string& y) {
        // The sizes are compared first because this form of std::equal takes no end for the second
        // text and would read past a shorter one.
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char l, char r) {
            return std::tolower(l) == std::tolower(r);
        });
    });
    EXPECT_TRUE(case_blind.Equals("Ab", "aB"));
    // The comparer replaces equality only; the hash is still the one std::hash gives the item.
    EXPECT_EQ(case_blind.GetHashCode("x"), std::hash<std::string> {}("x"));
    Set<std::string> set(case_blind);
    set.Add("a");
    set.Add("A");
    set.Add("a");
    EXPECT_EQ(set.Count(), 2);
}

TEST(Set, TextSetRecordFollowsSlotOrderAndLoadingAdds)
{
    Set<std::string> saved { "b", "a", "c" };
    saved.Remove("b");
    saved.Add("d"); // takes b's slot: d, a, c
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    SerializeTextSet(save, saved);
    // The count comes first in four bytes, lowest byte first, then each text as its length and its
    // characters, in slot order.
    const std::vector<uint8_t> expected { 3, 0, 0, 0, 1, 'd', 1, 'a', 1, 'c' };
    EXPECT_EQ(save.Body().Bytes(), expected);

    LoadContext load(save);
    Set<std::string> loaded { "a", "z" };
    SerializeTextSet(load, loaded);
    // Loading adds to what is there instead of replacing it: a is already present and keeps its
    // place, while d and c go behind z.
    EXPECT_EQ(loaded.ToArray(), (Texts { "a", "z", "d", "c" }));

    // A second context reads the same record from its start. An empty set has no freed slots, so
    // the loaded order equals the saved one and writing it again gives identical bytes.
    LoadContext again(save);
    Set<std::string> fresh;
    ReadTextSet(again, fresh);
    SaveContext resaved(SerializationVersion::V47_SIMPLIFICATION, false);
    WriteTextSet(resaved, fresh);
    EXPECT_EQ(resaved.Body().Bytes(), expected);
}

TEST(Set, TextSetRecordRefusesTheWrongDirection)
{
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    Set<std::string> kept { "x" };
    // Given a saving context, the read function does nothing: the set keeps its item and no byte
    // is written.
    ReadTextSet(save, kept);
    EXPECT_EQ(kept.ToArray(), (Texts { "x" }));
    EXPECT_EQ(save.BodyLength(), 0);
}

} // namespace
} // namespace korvun::engine
