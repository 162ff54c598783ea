/*
 * Checks the staff table: its display order, selected values, the grouping into categories, slots
 * and colours, and the picks made from it. Ordinals identify staff but do not give the display
 * order, and several expectations depend on that difference. The started counters live in the
 * settings record under keys made from the ordinal, so setting them on a table entry changes which
 * member counts as most used.
 */
#include "game/app/tables/Staff.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/NativeCloud.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"

#include "tests/game/app/ScopedAppState.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace korvun::game {
namespace {

// Reduces a list to its ordinals so that a failed comparison prints readable numbers. A null entry
// becomes -1, which is no staff member's ordinal.
std::vector<int32_t> Ordinals(const std::vector<const Staff*>& staff)
{
    std::vector<int32_t> ordinals;
    for (const Staff* s : staff)
        ordinals.push_back(s ? s->ordinal : -1);
    return ordinals;
}

class StaffTest : public test::AppStateTest {
protected:
    // SetGamesStarted on a staff entry writes here, though the entry is not handed this object.
    CloudSettings statistics;
};

TEST_F(StaffTest, RosterEnumeratesByCategoryInDisplayOrder)
{
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 10; ++i)
        expected.push_back(i);
    // In this stretch the display order departs from the ordinals: 10 comes after 11 and 12, and
    // 17 before 16. With the ten before and the 28 after, that makes 48.
    for (int32_t i : { 11, 12, 10, 13, 14, 15, 17, 16, 18, 19 })
        expected.push_back(i);
    for (int32_t i = 20; i < 48; ++i)
        expected.push_back(i);
    EXPECT_EQ(Ordinals(Staff::All()), expected);
    EXPECT_EQ(Staff::Count(), 48);
}

TEST_F(StaffTest, SelectedAdvisorsCarryTheirValues)
{
    struct Row {
        int32_t ordinal;
        const char* name;
        const char* image;
        int32_t unlockable;
        int32_t cost;
    };
    for (const Row& row : { Row { 0, "Journalist", "staff/staff_journalist", 17, 0 },
             Row { 5, "Religious Leader", "staff/staff_religousleader", 22, 0 },
             Row { 29, "Tactician", "staff/staff_tactician", 46, 0 },
             Row { 30, "Rural Specialist", "staff/staff_rural_specialist", 89, 2 },
             Row { 35, "Intelligence Officer", "staff/staff_intelligence-officer", 94, 1 },
             Row { 39, "Local Politician", "staff/staff_local_politician", 98, 4 },
             Row { 40, "Local Liaison", "staff/staff_local_liason", 99, 2 },
             Row { 47, "Defence Minister", "staff/staff_defence_minister", 106, 0 } }) {
        const Staff* staff = Staff::FindByOrdinal(row.ordinal);
        // Must end the test on null, as the lines below dereference the pointer.
        ASSERT_NE(staff, nullptr);
        EXPECT_EQ(staff->name, row.name);
        EXPECT_EQ(staff->ToString(), row.name);
        EXPECT_EQ(staff->image, row.image);
        EXPECT_EQ(static_cast<int32_t>(staff->unlockable), row.unlockable);
        EXPECT_EQ(staff->cost, row.cost);
        EXPECT_EQ(staff->GetOrdinal(), row.ordinal);
    }
    EXPECT_EQ(Staff::FindByOrdinal(40)->unlockable, Unlockable::LocalLiason);
}

