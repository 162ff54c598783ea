/*
 * Checks a dictionary whose integer or enum keys are used directly as slot indexes. Storage
 * therefore grows to the highest key, enumeration runs in ascending key order, and a slot can
 * exist without being filled. Lookups, replacement and a walk that goes on while keys are added
 * are tested in memory; the rest covers the save record, including damaged ones. Tests look at
 * both Count and the public data vector, since the two differ when there are gaps.
 */
#include "foundation/core/EnumDictionary.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvun::engine {
namespace {

enum class Priority : int32_t { Low = 0, Medium = 1, High = 2, Urgent = 3 };

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// Copies filled slots in key order, so expected lists are written ascending whatever the order of
// adding.
template <typename T> std::vector<std::pair<int32_t, T>> Walk(const EnumDictionary<T>& dictionary)
{
    std::vector<std::pair<int32_t, T>> walked;
    for (const auto& pair : dictionary)
        walked.push_back(pair);
    return walked;
}

TEST(EnumDictionary, Empty)
{
    const EnumDictionary<int32_t> dictionary;
    // Starts at 5 to show that a failed TryGet still overwrites the output, here with 0.
    int32_t value = 5;
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.TryGet(Priority::Low, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(dictionary.GetOrDefault(Priority::High, 42), 42);
    EXPECT_THROW(static_cast<void>(dictionary.Get(0)), KeyNotFoundError);
    EXPECT_TRUE(Walk(dictionary).empty());
}

TEST(EnumDictionary, SlotsGrowToTheHighestKeyAndEnumerateAscending)
{
    EnumDictionary<std::string> dictionary;
    dictionary.Add(Priority::Urgent, "u");
    // Key 3 needs slots 0 to 3, so four slots exist while one is counted.
    EXPECT_EQ(dictionary.data.size(), 4u);
    EXPECT_EQ(dictionary.Count(), 1);
    // Slot 1 exists by now but was never filled, and that counts as a missing key.
    EXPECT_THROW(static_cast<void>(dictionary[Priority::Medium]), KeyNotFoundError);
    dictionary.SetItem(Priority::Medium, "m");
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(Walk(dictionary), (std::vector<std::pair<int32_t, std::string>> { { 1, "m" }, { 3, "u" } }));

    EXPECT_THROW(static_cast<void>(dictionary.Get(Priority::High)), KeyNotFoundError);
    // A text that must disappear: the miss resets it to a default value.
    std::string value = "unchanged";
    EXPECT_FALSE(dictionary.TryGet(2, value));
    EXPECT_EQ(value, "");
}

TEST(EnumDictionary, StoringAgainReplacesWithoutCounting)
{
    EnumDictionary<int32_t> dictionary;
    dictionary.Add(3, 1);
    // Adding an existing key is no error; it replaces the value and leaves the count at 1.
    dictionary.Add(3, 2);
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(dictionary.Get(3), 2);
}

TEST(EnumDictionary, StoredDefaultValueFillsItsSlot)
{
    EnumDictionary<int32_t> dictionary;
    // Whether a slot is filled cannot be told from its value: a stored 0 is present and counted.
    dictionary.Add(Priority::Low, 0);
    int32_t value = 9;
    EXPECT_TRUE(dictionary.TryGet(Priority::Low, value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(dictionary.Get(Priority::Low), 0);
    EXPECT_EQ(dictionary.Count(), 1);
}

TEST(EnumDictionary, NegativeKeysAreRefusedBeforeAnyChange)
{
    EnumDictionary<int32_t> dictionary;
    EXPECT_THROW(dictionary.Add(-1, 5), std::out_of_range);
    EXPECT_THROW(static_cast<void>(dictionary.Get(-1)), std::out_of_range);
    int32_t value = 0;
    // A missing key makes TryGet answer false, but a negative one throws here too.
    EXPECT_THROW(static_cast<void>(dictionary.TryGet(-2, value)), std::out_of_range);
    EXPECT_EQ(dictionary.Count(), 0);
    // No slots were made, so the key is checked before storage grows.
    EXPECT_TRUE(dictionary.data.empty());
}

TEST(EnumDictionary, EnumerationSeesKeysStoredAboveItsPositionOnly)
{
    EnumDictionary<int32_t> dictionary;
    dictionary.Add(1, 10);
    dictionary.Add(3, 30);
    // The enumerator stays in use while keys are added, even when key 6 enlarges the storage from
    // four slots to seven.
    auto walk = dictionary.GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current(), (std::pair<int32_t, int32_t> { 1, 10 }));
    dictionary.Add(0, 0); // below the position: not visited
    dictionary.Add(6, 60); // above: visited later
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().first, 3);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().first, 6);
    EXPECT_FALSE(walk.MoveNext());
    // Goes back to before the first slot, so MoveNext is needed again, and now key 0 is found.
    walk.Reset();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().first, 0);
}

TEST(EnumDictionary, IntRecordBytesAndRoundTrip)
{
    EnumDictionary<int32_t> saved;
    // Added after 3 but written before it, as the record follows key order.
    saved.Add(3, 7);
    saved.Add(1, 9);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    // An int32 count of 2, then key and value as int32 for each filled slot, low byte first. Empty
    // slots 0 and 2 take no space.
    const std::vector<uint8_t> expected { 2, 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0 };
    EXPECT_EQ(save.Body().Bytes(), expected);

    LoadContext load(save);
    EnumDictionary<int32_t> loaded;
    loaded.Serialize(load, Phase::Loading);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(Walk(loaded), (Pairs { { 1, 9 }, { 3, 7 } }));

    SaveContext again(SerializationVersion::V47_SIMPLIFICATION, false);
    loaded.Serialize(again, Phase::Saving);
    EXPECT_EQ(again.Body().Bytes(), expected);
}

TEST(EnumDictionary, DamagedKeysFailTheLoadPassInsteadOfAllocating)
{
    // The first key would need two thousand million and one slots if it were believed; the second
    // cannot be an index at all.
    for (const int32_t damaged_key : { 2000000000, -3 }) {
        SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
        // Written by hand as one pair: the count, the damaged key and a value.
        save.Write(int32_t { 1 });
        save.Write(damaged_key);
        save.Write(int32_t { 1 });
        LoadContext load(save);
        EnumDictionary<int32_t> loaded;
        const auto result = Context::RunPass([&] { loaded.Serialize(load, Phase::Loading); });
        EXPECT_TRUE(result.HasError()) << damaged_key;
        EXPECT_EQ(loaded.Count(), 0);
        // The failed load must leave neither a counted entry nor storage behind.
        EXPECT_TRUE(loaded.data.empty());
        load.SeekEOF();
    }
}

TEST(EnumDictionary, OtherValueTypesHaveNoRecord)
{
    EnumDictionary<float> dictionary;
    dictionary.Add(0, 1.5f);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    try {
        dictionary.Serialize(save, Phase::Saving);
        FAIL() << "expected the not-specialised error";
    } catch (const std::logic_error& e) {
        // The message is searched for two parts rather than compared whole, which leaves its
        // wording free.
        EXPECT_NE(std::string(e.what()).find("EnumDictionary"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("float"), std::string::npos);
    }
    // The error has to come before the entry count is written.
    EXPECT_EQ(save.BodyLength(), 0);
}

} // namespace
} // namespace korvun::engine
