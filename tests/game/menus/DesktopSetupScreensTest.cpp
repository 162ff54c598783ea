// The desktop's set-up screens between the map select and the preloader, headless: the governor list's refusals,
// the advisor cards' hiring rules, the difficulty switch, and the seal that starts the game.
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton3d.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/text/LaidOutText.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The lines a difficulty card shows, without their dashes.
std::vector<std::string> PointsOn(MenuButtonDifficulty3d& card)
{
    // Entries are kept in card order, and empty handles and points whose entity is inactive are
    // skipped. A test can therefore compare the result with an exact list: a spare point left
    // showing makes the vectors differ in length.
    std::vector<std::string> shown;
    for (const eng::Handle<eng::Label>& point : card.points)
        if (point && point->GetEntity().ActiveSelf()) shown.push_back(point->Text());
    return shown;
}

// Shares the route through the screens among the tests. GoogleTest builds a new fixture object for
// each test, so each one walks its own rig from the map select onwards and sets up the launch data
// by acting on the screens rather than by writing to it.
class DesktopSetupScreensTest : public ::testing::Test {
protected:
    MenuScreen* Top() const { return rig.Root().Top(); }
    // Dereferenced without a check, so the root must already hold its launcher. The reference
    // gives the live data: calls made before and after a step on a screen show what that step
    // wrote.
    LaunchData& Launch() const { return *rig.Root().launcher; }
    /// FloodPlains chosen on the map select, settled on the governor list.
    MenuPartnerSelect3d& OpenGovernors()
    {
        // The map select has to be on top and settled before it is scrolled. OnNext then takes the
        // map at index 0 forward, and the second Settle lets the governor list arrive before its
        // members are read.
        rig.Root().GoForward(*rig.screens.mapSelect3d);
        rig.Settle();
        rig.screens.mapSelect3d->ScrollTo(0);
        rig.screens.mapSelect3d->OnNext();
        rig.Settle();
        // A non-fatal check, because the ASSERT macros return void and can't be used in a function
        // that returns a reference. A failure here is recorded and the calling test carries on.
        EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.governorSelect3d));
        return *rig.screens.governorSelect3d;
    }
    /// The advisor cell of a slot's row of that type (the normal row's first cell is the empty one).
    MenuStaffHex3d* Cell(size_t slot, bool expansion, size_t index) const
    {
        // Takes the first row whose category is TARVEN when expansion is true, or is anything else
        // when it is false. Rows without a category are passed over. The result is null when no
        // row matches or the index is past the row's end, so callers assert on it before use; the
        // slot itself is not range-checked. Cell(1, false, 1) is the second card's first normal
        // advisor, since index 0 is the empty cell.
        MenuStaffButton3d& card = *rig.screens.advisors3d->buttons[slot];
        for (const eng::Handle<StaffRowController>& row : card.rows)
            if (row && row->cachedCategory != nullptr
                && (row->cachedCategory->ident == StaffCategory::CategoryType::TARVEN) == expansion)
                return index < row->hexes.size() ? row->hexes[index].Get() : nullptr;
        return nullptr;
    }
    MenusRig rig { true };
};

TEST_F(DesktopSetupScreensTest, ALockedGovernorIsRefusedAndTheChosenOneLeadsToTheAdvisors)
{
    MenuPartnerSelect3d& governors = OpenGovernors();
    EXPECT_EQ(governors.buttons.size(), Partner::All().size());
    EXPECT_EQ(governors.progressText->Text(), "1/9");
    EXPECT_EQ(governors.progressTitle->Text(), "Governor Progress Unlock");
    EXPECT_EQ(Launch().partner, &Partner::CivilServant()) << "the list opens on its first governor";
    EXPECT_EQ(governors.polaroidTitle->Text(), "Civil Servant");

    // Scrolling on to a locked governor is allowed and already writes it to the launch data. The
    // refusal comes only at OnNext, which raises a popup and leaves the list on top.
    governors.ScrollPartner(1);
    EXPECT_EQ(Launch().partner, &Partner::Economist());
    EXPECT_EQ(governors.polaroidTexture, Partner::Economist().polaroid + "_Locked");
    ASSERT_TRUE(governors.polaroidPicture->sprite) << "the locked photograph is packaged";
    EXPECT_EQ(eng::Resources::PathOf(governors.polaroidPicture->sprite.get()), governors.polaroidTexture);
    governors.OnNext();
    // Fatal, because the next lines take the front of the popup list, which must not be empty.
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Governor Locked");
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "Beat the previous Governor to unlock this Governor.");
    rig.PressFirstOfEach();
    rig.Settle();
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(&governors));

    // One step back returns to the first governor, so the same OnNext that was refused above now
    // goes through. This shows that the refusal depends on the selection and leaves nothing
    // behind.
    governors.ScrollPartner(-1);
    governors.OnNext();
    rig.Settle();
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.advisors3d));
    EXPECT_EQ(Launch().partner, &Partner::CivilServant());
}

