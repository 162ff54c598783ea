/*
 * Checks the conversion between a day count and a year, month and day, and the saved form of a
 * date. GameCalendar supplies the month and week lengths, so expected values follow from 30-day
 * months, 360-day years and 5-day turns. Months and days count from zero, which makes month 3
 * April. The save tests pass a date through SaveContext and LoadContext, once with the record cut
 * short.
 */
#include "foundation/core/VeskoDate.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace korvun::engine {
namespace {

/// The game's calendar: 30 days a month, one turn a five-day week.
class GameCalendar : public ISimulator {
public:
    int32_t GetDaysPerMonth() override { return 30; }
    int32_t GetDaysPerWeek() override { return 5; }
};

struct DayCase {
    int32_t days;
    VeskoDate date;
};

class VeskoDateFromDays : public ::testing::TestWithParam<DayCase> { };

TEST_P(VeskoDateFromDays, SplitsTheCountIntoYearMonthAndDay)
{
    GameCalendar calendar;
    const DayCase& c = GetParam();
    EXPECT_EQ(VeskoDate::FromDays(c.days, calendar), c.date);
    // Negative counts are checked in one direction only; for the others the date must also add
    // back up to the count it came from.
    if (c.days >= 0) {
        EXPECT_EQ(c.date.TotalDays(calendar), c.days);
    }
}

// 720825 is 2002 * 360 + 3 * 30 + 15. Negative counts round toward zero in each part: -400 is one
// year of -360, one month of -30 and -10 days.
INSTANTIATE_TEST_SUITE_P(Days, VeskoDateFromDays,
    ::testing::Values(DayCase { 0, { 0, 0, 0 } }, DayCase { 29, { 0, 0, 29 } }, DayCase { 30, { 0, 1, 0 } },
        DayCase { 359, { 0, 11, 29 } }, DayCase { 360, { 1, 0, 0 } }, DayCase { 720825, { 2002, 3, 15 } },
        DayCase { -1, { 0, 0, -1 } }, DayCase { -400, { -1, -1, -10 } }));

TEST(VeskoDate, TurnsAreWeeksOfTheSimulator)
{
    GameCalendar calendar;
    EXPECT_EQ(VeskoDate::FromGameTurn(6, calendar), (VeskoDate { 0, 1, 0 }));
    EXPECT_EQ(VeskoDate::FromGameTurn(72, calendar), (VeskoDate { 1, 0, 0 }));
    EXPECT_EQ((VeskoDate { 1, 2, 3 }).TotalDays(calendar), 423);
    EXPECT_EQ((VeskoDate { 1, 2, 3 }).TotalMonths(), 14);
}

TEST(VeskoDate, TheGameCalendarStartsInAprilTwoThousandTwo)
{
    GameCalendar calendar;
    const VeskoDate start { 2002, 3, 0 };
    const auto date_of_turn
        = [&](int32_t turn) { return VeskoDate::FromDays(start.TotalDays(calendar) + turn * 5, calendar); };
    EXPECT_EQ(date_of_turn(0), (VeskoDate { 2002, 3, 0 }));
    EXPECT_EQ(date_of_turn(1), (VeskoDate { 2002, 3, 5 }));
    EXPECT_EQ(date_of_turn(6), (VeskoDate { 2002, 4, 0 }));
    // The start lies 90 days into 2002 and 54 turns add 270, which makes 360 and so the first day
    // of 2003.
    EXPECT_EQ(date_of_turn(54), (VeskoDate { 2003, 0, 0 }));
}

TEST(VeskoDate, EveryDateInRangeComesBackFromItsDayCount)
{
    GameCalendar calendar;
    for (int32_t year : { 0, 1, 2002 })
        for (int32_t month = 0; month < 12; ++month)
            for (int32_t day = 0; day < 30; ++day) {
                const VeskoDate date { year, month, day };
                ASSERT_EQ(VeskoDate::FromDays(date.TotalDays(calendar), calendar), date);
            }
}

TEST(VeskoDate, TheSaveRecordIsThreeIntegersYearMonthDay)
{
    test_support::LogCapture log;
    VeskoDate date { 2002, 3, 0 };
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    save.Serialize(date);
    // Each part takes four bytes, lowest byte first: 2002 is 0x07D2, stored as D2 07 00 00.
    const std::vector<uint8_t> expected = { 0xD2, 0x07, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ(save.Body().Bytes(), expected);

    LoadContext load(save);
    VeskoDate loaded { 1, 1, 1 };
    load.Serialize(loaded);
    EXPECT_EQ(loaded, date);
}

TEST(VeskoDate, ATruncatedRecordLeavesTheDateUntouched)
{
    test_support::LogCapture log;
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    int32_t year = 2010;
    int32_t month = 5;
    save.Serialize(year).Serialize(month);
    LoadContext load(save);
    VeskoDate loaded { 1, 2, 3 };
    // The record ends after eight of its twelve bytes. Year 2010 and month 5 are there to read,
    // yet neither may reach the date when the day is missing.
    EXPECT_TRUE(Context::RunPass([&] { load.Serialize(loaded); }).HasError());
    EXPECT_EQ(loaded, (VeskoDate { 1, 2, 3 }));
}

} // namespace
} // namespace korvun::engine
