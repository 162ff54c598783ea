#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvun::engine {
namespace {

struct GrowthCase {
    const char* what;
    std::vector<std::pair<int32_t, bool>> writes;
    int32_t words;
    int32_t touched;
    int32_t members;
};

TEST(DynBitSetTest, WritesGrowTheWordsAndTheTouchedCount)
{
    const GrowthCase cases[] = {
        { "empty", {}, 0, 0, 0 },
        { "one high bit", { { 70, true } }, 2, 71, 1 },
        { "clearing far away still grows", { { 70, true }, { 200, false } }, 4, 201, 1 },
        { "setting twice counts once", { { 3, true }, { 3, true } }, 1, 4, 1 },
        { "clearing an unset bit", { { 5, false } }, 1, 6, 0 },
        { "set then clear", { { 9, true }, { 9, false } }, 1, 10, 0 },
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.what);
        DynBitSet set;
        for (const auto& [index, state] : c.writes)
            set.Set(index, state);
        EXPECT_EQ(set.Allocated(), c.words);
        EXPECT_EQ(set.HighestBitEverTouched(), c.touched);
        EXPECT_EQ(set.NumItems(), c.members);
    }
}

TEST(DynBitSetTest, ASuggestedSizeAllocatesWithoutTouching)
{
    DynBitSet set(10);
    EXPECT_EQ(set.Allocated(), 1);
    EXPECT_EQ(set.HighestBitEverTouched(), 0);
    EXPECT_EQ(set.StringForSerialization(), "");
}

TEST(DynBitSetTest, TextFormAndEnumeration)
{
    DynBitSet set(std::string("0101"));
    EXPECT_EQ(set.Enumerate(true), (std::vector<int32_t> { 1, 3 }));
    EXPECT_EQ(set.Enumerate(false), (std::vector<int32_t> { 0, 2 }));
    EXPECT_EQ(set.StringForSerialization(), "0101");
    EXPECT_EQ(set.FirstTrueBit(), 1);
    DynBitSet high;
    high.Add(64);
    EXPECT_EQ(high.FirstTrueBit(), 64);
    EXPECT_EQ(DynBitSet().FirstTrueBit(), -1);
    DynBitSet mixed;
    for (int32_t i : { 5, 64, 3 })
        mixed.Add(i);
    EXPECT_EQ(mixed.Enumerate(true), (std::vector<int32_t> { 3, 5, 64 }));
}

TEST(DynBitSetTest, RandomMemberDrawsOncePerMember)
{
    DynBitSet set;
    for (int32_t i : { 2, 7, 40 })
        set.Add(i);
    Rand a(11);
    Rand b(11);
    const int32_t pick = set.Random(a);
    EXPECT_TRUE(set.Contains(pick));
    for (int i = 0; i < 3; ++i)
        b.RandomFloat(0.0f, 1.0f);
    EXPECT_EQ(a.GetState(), b.GetState());
    EXPECT_EQ(DynBitSet().Random(a), -1);
}

TEST(DynBitSetTest, TheRecordReadsBackEqual)
{
    DynBitSet set;
    for (int32_t i : { 0, 63, 64, 130 })
        set.Add(i);
    set.Remove(300);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    set.Serialize(save, save.version, Phase::Saving);
    DynBitSet loaded(std::string("1111"));
    LoadContext load(save);
    loaded.Serialize(load, load.version, Phase::Loading);
    EXPECT_EQ(loaded, set);
    EXPECT_EQ(loaded.HighestBitEverTouched(), 301);
    EXPECT_EQ(loaded.NumItems(), 4);
}

} // namespace
} // namespace korvun::engine