TEST_F(DesktopSetupScreensTest, AnAdvisorCardHiresOneAdvisorAndRefusesALockedOneSayingWhy)
{
    OpenGovernors();
    // No scrolling is needed: the list opens on Civil Servant, which is unlocked.
    rig.screens.governorSelect3d->OnNext();
    rig.Settle();
    MenuStaff3d& advisors = *rig.screens.advisors3d;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&advisors));
    EXPECT_EQ(advisors.progressTitle->Text(), "Advisor Progress Unlock");
    EXPECT_EQ(advisors.progressText->Text(), "18/48") << "the eighteen expansion advisors are always at hand";
    MenuStaffButton3d& card = *advisors.buttons[1];
    EXPECT_EQ(card.title->Text(), "Empty Advisor Slot");
    // Turning the card's toggle on opens its slot, and OpenSlot reports the card's index in
    // buttons, here 1.
    card.toggle->SetIsOn(true);
    EXPECT_EQ(advisors.OpenSlot(), 1);

    // A locked advisor shows why on the card and is not hired.
    MenuStaffHex3d* locked = Cell(1, false, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->IsLocked());
    locked->toggle->SetIsOn(true);
    EXPECT_EQ(
        card.description->Text(), "These Advisors are currently locked. You can unlock them by playing the main game.");
    EXPECT_TRUE(advisors.launcherStaff.Members().empty());

    // Two expansion advisors of the slot, one after the other: the second takes the first one's place.
    MenuStaffHex3d* first = Cell(1, true, 0);
    // Both cells come from the same slot's row, which is what makes the second hire a replacement
    // and not an addition.
    MenuStaffHex3d* second = Cell(1, true, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(card.polaroid->GetEntity().ActiveSelf()) << "no photograph while the slot holds no one";
    first->toggle->SetIsOn(true);
    EXPECT_EQ(card.title->Text(), first->staff->name);
    // The hired advisor's photograph fades in on the card.
    auto photographShown = [&] {
        // A missing sprite becomes a readable marker, so a failed comparison prints text instead
        // of passing null to PathOf.
        const eng::Sprite* photo = card.polaroidPicture->sprite.get();
        return photo != nullptr ? eng::Resources::PathOf(photo) : std::string("<none>");
    };
    // Read before any step is run: the new sprite is in place at once while the fade is still
    // below 1. Settle then lets the fade reach exactly 1.
    EXPECT_EQ(photographShown(), MenuStaffButton3d::PhotoOf(*first->staff));
    EXPECT_LT(card.polaroidShown(), 1.0f) << "it fades in";
    rig.Settle();
    EXPECT_EQ(card.polaroidShown(), 1.0f);
    EXPECT_TRUE(card.polaroid->GetEntity().ActiveInHierarchy());
    second->toggle->SetIsOn(true);
    // Members holds ordinals. Equality with a one-element list proves that the first advisor was
    // dropped as well as that the second was added.
    EXPECT_EQ(advisors.launcherStaff.Members(), std::vector<int32_t> { second->staff->ordinal });
    EXPECT_EQ(photographShown(), MenuStaffButton3d::PhotoOf(*second->staff));
    // The empty cell empties the slot again, and the photograph fades out.
    Cell(1, false, 0)->toggle->SetIsOn(true);
    EXPECT_TRUE(advisors.launcherStaff.Members().empty());
    EXPECT_EQ(card.title->Text(), "Empty Advisor Slot");
    rig.Settle();
    EXPECT_EQ(card.polaroidShown(), 0.0f);
    EXPECT_FALSE(card.polaroid->GetEntity().ActiveSelf());

    // Hired again after the slot was emptied, so that OnNext has a choice to hand on. Until now
    // the tests read the screen's own launcherStaff; after OnNext the same ordinal must be in both
    // the launch data and the remembered settings.
    second->toggle->SetIsOn(true);
    advisors.OnNext();
    rig.Settle();
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.difficulty3d));
    EXPECT_EQ(Launch().staff.Members(), std::vector<int32_t> { second->staff->ordinal });
    EXPECT_EQ(App::sharedSettings().previousStaff.Members(), std::vector<int32_t> { second->staff->ordinal });
}

