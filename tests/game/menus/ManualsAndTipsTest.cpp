// The manuals and the gameplay tips: every manual the menus name reads whole from its file, the desktop manual's
// section buttons, the phone manual's slides, and the tip box's round of 22 tips kept in the settings.
#include "game/menus/ManualPanel3d.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuManual.h"
#include "game/menus/MenuManual3d.h"
#include "game/menus/TipBox.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"

#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvun::game::test {
namespace {

TEST(ManualContent, EveryManualTheMenusNameExistsWithItsSectionsAndEveryTipHasItsText)
{
    // The desktop manuals and the phone's one go through the same checks, so a manual added to
    // `kManuals` is covered without a change here.
    std::vector<std::string_view> named(MenuManual3d::kManuals.begin(), MenuManual3d::kManuals.end());
    named.push_back(MenuManual::kManual);
    for (std::string_view path : named) {
        SCOPED_TRACE(std::string(path));
        std::string error;
        const std::optional<ManualPages> pages = ManualPages::Load(path, error);
        // This has to stop the test, since `pages` is dereferenced below; the error text says why
        // the load failed.
        ASSERT_TRUE(pages.has_value()) << error;
        EXPECT_GE(pages->sections.size(), 4u);
        std::set<std::string> headings;
        for (const ManualPages::Section& section : pages->sections)
            EXPECT_TRUE(headings.insert(section.title).second) << "a heading once: " << section.title;
    }
    // A missing file is an ordinary result, not a crash: no value comes back and the message names
    // the path that was asked for.
    std::string error;
    EXPECT_FALSE(ManualPages::Load("manuals/NoSuchManual", error).has_value());
    EXPECT_EQ(error, "the manual manuals/NoSuchManual is missing");
    std::set<std::string> tips;
    for (const std::string& tip : TipBox::Tips()) {
        EXPECT_FALSE(tip.empty());
        EXPECT_TRUE(tips.insert(tip).second) << "a tip once: " << tip;
    }
    EXPECT_EQ(tips.size(), 22u);
}

TEST(ManualScreens, TheDesktopSectionButtonsScrollToTheirSectionAndEachShowingStartsAtTheTop)
{
    MenusRig rig { true };
    ASSERT_EQ(rig.screens.manuals3d.size(), 3u);
    MenuManual3d& screen = *rig.screens.manuals3d[0];
    rig.Root().GoForward(screen);
    rig.Settle();
    ManualPanel3d& panel = *screen.panel;
    // Buttons and sections match one to one, which is what lets the last button stand for the last
    // section.
    ASSERT_EQ(panel.buttons.size(), panel.sections.size());
    ASSERT_GE(panel.buttons.size(), 4u);
    // The position runs from 1 at the top of the page to 0 at its foot, so the last section must
    // bring it below 0.1.
    EXPECT_FLOAT_EQ(panel.scrollRect->verticalNormalizedPosition(), 1.0f);
    rig.Press(*panel.buttons.back());
    EXPECT_LT(panel.scrollRect->verticalNormalizedPosition(), 0.1f) << "the last section is at the page's foot";
    rig.Press(*screen.otherButtons[0]);
    rig.Settle();
    EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.manuals3d[1])) << "on to the co-op manual";
    // Two steps back are needed, one out of the co-op manual and one out of this screen. The
    // `GoForward` after them is then a new showing, which must not keep the scroll position left
    // by the last button.
    rig.Root().GoBackward();
    rig.Settle();
    rig.Root().GoBackward();
    rig.Settle();
    rig.Root().GoForward(screen);
    rig.Settle();
    EXPECT_FLOAT_EQ(panel.scrollRect->verticalNormalizedPosition(), 1.0f) << "back at the top";
}

TEST(ManualScreens, ThePhoneManualStepsThroughItsSlidesWithinTheEnds)
{
    MenusRig rig;
    MenuManual& manual = *rig.screens.manual;
    rig.Root().GoForward(manual);
    rig.Settle();
    const int count = static_cast<int>(manual.slides.size());
    ASSERT_GE(count, 4);
    struct Case {
        eng::Handle<eng::Button> MenuManual::*button;
        int presses, expected;
    };
    // The cases run on one screen without a reset, so each starts where the one before ended.
    // Previous at slide 0 stays at 0, two presses of next reach 2, and `count` more would pass the
    // end but stop at `count - 1`: with 4 slides, 2 + 4 presses end at 3.
    for (const Case& c : { Case { &MenuManual::previousButton, 1, 0 }, Case { &MenuManual::nextButton, 2, 2 },
             Case { &MenuManual::nextButton, count, count - 1 } }) {
        for (int i = 0; i < c.presses; ++i)
            rig.Press(*(manual.*c.button));
        EXPECT_EQ(manual.current, c.expected);
        // Exactly one slide may be active, so the slide that was left has to be switched off as
        // well.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(manual.slides[static_cast<size_t>(i)]->GetEntity().ActiveSelf(), i == c.expected);
    }
}

class TipBoxTest : public ::testing::Test {
protected:
    std::string Shown() const { return rig.screens.arcade->tipBox->text->Text(); }

    MenusRig rig;
};

TEST_F(TipBoxTest, TipsGoRoundBothEndsAndOnlyAChangeIsSaved)
{
    TipBox& box = *rig.screens.arcade->tipBox;
    struct Case {
        int32_t stored;
        void (TipBox::*step)();
        int32_t expected;
    };
    // The index runs from 0 to 21 and wraps both ways: previous from 0 gives 21, next from 21
    // gives 0. `RefreshUi` only shows the stored tip and leaves the index at 4.
    for (const Case& c : { Case { 0, &TipBox::GoPrevious, 21 }, Case { 21, &TipBox::GoNext, 0 },
             Case { 4, &TipBox::GoNext, 5 }, Case { 4, &TipBox::RefreshUi, 4 } }) {
        App::sharedSettings().tipIndex = c.stored;
        (box.*c.step)();
        EXPECT_EQ(App::sharedSettings().tipIndex, c.expected);
        // The player sees the index plus one, so stored index 21 reads "Tip #22".
        EXPECT_EQ(Shown(),
            "<b>Tip #" + std::to_string(c.expected + 1) + ":</b> " + TipBox::Tips()[static_cast<size_t>(c.expected)]);
    }
}

TEST_F(TipBoxTest, EachForwardVisitToTheInsurgentsChoiceShowsTheNextTip)
{
    App::sharedSettings().tipIndex = 3;
    // The tip moves on before it is shown: from stored index 3 the first visit stores 4 and reads
    // "Tip #5", the second stores 5 and reads "Tip #6".
    for (int32_t visit = 1; visit <= 2; ++visit) {
        rig.Root().GoForward(*rig.screens.arcade);
        rig.Settle();
        EXPECT_EQ(App::sharedSettings().tipIndex, 3 + visit);
        // `rfind` with position 0 can match only at the start, so this tests the prefix and leaves
        // the tip's own text open.
        EXPECT_EQ(Shown().rfind("<b>Tip #" + std::to_string(4 + visit) + ":</b>", 0), 0u) << Shown();
        rig.Root().GoBackward();
        rig.Settle();
    }
    EXPECT_EQ(App::sharedSettings().tipIndex, 5) << "going back to it does not move the tip";
}

} // namespace
} // namespace korvun::game::test
