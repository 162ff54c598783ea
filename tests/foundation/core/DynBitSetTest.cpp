#include "foundation/core/DynBitSet.h"

#include "foundation/core/Rand.h"
#include "foundation/core/UniqueId.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;

std::vector<int32_t> Members(const DynBitSet& set)
{
    std::vector<int32_t> members;
    for (int32_t index : set)
        members.push_back(index);
    return members;
}

struct ShapeCase {
    const char* what;
    DynBitSet set;
    int32_t words, touched, members;
    std::string text;
};

TEST(DynBitSet, WordsTouchedCountAndMembersFollowEveryWrite)
{
    DynBitSet grown;
    grown.Add(70);
    DynBitSet grown_then_cleared = grown;
    grown_then_cleared.Remove(200);
    DynBitSet twice;
    twice.Add(5);
    twice.Add(5);
    twice.Remove(9);
    DynBitSet merged(std::vector<int32_t> { 3 });
    merged.MergeString("1100");
    const std::vector<ShapeCase> cases {
        { "new", DynBitSet(0), 0, 0, 0, "" },
        { "index 70", grown, 2, 71, 1, std::string(70, '0') + "1" },
        { "cleared 200", grown_then_cleared, 4, 201, 1, std::string(70, '0') + "1" + std::string(130, '0') },
        { "added twice, removed unset", twice, 1, 10, 1, "0000010000" },
        { "from text", DynBitSet("0101"), 1, 4, 2, "0101" },
        { "merged text", merged, 1, 4, 3, "1101" },
    };
    for (const ShapeCase& c : cases) {
        EXPECT_EQ(c.set.Allocated(), c.words) << c.what;
        EXPECT_EQ(static_cast<int32_t>(c.set.Storage().size()), c.words) << c.what;
        EXPECT_EQ(c.set.HighestBitEverTouched(), c.touched) << c.what;
        EXPECT_EQ(c.set.NumItems(), c.members) << c.what;
        EXPECT_EQ(c.set.StringForSerialization(), c.text) << c.what;
        EXPECT_EQ(DynBitSet(c.set.StringForSerialization()).StringForSerialization(), c.text) << c.what;
    }
    // A suggested size allocates its words at once; a copy is only as large as what the original touched.
    const DynBitSet suggested(10);
    EXPECT_EQ(suggested.Allocated(), 1);
    EXPECT_EQ(suggested.HighestBitEverTouched(), 0);
    EXPECT_EQ(suggested.NumItems(), 0);
    EXPECT_EQ(DynBitSet(suggested).Allocated(), 0);
    EXPECT_EQ(DynBitSet(0).ToString(), "Empty DynBitSet");
    EXPECT_FALSE(DynBitSet(0).Get(1000));
}

TEST(DynBitSet, QueriesEnumerationAndTheTextOfTheWords)
{
    DynBitSet set { 5, 64, 3 };
    EXPECT_THAT(Members(set), ElementsAre(3, 5, 64));
    EXPECT_THAT(set.Enumerate(true), ElementsAre(3, 5, 64));
    EXPECT_THAT(DynBitSet("0101").Enumerate(false), ElementsAre(0, 2));
    EXPECT_THAT(set.ToList([](int32_t i) { return i * 2; }), ElementsAre(6, 10, 128));
    EXPECT_TRUE(set.Contains(std::span<const int32_t> {}));
    EXPECT_TRUE(set.Contains({ 3, 64 }));
    EXPECT_FALSE(set.Contains({ 3, 4 }));
    EXPECT_EQ(DynBitSet { 64 }.FirstTrueBit(), 64);
    EXPECT_EQ(DynBitSet(0).FirstTrueBit(), -1);

    DynBitSet one { 0, 9 };
    const std::string word0 = "10000000 01000000 00000000 00000000 00000000 00000000 00000000 00000000  ";
    EXPECT_EQ(one.ToString(), word0);

    DynBitSet::GetEnum walk = set.GetEnumerator();
    std::vector<int32_t> walked;
    while (walk.MoveNext())
        walked.push_back(walk.Current());
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), 3);
    EXPECT_THAT(walked, ElementsAre(3, 5, 64));
}

