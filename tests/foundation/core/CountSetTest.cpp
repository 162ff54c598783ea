/*
 * Checks a collection that pairs items with int32 counts: what reads and writes do to it, the
 * order it keeps, its totals and maxima, and the record it saves. Written fills a set through
 * SetItem and Walk copies it out through its iterators, so content and order can be compared as
 * one vector. The round-trip tests save into a SaveContext, then build a LoadContext from that
 * same context, so saving has to come first. Refusals are tested by exception type and by looking
 * at what was left behind.
 */
#include "foundation/core/CountSet.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using Entries = std::vector<std::pair<std::string, int32_t>>;

// The copy keeps the set's own enumeration order, so comparing with a literal Entries checks order
// as well as content.
Entries Walk(const CountSet<std::string>& set)
{
    Entries walked;
    for (const auto& entry : set)
        walked.push_back(entry);
    return walked;
}

// Repeated items are allowed and go through SetItem again, which lets a test describe an overwrite
// in one literal.
CountSet<std::string> Written(const Entries& entries)
{
    CountSet<std::string> set;
    for (const auto& [item, count] : entries)
        set.SetItem(item, count);
    return set;
}

TEST(CountSet, ReadingNeverAddsAndWritingZeroStillAdds)
{
    CountSet<std::string> set;
    // Both read forms answer 0 for an absent item. The Count check after them shows that neither
    // added it, unlike operator[] on a std::map.
    EXPECT_EQ(set.Item("ghost"), 0);
    EXPECT_EQ(set["ghost"], 0);
    EXPECT_EQ(set.Count(), 0);
    // A count of zero is a real entry: Count goes to 1 while Sum stays 0.
    set.SetItem("zero", 0);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.Sum(), 0);
}

TEST(CountSet, ChangesMoveWithEveryWriteAndOnlyThen)
{
    struct Step {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*apply)(CountSet<std::string>&);
        bool moves;
    };
    // The steps share one set and depend on their order: the second is a repeated write only
    // because the first already stored 2 for "b".
    const Step steps[] = {
        { "writing a new item", [](CountSet<std::string>& set) { set.SetItem("b", 2); }, true },
        { "writing the same count again", [](CountSet<std::string>& set) { set.SetItem("b", 2); }, true },
        { "reading", [](CountSet<std::string>& set) { (void)set["a"], (void)set.Sum(), (void)Walk(set); }, false },
        { "clearing", [](CountSet<std::string>& set) { set.Clear(); }, true },
    };
    CountSet<std::string> set;
    set.SetItem("a", 1);
    for (const Step& step : steps) {
        const uint32_t before = set.Changes();
        step.apply(set);
        // Inequality is enough here; by how much the number moves is left open.
        EXPECT_EQ(set.Changes() != before, step.moves) << step.name;
    }
}

TEST(CountSet, EntriesKeepTheOrderTheyWereFirstWritten)
{
    // Writing "a" again replaces 1 with 5 but keeps its first place ahead of "b".
    CountSet<std::string> set = Written({ { "a", 1 }, { "b", 2 }, { "a", 5 }, { "c", -1 } });
    EXPECT_EQ(Walk(set), (Entries { { "a", 5 }, { "b", 2 }, { "c", -1 } }));
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    // Clearing also forgets the old order, so "c", last before, now comes first.
    set.SetItem("c", 1);
    set.SetItem("a", 1);
    EXPECT_EQ(Walk(set), (Entries { { "c", 1 }, { "a", 1 } }));
}

TEST(CountSet, SumWrapsLikeInt32)
{
    CountSet<int> set;
    set.SetItem(1, INT32_MAX);
    set.SetItem(2, 2);
    // 2147483647 + 2 wraps round to -2147483647, which is INT32_MIN + 1.
    EXPECT_EQ(set.Sum(), INT32_MIN + 1);
}

TEST(CountSet, MaximaWithTies)
{
    const CountSet<std::string> set = Written({ { "a", 2 }, { "b", 5 }, { "c", 5 } });
    // On a tie the item written first wins, while MaxItems returns both in written order.
    EXPECT_EQ(set.MaxItem(), "b");
    EXPECT_EQ(set.MaxItems(), (std::vector<std::string> { "b", "c" }));

    const Entries descending = set.Sorted(false, false);
    ASSERT_EQ(descending.size(), 3u);
    EXPECT_EQ(descending[2], (std::pair<std::string, int32_t> { "a", 2 }));
    // "b" and "c" tie at 5, so only their counts are checked and their order after sorting stays
    // open.
    EXPECT_EQ(descending[0].second, 5);
    EXPECT_EQ(descending[1].second, 5);

    const Entries ascending = set.Sorted(true, false);
    ASSERT_EQ(ascending.size(), 3u);
    EXPECT_EQ(ascending[0], (std::pair<std::string, int32_t> { "a", 2 }));
}

