/*
 * Checks a growable bit set stored in 64-bit words. It keeps apart three numbers that are easily
 * confused: how far bits have ever been touched, how many are set and how many words are
 * allocated. Most tests change a set and then compare these three through ExpectShape, or the set
 * bits through Members. The later tests cover random choice, the binary save record and the JSON
 * form.
 */
#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using Indices = std::vector<int32_t>;

// The values serve directly as bit indexes, and 65 lies in the second word.
enum class Flag : int32_t { First = 0, Third = 2, Far = 65 };

// Here count is the highest touched index plus one, not the number of set bits; that is members.
struct Touched {
    int32_t count;
    int32_t members;
    int32_t words;
};

Touched Shape(const DynBitSet& set)
{
    return { set.HighestBitEverTouched(), set.NumItems(), set.Allocated() };
}

void ExpectShape(const DynBitSet& set, Touched expected)
{
    EXPECT_EQ(set.HighestBitEverTouched(), expected.count);
    EXPECT_EQ(set.NumItems(), expected.members);
    EXPECT_EQ(set.Allocated(), expected.words);
}

TEST(DynBitSet, NewSetsAndTheirTouchedRange)
{
    const DynBitSet empty(0);
    ExpectShape(empty, { 0, 0, 0 });
    EXPECT_EQ(empty.ToString(), "Empty DynBitSet");
    EXPECT_EQ(empty.StringForSerialization(), "");

    // A size reserves words without touching a bit: 10 needs one word, 65 needs two.
    ExpectShape(DynBitSet(10), { 0, 0, 1 });
    ExpectShape(DynBitSet(65), { 0, 0, 2 });

    // The character at position i stands for bit i, so "0101" sets 1 and 3. Its zeros are touched
    // as well, which gives a range of 4.
    const DynBitSet text("0101");
    EXPECT_EQ(text.Members(), (Indices { 1, 3 }));
    EXPECT_EQ(text.StringForSerialization(), "0101");
    // Clear bits are listed within the touched range only, not up to the end of the word.
    EXPECT_EQ(text.Enumerate(false), (Indices { 0, 2 }));
    ExpectShape(text, { 4, 2, 1 });

    const std::vector<Flag> flags { Flag::Third, Flag::Far };
    EXPECT_EQ(DynBitSet(std::span<const Flag>(flags)).Members(), (Indices { 2, 65 }));
}

TEST(DynBitSet, SettingAndClearingKeepCountsAndGrowWords)
{
    DynBitSet set;
    // Bit 70 lies in word 70 / 64 = 1, so two words are needed and the range becomes 71.
    set.Add(70);
    ExpectShape(set, { 71, 1, 2 });
    // Removing a bit that was never set still touches it: 200 / 64 = 3 makes four words and a
    // range of 201, while the member count stays 1.
    set.Remove(200);
    ExpectShape(set, { 201, 1, 4 });
    set.Add(70);
    ExpectShape(set, { 201, 1, 4 });
    set.Remove(3);
    ExpectShape(set, { 201, 1, 4 });
    set.Remove(70);
    ExpectShape(set, { 201, 0, 4 });
    // Reading past the end answers false and grows nothing.
    EXPECT_FALSE(set.Get(5000));
    ExpectShape(set, { 201, 0, 4 });
    // Clear gives up the words and the touched range, not just the set bits.
    set.Clear();
    ExpectShape(set, { 0, 0, 0 });
    EXPECT_EQ(set.ToString(), "Empty DynBitSet");
}

TEST(DynBitSet, QueriesByIndexEnumAndOrdinal)
{
    struct Numbered : DynBitSet::IOrdinal {
        // 64 is the first bit of the second word, so the lookup has to cross a word boundary.
        int32_t GetOrdinal() const override { return 64; }
    } numbered;
    DynBitSet set { 5, 3 };
    set.Add(numbered);
    set.Add(Flag::First);
    EXPECT_EQ(set.Members(), (Indices { 0, 3, 5, 64 }));
    EXPECT_TRUE(set.Contains(numbered));
    EXPECT_TRUE(set.Contains(Flag::First));
    EXPECT_FALSE(set.Contains(Flag::Third));
    // An empty list is contained in any set.
    EXPECT_TRUE(set.Contains(std::span<const int32_t>()));
    const Indices both { 3, 5 }, one_missing { 3, 4 };
    EXPECT_TRUE(set.Contains(both));
    EXPECT_FALSE(set.Contains(one_missing));

    DynBitSet far;
    far.Add(64);
    // The search must pass over a first word that is all zero.
    EXPECT_EQ(far.FirstTrueBit(), 64);
    EXPECT_EQ(DynBitSet().FirstTrueBit(), -1);
}

TEST(DynBitSet, EnsureBitExistsTouchesWithoutSetting)
{
    DynBitSet set;
    // Index 0 on an empty set leaves the shape at zero, while 9 brings a word and a range of 10.
    set.EnsureBitExists(0);
    ExpectShape(set, { 0, 0, 0 });
    set.EnsureBitExists(9);
    ExpectShape(set, { 10, 0, 1 });
    EXPECT_FALSE(set.Get(9));
}