TEST_F(DesktopSetupScreensTest, TheSwitchTurnsBrutalIntoMegaBrutalAndBackAndTheSealStartsTheGame)
{
    OpenGovernors();
    rig.screens.governorSelect3d->OnNext();
    rig.Settle();
    // Going on with no advisor hired is accepted.
    rig.screens.advisors3d->OnNext();
    rig.Settle();
    MenuDifficulty3d& difficulty = *rig.screens.difficulty3d;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&difficulty));
    EXPECT_EQ(Launch().difficulty, Difficulty::Normal) << "Normal at first";
    EXPECT_TRUE(difficulty.buttons[1]->IsToggled());
    // Each line hangs after its dash: its wrapped lines start under its text, right of the dash.
    const std::vector<std::string> brutal { "Extremely difficult to engage locals",
        "Corruption impossible to stamp out", "Insurgents backed by powerful sponsors" };
    const std::vector<std::string> mega { "Exceptionally demanding locals", "Rampant Corruption and Inflation",
        "Relentless Insurgent onslaught" };
    EXPECT_EQ(PointsOn(*difficulty.buttons[3]), mega);
    EXPECT_EQ(PointsOn(*difficulty.buttons[2]), brutal);
    // Counts the points laid out on more than one line. Without it the alignment check below could
    // pass emptily, since a single line is only compared with itself.
    size_t wrapped = 0;
    for (const eng::Handle<eng::Label>& point : difficulty.buttons[2]->points) {
        const eng::Transform* dash = point->GetTransform().Find("Dash");
        ASSERT_NE(dash, nullptr);
        EXPECT_TRUE(dash->GetEntity().ActiveSelf());
        const eng::Rect text = point->GetEntity().Get<eng::UiRect>()->GetWorldBounds();
        const eng::Rect gutter = dash->GetEntity().Get<eng::UiRect>()->GetWorldBounds();
        // The dash's right edge, x plus width, may pass the text's left edge by at most half a
        // unit, which leaves room for rounding in the layout.
        EXPECT_LE(gutter.x + gutter.width, text.x + 0.5f) << point->Text();
        EXPECT_GT(gutter.width, 0.0f);
        EXPECT_NEAR(gutter.y + gutter.height, text.y + text.height, 0.5f) << "the dash stands by the first line";
        // Each point is measured against the card's first one, so the texts share one left edge
        // down the card.
        EXPECT_NEAR(
            text.x, difficulty.buttons[2]->points.front()->GetEntity().Get<eng::UiRect>()->GetWorldBounds().x, 0.5f);
        if (point->Laid().lines.size() > 1) ++wrapped;
        for (const eng::TextLine& line : point->Laid().lines)
            EXPECT_NEAR(line.box.x, point->Laid().lines.front().box.x, 0.5f) << "a wrapped line starts with the text";
    }
    EXPECT_GE(wrapped, 1U) << "the Brutal card's lines are long enough to wrap";
    // The switch is thrown while Normal is still selected and goes straight to MegaBrutal.
    // Throwing it back gives Brutal, not the Normal that was set before.
    difficulty.ToggleMegaBrutal();
    EXPECT_EQ(Launch().difficulty, Difficulty::MegaBrutal);
    EXPECT_TRUE(difficulty.IsMegaBrutalShown());
    difficulty.ToggleMegaBrutal();
    EXPECT_EQ(Launch().difficulty, Difficulty::Brutal) << "on and off again leaves Brutal";
    difficulty.GoNext();
    rig.Settle();

    MenuOperationName3d& name = *rig.screens.operationName3d;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&name));
    EXPECT_EQ(name.activeStamp.Get(), name.brutalStamp.Get()) << "the seal of the difficulty";
    EXPECT_EQ(name.nextButtonText->Text(), "Next");
    ASSERT_TRUE(name.IsRandomMode()) << "drawing at first: no typed name is remembered";
    EXPECT_EQ(name.modeButton->GetEntity().GetInChildren<eng::Label>()->Text(), "Write a name")
        << "the switch to typing says what it does";
    // Starting from the name screen leads to the arcade choice, not yet to the preloader, and the
    // drawn name is in the launch data by then.
    name.GoStartGame();
    rig.Settle();
    MenuArcade3d& arcade = *rig.screens.arcade3d;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&arcade));
    EXPECT_EQ(Launch().operationName, "Hopeful Dawn");
    // Both choices are made with no step between them. The first leaves isArcade false and the
    // second must not turn it true, while going back is blocked from then on.
    arcade.GoRealistic();
    arcade.GoArcade();
    EXPECT_FALSE(Launch().isArcade) << "the first choice holds: a second click starts nothing";
    EXPECT_FALSE(arcade.allowBack);
    EXPECT_TRUE(name.brutalStamp->GetEntity().ActiveSelf()) << "the seal comes down";
    // The two checks bracket the change of screen without fixing its exact step: the arcade screen
    // is still on top after 20 steps, and the preloader has replaced it by 140.
    rig.harness.Step(20);
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(&arcade)) << "a second's pause after the seal lands";
    rig.harness.Step(120);
    EXPECT_EQ(Top(), static_cast<MenuScreen*>(rig.screens.preloader));
}

