/*
 * Checks a threshold table, whose lookup answers the first entry in insertion order that is not
 * below the number, and Compound, which holds one object and hands it out as either of two base
 * types. Both report misuse through the log when they are filled, and a later lookup or conversion
 * may then throw.
 */
#include "foundation/core/RangeCollection.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

namespace korvun::engine {
namespace {

struct LookupCase {
    float number;
    std::string title;
};

TEST(RangeCollection, EachValueCoversTheNumbersUpToItsThreshold)
{
    RangeCollection<std::string> titles;
    titles.Add(1, "A");
    titles.Add(2, "B");
    titles.Add(3, "C");
    // Numbers above the last threshold, and NaN, which compares false with each of them, fall to
    // the last value. An empty table has none to offer and throws.
    const float inf = std::numeric_limits<float>::infinity();
    for (const LookupCase& c : std::vector<LookupCase> { { 1, "A" }, { 1.5f, "B" }, { 2, "B" }, { -10, "A" },
             { 3, "C" }, { 7, "C" }, { inf, "C" }, { std::numeric_limits<float>::quiet_NaN(), "C" } })
        EXPECT_EQ(titles.Get(c.number), c.title) << c.number;

    RangeCollection<std::string> one;
    one.Add(0.5f, "only");
    EXPECT_EQ(one.Get(-inf), "only");
    EXPECT_EQ(one.Get(inf), "only");
    EXPECT_THROW((void)RangeCollection<int>().Get(1), std::out_of_range);
}

TEST(RangeCollection, AThresholdBelowTheLastWarnsOnceAndStaysWhereItWasAdded)
{
    test_support::LogCapture log;
    RangeCollection<std::string> table;
    // Each threshold is compared with the one added just before: 3 after 5 warns, while 4 after 3
    // and the repeated 4 do not. Nothing is sorted, so a lookup of 4 stops at 5 and answers
    // "five".
    table.Add(5, "five");
    table.Add(3, "three");
    table.Add(4, "four");
    table.Add(4, "four again");
    EXPECT_EQ(log.At("Warning"),
        std::vector<std::string> {
            "Adding range (3) added to RangeCategories which is lower than the previous added value!" });
    EXPECT_EQ(table.Get(4), "five");
    EXPECT_EQ(table.Get(3.5f), "five");
}

struct IRenderer {
    virtual ~IRenderer() = default;
};
struct IClickable {
    virtual ~IClickable() = default;
};
// Its two polymorphic bases lie at different addresses, so each conversion must yield the matching
// subobject pointer.
struct Button : IRenderer, IClickable { };
struct Picture : IRenderer { };

TEST(Compound, HandsOutAnObjectOfBothTypesAsEitherAndRefusesAMissingOne)
{
    test_support::LogCapture log;
    Button button;
    Compound<IRenderer, IClickable> both(&button);
    EXPECT_EQ(static_cast<IRenderer*>(both), static_cast<IRenderer*>(&button));
    EXPECT_EQ(static_cast<IClickable*>(both), static_cast<IClickable*>(&button));
    EXPECT_TRUE(log.At("Error").empty());

    Picture picture;
    // The mismatch is logged at construction, but the object is kept: the matching side still
    // works and only the missing side throws.
    Compound<IRenderer, IClickable> half(static_cast<IRenderer*>(&picture));
    EXPECT_TRUE(log.Contains("Error", "Compound type parameter does not match contract."));
    EXPECT_EQ(static_cast<IRenderer*>(half), static_cast<IRenderer*>(&picture));
    EXPECT_THROW((void)static_cast<IClickable*>(half), std::bad_cast);

    // Null converts to null on both sides instead of throwing.
    Compound<IRenderer, IClickable> none(static_cast<IRenderer*>(nullptr));
    EXPECT_EQ(static_cast<IRenderer*>(none), nullptr);
    EXPECT_EQ(static_cast<IClickable*>(none), nullptr);
}

} // namespace
} // namespace korvun::engine