TEST_F(StaffTest, UnknownOrdinalsWarn)
{
    test_support::LogCapture log;
    EXPECT_EQ(Staff::FindByOrdinal(48), nullptr);
    EXPECT_EQ(Staff::FindByOrdinal(-1), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Cannot find staff member with ordinal '48'"));
    EXPECT_TRUE(log.Contains("Warning", "Cannot find staff member with ordinal '-1'"));
    EXPECT_EQ(Staff::FindCategory(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Trying to find category for null staff"));
    // A member outside the table with an ordinal not used there. Its category cannot be found,
    // which is logged as an error, while a null argument is logged as a warning.
    const Staff stranger(99, Unlockable::Khost, "Stranger", "", "", 0);
    EXPECT_EQ(Staff::FindCategory(&stranger), nullptr);
    EXPECT_TRUE(log.Contains("Error", "Cannot determine category for staff member 'Stranger'"));
}

TEST_F(StaffTest, CategoriesSlotsAndColours)
{
    const auto all = Staff::GetAllStaffCategories();
    ASSERT_EQ(all.size(), 12U);
    const auto normal = Staff::GetStaffCategories(0);
    const auto tarven = Staff::GetStaffCategories(1);
    ASSERT_EQ(normal.size(), 6U);
    ASSERT_EQ(tarven.size(), 6U);
    // The twelve categories are two groups of six, one after the other. The visual index starts
    // again at 0 in the second group, so all[0] and all[6] share slot 0.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(normal[i], all[i]);
        EXPECT_EQ(tarven[i], all[i + 6]);
        EXPECT_EQ(all[i]->visualIndex, static_cast<int32_t>(i));
        EXPECT_EQ(all[i + 6]->visualIndex, static_cast<int32_t>(i));
    }
    // Ordinals 30 and 0 belong to different categories in the same slot, and so share a colour.
    const eng::Color rural = Staff::GetColor(*Staff::FindByOrdinal(30));
    const eng::Color journalist = Staff::GetColor(*Staff::FindByOrdinal(0));
    EXPECT_EQ(rural, journalist);
    EXPECT_FLOAT_EQ(journalist.g, 0.8564298f);
    EXPECT_EQ(Staff::FindCategory(Staff::FindByOrdinal(10)), all[2]);
}

TEST_F(StaffTest, RandomStaffComesFromTheSlot)
{
    korvun::engine::Rand rng(3);
    // Slot 0 draws from both groups: 0 to 4 from the first and 30 to 32 from the second.
    const std::set<int32_t> slot0 { 0, 1, 2, 3, 4, 30, 31, 32 };
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(slot0.count(Staff::GetRandomStaff(0, rng)->ordinal));
    // Slots run from 0 to 5, so 6 has no staff and gives null.
    EXPECT_EQ(Staff::GetRandomStaff(6, rng), nullptr);
}

TEST_F(StaffTest, DescriptionsCountsAndMostUsed)
{
    EXPECT_EQ(Staff::FindByOrdinal(0)->GetLocalisedDescription(), "Gather Intel on zones faster.");
    // A cost above zero is appended to the description, here 4 as "(-$4)"; the Journalist costs 0
    // and gets no suffix.
    EXPECT_EQ(Staff::FindByOrdinal(39)->GetLocalisedDescription(), "Start with more stabilised zones. (-$4)");
    // With no games counted, each category gives its first member in display order, which is 11
    // and not 10 in the third.
    EXPECT_EQ(Ordinals(Staff::MostUsedStaffPerCategory()),
        (std::vector<int32_t> { 0, 5, 11, 15, 20, 25, 30, 33, 36, 39, 42, 45 }));
    Staff::FindByOrdinal(43)->SetGamesStarted(3);
    Staff::FindByOrdinal(12)->SetGamesStarted(1);
    Staff::FindByOrdinal(10)->SetGamesStarted(1); // a tie keeps the earlier one in display order
    EXPECT_EQ(statistics.GetInt("staff_43_started", 0), 3);
    // In the third category 12 and 10 have one game each and 11 has none, so 12 wins by standing
    // earlier. In the eleventh, 43 with three games replaces 42.
    EXPECT_EQ(Ordinals(Staff::MostUsedStaffPerCategory()),
        (std::vector<int32_t> { 0, 5, 12, 15, 20, 25, 30, 33, 36, 39, 43, 45 }));
}

} // namespace
} // namespace korvun::game