TEST(CountSet, NoPositiveCount)
{
    const CountSet<std::string> set = Written({ { "a", 0 }, { "b", -1 } });
    // MaxItem needs a count above zero and otherwise gives a default item. MaxItems has no such
    // floor: the highest count here is 0, held by "a".
    EXPECT_EQ(set.MaxItem(), "");
    EXPECT_EQ(set.MaxItems(), (std::vector<std::string> { "a" }));
    // The second argument admits counts of zero and below. With false, both 0 and -1 drop out and
    // nothing is left.
    EXPECT_TRUE(set.Sorted(false, false).empty());
    EXPECT_EQ(set.Sorted(true, true), (Entries { { "b", -1 }, { "a", 0 } }));
    EXPECT_EQ(set.Sorted(false, true), (Entries { { "a", 0 }, { "b", -1 } }));
}

TEST(CountSet, EmptySet)
{
    const CountSet<int> set;
    EXPECT_EQ(set.Sum(), 0);
    EXPECT_EQ(set.MaxItem(), 0);
    EXPECT_TRUE(set.MaxItems().empty());
    EXPECT_TRUE(set.Sorted(false, true).empty());
}

TEST(CountSet, WritingDuringEnumerationFailsItsNextStep)
{
    CountSet<std::string> set = Written({ { "a", 1 }, { "b", 2 } });
    // The body rewrites items that already exist, so the size never changes, yet the loop must
    // still end in an exception.
    EXPECT_THROW(
        {
            for (const auto& entry : set)
                set.SetItem(entry.first, entry.second + 1);
        },
        std::logic_error);
    // Clearing at the first entry leaves nothing to visit, but the loop must throw rather than end
    // quietly.
    EXPECT_THROW(
        {
            for (const auto& entry : set)
                if (entry.first == "a") set.Clear();
        },
        std::logic_error);
}

TEST(CountSet, NullItemsAreRefused)
{
    CountSet<const int*> set;
    EXPECT_THROW(set.SetItem(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(static_cast<void>(set.Item(nullptr)), std::invalid_argument);
    // The refused write must leave no entry behind.
    EXPECT_EQ(set.Count(), 0);
}

TEST(CountSet, TextRecordBytesAndRoundTrip)
{
    CountSet<std::string> saved = Written({ { "x", 3 }, { "y", 0 } });
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    // The record is an int32 entry count of 2, then for each entry the text length, the text and
    // its int32 count, low byte first. The zero entry "y" is written too.
    const std::vector<uint8_t> expected { 2, 0, 0, 0, 1, 'x', 3, 0, 0, 0, 1, 'y', 0, 0, 0, 0 };
    EXPECT_EQ(save.Body().Bytes(), expected);

    LoadContext load(save);
    CountSet<std::string> loaded;
    loaded.Serialize(load, Phase::Loading);
    EXPECT_EQ(Walk(loaded), (Entries { { "x", 3 }, { "y", 0 } }));

    SaveContext again(SerializationVersion::V47_SIMPLIFICATION, false);
    loaded.Serialize(again, Phase::Saving);
    EXPECT_EQ(again.Body().Bytes(), expected);
    load.SeekEOF();
}

TEST(CountSet, LoadingAddsToWhatIsThere)
{
    CountSet<std::string> saved = Written({ { "x", 3 }, { "z", 4 } });
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    LoadContext load(save);
    CountSet<std::string> target = Written({ { "z", 1 }, { "w", 9 } });
    target.Serialize(load, Phase::Loading);
    // Loading writes over what is there: "z" goes from 1 to 4 in its old place, "w" is untouched
    // and "x" is appended.
    EXPECT_EQ(Walk(target), (Entries { { "z", 4 }, { "w", 9 }, { "x", 3 } }));
}

TEST(CountSet, OtherItemTypesHaveNoRecord)
{
    CountSet<int> numbers;
    numbers.SetItem(1, 1);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    try {
        numbers.Serialize(save, Phase::Saving);
        FAIL() << "expected the not-specialised error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "CountSet<T> is not specialized for type int.");
    }
    // The refusal comes before the entry count is written, so the body stays empty.
    EXPECT_EQ(save.BodyLength(), 0);
}

} // namespace
} // namespace korvun::engine