TEST(DynBitSet, UnionAndDifferenceCoverBothSetsAndLeaveThemAlone)
{
    DynBitSet a { 1 };
    a.EnsureBitExists(1);
    DynBitSet b { 5 };
    b.EnsureBitExists(9);
    const DynBitSet both = a + b;
    EXPECT_THAT(Members(both), ElementsAre(1, 5));
    EXPECT_EQ(both.HighestBitEverTouched(), 10);
    const DynBitSet rest = both - b;
    EXPECT_THAT(Members(rest), ElementsAre(1));
    EXPECT_EQ(rest.HighestBitEverTouched(), 10);
    EXPECT_THAT(Members(a), ElementsAre(1));
    EXPECT_EQ(a.HighestBitEverTouched(), 2);
}

TEST(DynBitSet, RandomDrawsOncePerMemberAndNothingWhenEmpty)
{
    const DynBitSet set { 2, 7, 40 };
    Rand rng(11);
    Rand replay(11);
    const int32_t picked = set.Random(rng);
    // Reservoir: index i wins its draw when r <= 1/k.
    int32_t expected = -1;
    int32_t k = 1;
    for (int32_t index : { 2, 7, 40 }) {
        if (replay.RandomFloat(0, 1) <= 1.0f / static_cast<float>(k)) expected = index;
        ++k;
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(rng.GetState(), replay.GetState());

    Rand untouched(3);
    const uint32_t before = untouched.GetState();
    EXPECT_EQ(DynBitSet(0).Random(untouched), -1);
    EXPECT_EQ(untouched.GetState(), before);
}

TEST(DynBitSet, SaveRecordAndJsonKeepEveryWordAndBothCounts)
{
    DynBitSet set { 0, 63, 64, 190 };
    set.Remove(300);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(set);
    LoadContext load(save);
    DynBitSet loaded;
    ASSERT_FALSE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_EQ(loaded, set);
    EXPECT_EQ(loaded.Allocated(), 5);
    EXPECT_EQ(loaded.HighestBitEverTouched(), 301);

    eng::Fields fields;
    set.Reflect(fields);
    const std::string json = eng::FieldsToJsonText(fields);
    EXPECT_LT(json.find("\"storage\""), json.find("\"allocated\""));
    EXPECT_LT(json.find("\"_Count\""), json.find("\"_TrueCount\""));
    DynBitSet from_json;
    eng::Fields into;
    from_json.Reflect(into);
    ASSERT_FALSE(eng::FieldsFromJsonText(into, json).HasError());
    EXPECT_EQ(from_json, set);
}

TEST(DynBitSet, ARecordAnnouncingMoreWordsThanTheSaveHoldsIsRefused)
{
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    int32_t count = 64, members = 1, words = 1000000;
    save.Serialize(count).Serialize(members).Serialize(words);
    LoadContext load(save);
    DynBitSet loaded { 4 };
    const com::korvunworks::foundation::Error<> read = Context::RunPass([&] { load.Serialize(loaded); });
    ASSERT_TRUE(read.HasError());
    EXPECT_NE(read.ErrorText().find("1000000 word(s)"), std::string::npos) << read.ErrorText();
}

struct Headline { };
struct Perk { };

TEST(UniqueId, EachTypeNumbersItsObjectsFromZeroOnItsOwn)
{
    std::vector<int32_t> headlines, perks;
    for (int i = 0; i < 3; ++i) {
        UniqueId<Headline> headline;
        UniqueId<Perk> perk;
        headlines.push_back(headline.GetOrdinal());
        perks.push_back(static_cast<int32_t>(perk));
        EXPECT_EQ(headline.ToString(), std::to_string(headline.id));
    }
    EXPECT_THAT(headlines, ElementsAre(0, 1, 2));
    EXPECT_THAT(perks, ElementsAre(0, 1, 2));
    UniqueId<Headline> fourth;
    DynBitSet seen;
    seen.Add(fourth);
    EXPECT_TRUE(seen.Contains(3));
}

} // namespace
} // namespace korvun::engine