TEST_F(DesktopSetupScreensTest, TheDossierFilesTheOperationWithItsRegionGovernorAdvisorsDifficultyAndThreat)
{
    OpenGovernors();
    rig.screens.governorSelect3d->OnNext();
    rig.Settle();
    MenuStaff3d& advisors = *rig.screens.advisors3d;
    // The slot is opened first, as a player would do it, and then its first expansion advisor is
    // hired.
    advisors.buttons[1]->toggle->SetIsOn(true);
    MenuStaffHex3d* hired = Cell(1, true, 0);
    ASSERT_NE(hired, nullptr);
    hired->toggle->SetIsOn(true);
    advisors.OnNext();
    rig.Settle();
    MenuDifficulty3d& difficulty = *rig.screens.difficulty3d;
    // Brutal is picked through its card's own toggle here, not through the Mega Brutal switch.
    difficulty.buttons[2]->toggle->SetIsOn(true);
    difficulty.GoNext();
    rig.Settle();
    MenuOperationName3d& name = *rig.screens.operationName3d;
    ASSERT_EQ(Top(), static_cast<MenuScreen*>(&name));
    ASSERT_TRUE(name.dossier);
    EXPECT_TRUE(name.dossier->GetEntity().ActiveInHierarchy());
    // The whole text is compared, so order, blank line and closing line break count too.
    // Population and description are read from the map's table entry and follow changes there,
    // while the other wording is fixed. The threat is the last of the three points on the Brutal
    // card.
    EXPECT_EQ(name.dossier->Text(),
        "<b>Operation:</b> Hopeful Dawn\n"
        "<b>Region:</b> Saffron Fields\n"
        "<b>Population:</b> "
            + Launcher::FloodPlains().visual_population + "\n" + Launcher::FloodPlains().description
            + "\n\n"
              "<b>Governor:</b> Civil Servant\n"
              "<b>Advisors:</b> "
            + hired->staff->name
            + "\n"
              "<b>Difficulty:</b> Brutal\n"
              "<b>Threat:</b> Insurgents backed by powerful sponsors\n");

    // A name drawn again shows in the file at once.
    name.GoRightWord();
    // A single step is enough for the dossier to follow the new name; no Settle is needed.
    rig.harness.Step(1);
    const std::string drawn = name.GetOperationName();
    // Fatal, because if the draw gave the same name again, the comparison below would pass without
    // showing that the dossier was updated.
    ASSERT_NE(drawn, "Hopeful Dawn");
    // Cuts the text at its first line break, so only the operation line is compared.
    EXPECT_EQ(name.dossier->Text().substr(0, name.dossier->Text().find('\n')), "<b>Operation:</b> " + drawn);
}

} // namespace
} // namespace korvun::game::test
