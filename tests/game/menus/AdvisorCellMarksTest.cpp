// The marks an advisor's cell carries on both layouts' advisor screens: what a player reads on a cell whose
// advisor a campaign has worn out or a scenario rules out.
#include "game/menus/MenuStaffButton.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Staff.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "tests/support/ScopedPackagedData.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace korvun::game::test {
namespace {

/// The picture a mark's plate carries, as a resource path.
std::optional<std::string> PictureOn(const eng::Image& plate)
{
    // Each step down to the sprite may fail and gives nullopt, which compares unequal to every
    // path, so a mark without its picture fails the expectation instead of dereferencing null.
    const eng::Transform* picture = plate.GetTransform().Find("Picture");
    const eng::Image* image = picture != nullptr ? picture->GetEntity().Get<eng::Image>() : nullptr;
    if (image == nullptr || image->sprite == nullptr) return std::nullopt;
    return eng::Resources::PathOf(image->sprite.get());
}

/// The word a stamp's plate reads.
std::string WordOn(const eng::Image& plate)
{
    const eng::Transform* word = plate.GetTransform().Find("Word");
    const eng::Label* label = word != nullptr ? word->GetEntity().Get<eng::Label>() : nullptr;
    // The fallback text turns up in the failure message, so a missing label can be told from a
    // wrong word.
    return label != nullptr ? label->Text() : std::string("<no word>");
}

class AdvisorCellMarksTest : public testing::Test {
protected:
    eng::Transform& Screen(bool desktop)
    {
        return AddCanvas(harness.GetScenes().ActiveScene(), "Advisors", 0, desktop).GetTransform();
    }
    /// An expansion advisor: always at hand, so a scenario's block shows on its cell.
    static const Staff& AtHand()
    {
        // A category with no staff is passed over, because front() on an empty vector is
        // undefined.
        for (const StaffCategory* category : Staff::GetAllStaffCategories())
            if (category->ident == StaffCategory::CategoryType::TARVEN && !category->staff.empty())
                return *category->staff.front();
        // The function returns a reference and so has no null to hand back; the test framework
        // reports the exception as a failure of the running test.
        throw std::runtime_error("no expansion advisor");
    }

    eng::test::Harness harness;
    // Declared after the harness, so it is constructed after it and destroyed before it.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
};

TEST_F(AdvisorCellMarksTest, TheDesktopCellStampsAWornOutAdvisorAndBarsABlockedOne)
{
    eng::UiRect& rowRect = AddRect(Screen(true), "Row", { 0, 0 }, { 1, 0.2f });
    StaffRowController& row = rowRect.GetEntity().Add<StaffRowController>();
    // Both flags are set here and both are cleared for the second cell, so the two marks are
    // checked to come and go with the pair.
    const MenuStaffHex3d& marked = row.CreateHex(&AtHand(), true, true);
    // Stops the test here if either plate is missing, since the lines below dereference both.
    ASSERT_TRUE(marked.exhausted && marked.discourageIcon);
    EXPECT_TRUE(marked.exhausted->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(WordOn(*marked.exhausted), "<b>EXHAUSTED</b>");
    EXPECT_TRUE(marked.discourageIcon->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(PictureOn(*marked.discourageIcon), "sprites/hud/Blocked");

    // A second cell in the same row shows that one cell's marks do not carry over to its
    // neighbour.
    const MenuStaffHex3d& fresh = row.CreateHex(&AtHand(), false, false);
    EXPECT_FALSE(fresh.exhausted->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(fresh.discourageIcon->GetEntity().ActiveInHierarchy());
}

TEST_F(AdvisorCellMarksTest, ThePhoneCellStampsAWornOutAdvisorAndCarriesTheBlockedMark)
{
    MenuStaffHex& cell = MenuStaffHex::Build(Screen(false), 0);
    // Only the last argument differs between this call and the one below, so the stamp's
    // disappearance there follows from it.
    cell.InitWithStaff(AtHand(), { 0.4f, 0.5f, 0.6f, 1 }, false, true);
    ASSERT_TRUE(cell.exhaustion && cell.discourageIcon);
    EXPECT_TRUE(cell.exhaustion->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(WordOn(*cell.exhaustion), "<b>EXHAUSTED</b>");
    EXPECT_EQ(PictureOn(*cell.discourageIcon), "sprites/hud/Blocked");
    // The same cell is filled again, so the stamp has to be switched off and not merely left
    // unset, as it would be on a new cell.
    cell.InitWithStaff(AtHand(), { 0.4f, 0.5f, 0.6f, 1 }, false, false);
    EXPECT_FALSE(cell.exhaustion->GetEntity().ActiveInHierarchy());
}

} // namespace
} // namespace korvun::game::test