TEST(DynBitSet, UnionAndDifferenceLeaveTheirOperandsAlone)
{
    DynBitSet a { 1 };
    a.EnsureBitExists(1);
    DynBitSet b { 5 };
    b.EnsureBitExists(9);
    const DynBitSet sum = a + b;
    EXPECT_EQ(sum.Members(), (Indices { 1, 5 }));
    // The sum takes the wider touched range of its operands, 10 from b, though its highest member
    // is 5.
    EXPECT_EQ(sum.HighestBitEverTouched(), 10);
    EXPECT_EQ(a.Members(), (Indices { 1 }));

    const DynBitSet difference = sum - DynBitSet { 5 };
    EXPECT_EQ(difference.Members(), (Indices { 1 }));
    // Taking bits away does not narrow the range.
    EXPECT_EQ(difference.HighestBitEverTouched(), 10);
}

TEST(DynBitSet, MergeStringIsAUnion)
{
    DynBitSet set { 3 };
    // The zero at position 3 does not clear the member 3; only ones have an effect on members.
    set.MergeString("1100");
    EXPECT_EQ(set.Members(), (Indices { 0, 1, 3 }));
    EXPECT_EQ(set.HighestBitEverTouched(), 4);

    DynBitSet longer { 0 };
    longer.MergeString("0101");
    EXPECT_EQ(longer.Members(), (Indices { 0, 1, 3 }));
    // Seven zeros set nothing but stretch the touched range from 4 to 7.
    longer.MergeString("0000000");
    EXPECT_EQ(longer.Members(), (Indices { 0, 1, 3 }));
    EXPECT_EQ(longer.HighestBitEverTouched(), 7);
}

TEST(DynBitSet, ToStringShowsEveryWordInBytes)
{
    DynBitSet set { 0, 9 };
    // Bits are printed lowest first in groups of eight, so 9 is the second digit of the second
    // group. The whole word is shown, not just the touched part, and two spaces end it.
    const std::string expected = "10000000 01000000 00000000 00000000 00000000 00000000 00000000 00000000  ";
    EXPECT_EQ(set.ToString(), expected);
}

TEST(DynBitSet, RandomDrawsOncePerMemberAndNeverOutside)
{
    EXPECT_EQ(DynBitSet().Random(), -1);
    const DynBitSet set { 2, 40, 77 };
    Rand rng(7);
    for (int i = 0; i < 50; ++i) {
        const int32_t drawn = set.Random(rng);
        EXPECT_TRUE(set.Contains(drawn)) << drawn;
    }
    // Equal seeds give equal sequences. One draw per member, three here, leaves both generators at
    // the same point, so their next numbers agree. A different number of draws would shift later
    // results for the same seed.
    Rand a(11), b(11);
    set.Random(a);
    b.RandomFloat(0, 1);
    b.RandomFloat(0, 1);
    b.RandomFloat(0, 1);
    EXPECT_EQ(a.RandomInt(0, 1000000), b.RandomInt(0, 1000000));
}

TEST(DynBitSet, SaveRecordRoundTripsExactly)
{
    DynBitSet saved { 1, 64, 130 };
    // Widens the range to 191 without a new member, so the record has to carry a range that the
    // set bits alone would not show.
    saved.Remove(190);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    // Three int32 values take 12 bytes, and bit 130 needs three words of 8 bytes.
    ASSERT_EQ(save.BodyLength(), 12 + 3 * 8);

    LoadContext load(save);
    // Starts with a member that is not in the record, to show that loading replaces the content
    // instead of merging.
    DynBitSet loaded { 7 };
    loaded.Serialize(load, Phase::Loading);
    EXPECT_EQ(loaded.Members(), saved.Members());
    EXPECT_EQ(Shape(loaded).count, 191);
    EXPECT_EQ(Shape(loaded).members, 3);
    EXPECT_EQ(loaded.Storage(), saved.Storage());

    SaveContext again(SerializationVersion::V47_SIMPLIFICATION, false);
    loaded.Serialize(again, Phase::Saving);
    EXPECT_EQ(again.Body().Bytes(), save.Body().Bytes());
}

TEST(DynBitSet, SaveRecordWithMoreWordsThanDataIsRefused)
{
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    // The header promises a million words, but no data follows it.
    int32_t count = 10, members = 1, words = 1000000;
    save.Serialize(count).Serialize(members).Serialize(words);
    LoadContext load(save);
    DynBitSet loaded;
    const auto result = Context::RunPass([&] { loaded.Serialize(load, Phase::Loading); });
    EXPECT_TRUE(result.HasError());
    load.SeekEOF();
}

struct Holder {
    DynBitSet flags;
    void Reflect(eng::Fields& f) { f.Add("flags", flags); }
};

TEST(DynBitSet, JsonFormNamesWordsAndCounts)
{
    Holder holder;
    holder.flags = DynBitSet { 0, 65 };
    const std::string json = eng::ToJsonText(holder);
    // Bit 0 gives the word 1; bit 65 is bit 1 of the second word and gives 2. _Count is the
    // touched range 65 + 1, and _TrueCount the number of members.
    EXPECT_EQ(json, R"({"flags":{"storage":[1,2],"allocated":2,"_Count":66,"_TrueCount":2}})");
    Holder back;
    ASSERT_FALSE(eng::FromJsonText(back, json).HasError());
    EXPECT_EQ(back.flags, holder.flags);
}

} // namespace
} // namespace korvun::engine
