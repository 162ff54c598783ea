/*
 * Drives the tutorial's text bubbles through the packaged prefab on a bare canvas. SetUp builds
 * the canvas, enables the tutorial and runs one frame; a test then hands a description to GetPopup
 * and, where it needs to, takes the bubble through Show, clicks and the fade-out. GetPopup only
 * prepares a bubble: its alpha stays zero and no pause is taken until Show has been called and the
 * fade-in has ended. Time moves only when the harness is stepped.
 */
#include "game/view/TutorialPopup.h"
#include "game/view/Tutorial.h"

#include "game/view/Cloak.h"
#include "game/world/GlobalState.h"
#include "tests/game/world/ScopedGameState.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The tutorial's layout on its own, switched on, on a 540 x 960 screen.
class TutorialPopupTest : public testing::Test {
protected:
    // Members are built in declaration order, so game_data comes after state and harness and is in
    // place before SetUp loads the prefab.
    TutorialPopupTest()
        : game_data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
    }
    void SetUp() override
    {
        // Set before the canvas exists; the edge test works out its offsets from the same 540 and
        // 960.
        harness.GetBackend().GetRender().SetScreenSize(540, 960);
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        tutorial = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/Tutorial"), &canvas.GetEntity().GetTransform())
                       .Get<Tutorial>();
        ASSERT_NE(tutorial, nullptr);
        tutorial->Enable(Tutorial::Mode::Civilian);
        harness.Step(1);
        button = &eng::CreateEntity("Button", &canvas.GetEntity().GetTransform());
        button->Add<eng::UiRect>();
        button->Add<eng::Image>();
        button->Add<eng::Button>();
        // Has a UiRect but no Button, so a bubble pointing at it can be told from one pointing at
        // a control.
        plain = &eng::CreateEntity("Panel", &canvas.GetEntity().GetTransform());
        plain->Add<eng::UiRect>();
    }
    /// Whether the bubble came from the template with the OK button.
    static bool HasOk(const TutorialPopup& bubble)
    {
        // Either template is expected to hold one button of its own, so the OK button shows up as
        // a second one.
        return bubble.GetEntity().GetAllInChildren<eng::Button>(true).size() > 1;
    }
    // Forty frames outlast a fade in either direction; the tests also call this to wait for a
    // bubble to go.
    void FadeIn() { harness.Step(40); }

    // Declared first and so destroyed last, after the harness.
    ScopedGameState state;
    eng::test::Harness harness;
    test_support::ScopedPackagedData game_data;
    Tutorial* tutorial = nullptr;
    eng::Entity* button = nullptr;
    eng::Entity* plain = nullptr;
};

