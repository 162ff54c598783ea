/*
 * Checks a fixed-size ring that overwrites its oldest slot once full and counts how often it
 * wrapped. Values are compared in slot order, which after a wrap differs from the order of
 * pushing. Loading replays the saved slots as pushes, so the write position after a load follows
 * from that replay and not from the saved list. Refused loads are run through Context::RunPass,
 * which reports the failure in its result.
 */
#include "foundation/core/CycleList.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;

// Gives the slots as stored: after pushing 1 to 4 into three slots this is 4, 2, 3, although 2 is
// the oldest.
std::vector<int32_t> Slots(const CycleList<int32_t>& list)
{
    return { list.begin(), list.end() };
}

TEST(CycleList, PushesFillThenOverwriteTheOldestAndCountTheWraps)
{
    CycleList<int32_t> list(3);
    list.Push(1);
    list.Push(2);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Cycle(), 0);
    // Index is the slot the next push will write. The push that fills the last slot already moves
    // it to 0 and raises Cycle, before anything is overwritten.
    EXPECT_EQ(list.Index(), 2);
    list.Push(3);
    EXPECT_EQ(list.Cycle(), 1);
    EXPECT_EQ(list.Index(), 0);
    list.Push(4);
    EXPECT_THAT(Slots(list), ElementsAre(4, 2, 3));
    EXPECT_EQ(list.Index(), 1);
    EXPECT_EQ(list[1], 2);
    try {
        (void)list[3];
        FAIL() << "index 3 was admitted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot access index 3. List size is 3 and Count is 3");
    }
    EXPECT_THROW((void)list[-1], std::out_of_range);
}

TEST(CycleList, ASizeOfZeroNeverWraps)
{
    CycleList<int32_t> list(0);
    for (int i = 0; i < 5; ++i)
        list.Push(i);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Cycle(), 0);
    EXPECT_EQ(list[0], 0);
    // Count reaches 5 with size 0, yet index 1 is refused, so Count is no bound for indexing such
    // a list.
    EXPECT_THROW((void)list[1], std::out_of_range);
}

TEST(CycleList, TheSaveRecordIsTheCountAndTheSlotsAndLoadingPushesThem)
{
    CycleList<int32_t> list(3);
    for (int32_t v : { 1, 2, 3, 4 })
        list.Push(v);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(list);
    std::vector<uint8_t> expected;
    // The count 3 comes first, then slots 4, 2, 3. The shift by 8 * b picks the bytes from lowest
    // to highest, 16 in all.
    for (int32_t v : { 3, 4, 2, 3 })
        for (int b = 0; b < 4; ++b)
            expected.push_back(static_cast<uint8_t>(v >> (8 * b)));
    EXPECT_EQ(save.Body().Bytes(), expected);

    LoadContext load(save);
    CycleList<int32_t> loaded(3);
    ASSERT_FALSE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_THAT(Slots(loaded), ElementsAre(4, 2, 3));
    EXPECT_EQ(loaded.Cycle(), 1);
    // The saved list stood at index 1. Replaying three pushes into three slots ends at 0, so the
    // next push replaces the 4.
    EXPECT_EQ(loaded.Index(), 0);
    loaded.Push(9);
    EXPECT_THAT(Slots(loaded), ElementsAre(9, 2, 3));

    CycleList<float> floats(2);
    floats.Push(0.5f);
    SaveContext float_save(SerializationVersion::V47_SIMPLIFICATION, false);
    float_save.Serialize(floats);
    LoadContext float_load(float_save);
    CycleList<float> float_loaded(2);
    ASSERT_FALSE(Context::RunPass([&] { float_load.Serialize(float_loaded); }).HasError());
    // 0.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(float_loaded[0], 0.5f);
}

TEST(CycleList, TextItemsHaveNoSaveRecordAndACountPastTheDataIsRefused)
{
    CycleList<std::string> texts(2);
    texts.Push("a");
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    try {
        save.Serialize(texts);
        FAIL() << "a list of texts saved";
    } catch (const std::logic_error& e) {
        // Only the start is compared, because the full type name of std::string differs between
        // standard libraries.
        EXPECT_THAT(e.what(), ::testing::StartsWith("CycleList<T> is not specialized for type std::"));
    }
    // The count is written before the item type is refused, so its four bytes remain in the body.
    EXPECT_EQ(save.Body().Bytes(), (std::vector<uint8_t> { 1, 0, 0, 0 }));

    SaveContext damaged(SerializationVersion::V47_SIMPLIFICATION, false);
    // The record claims 1000 items and ends there; the load must fail without pushing one.
    int32_t count = 1000;
    damaged.Serialize(count);
    LoadContext load(damaged);
    CycleList<int32_t> loaded(3);
    EXPECT_TRUE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_EQ(loaded.Count(), 0);
}

} // namespace
} // namespace korvun::engine