TEST_F(TutorialPopupTest, TheTemplateWithoutAnOkButtonServesBubblesThatWaitOrPointAtAControl)
{
    using Popup = Tutorial::IPopup;
    struct Case {
        const char* name;
        Popup description;
        bool ok;
    };
    // The arguments are positional. The sixth is autopause, the seventh makes the bubble ignore
    // clicks, the eleventh forces the OK button even on a control, and the fourteenth hides it.
    const std::vector<Case> cases {
        { "plain text", Popup("Hello"), true },
        { "ignoring clicks", Popup("Hello", nullptr, nullptr, false, false, true, true), false },
        { "hiding the OK button",
            Popup(
                "Hello", nullptr, nullptr, false, false, true, false, 0.5f, 0.5f, true, false, {}, std::nullopt, true),
            false },
        { "on a button", Popup("Hello", button), false },
        { "on a button, forced", Popup("Hello", button, nullptr, false, false, true, false, 0.5f, 0.5f, true, true),
            true },
        { "on a panel", Popup("Hello", plain), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPopup* bubble = tutorial->GetPopup(c.description);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(HasOk(*bubble), c.ok);
        EXPECT_TRUE(bubble->GetEntity().ActiveSelf());
        EXPECT_EQ(bubble->Alpha(), 0.0f) << "hidden until the step shows it";
        // Puts the bubble away before the next description is asked for, so that active bubbles do
        // not pile up.
        bubble->GetEntity().SetActive(false);
    }
}

TEST_F(TutorialPopupTest, PagesTurnOnClicksAndTheLastFadesTheBubbleOutWhichGivesItsPauseBackOnce)
{
    TutorialPopup* one = tutorial->GetPopup(Tutorial::IPopup("Only page"));
    TutorialPopup* pages = tutorial->GetPopup(Tutorial::IPopup(std::vector<std::string> { "Only page" }));
    EXPECT_EQ(one->text, pages->text) << "one text and a one-page array give the same bubble";
    pages->GetEntity().SetActive(false);

    TutorialPopup* bubble = tutorial->GetPopup(Tutorial::IPopup(std::vector<std::string> { "First", "Second" }));
    int hidden = 0;
    bubble->OnPopupHide.Add([&hidden] { ++hidden; });
    // Taken as a baseline, so the checks below measure only what this bubble adds and gives back.
    const int32_t menus = GlobalState::IsMenuShown().Count();
    bubble->OnClick();
    EXPECT_EQ(bubble->CurrentPage(), "First") << "a click while it fades in is ignored";
    bubble->Show();
    EXPECT_TRUE(tutorial->cloak.Get()->IsShown());
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), menus) << "no pause before the fade-in ends";
    FadeIn();
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), menus + 1);
    bubble->OnClick();
    EXPECT_EQ(bubble->CurrentPage(), "Second");
    // The second page is the last, so this click starts the fade-out instead of turning a page.
    bubble->OnClick();
    bubble->AdvancePopup(); // a repeated advance only fades out again
    FadeIn();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), menus) << "released once";
    one->GetEntity().SetActive(false);
}

TEST_F(TutorialPopupTest, ABubblePlacedNearAnEdgeStaysWhollyOnTheScreen)
{
    TutorialPopup* bubble = tutorial->GetPopup(Tutorial::IPopup("Corruption"));
    ASSERT_NE(bubble, nullptr);
    eng::UiRect* panel = bubble->rect.Get();
    const eng::Vector2 own = panel->Size();
    ASSERT_GT(own.x, 540.0f * 0.4f) << "a panel wide enough to leave the screen at 0.7";
    struct Case {
        float x, y;
        eng::Vector2 expected;
    };
    // Offsets are measured from the screen's centre, so a panel stays inside while its offset is
    // at most half of the space left over. Position 0.55, 0.6 gives 0.05 * 540 = 27 and 0.1 * 960
    // = 96, used as they are; 0.0, 1.0 would give -270 and 480 and is held at -right and top.
    const float right = (540.0f - own.x) / 2.0f, top = (960.0f - own.y) / 2.0f;
    for (const Case& c : { Case { 0.5f, 0.5f, { 0, 0 } }, Case { 0.55f, 0.6f, { 27, 96 } },
             Case { 0.7f, 0.5f, { right, 0 } }, Case { 0.0f, 1.0f, { -right, top } } }) {
        bubble->Position(c.x, c.y);
        EXPECT_NEAR(panel->AnchoredPosition().x, c.expected.x, 0.01f) << c.x << ", " << c.y;
        EXPECT_NEAR(panel->AnchoredPosition().y, c.expected.y, 0.01f) << c.x << ", " << c.y;
    }
}

TEST_F(TutorialPopupTest, ABubbleWithoutAutopauseNeverTouchesThePause)
{
    // The sixth argument, false here, turns autopause off.
    TutorialPopup* bubble = tutorial->GetPopup(Tutorial::IPopup("Watch", nullptr, nullptr, false, false, false));
    const int32_t menus = GlobalState::IsMenuShown().Count();
    bubble->Show();
    FadeIn();
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), menus);
    bubble->OnClick();
    FadeIn();
    // Checked again after the fade-out, because a release without a matching hold would take the
    // count below the baseline.
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), menus);
}

} // namespace
} // namespace korvun::game::test
