/*
 * Tests popups made from templates. A builder queues requests for titles, pictures, buttons and
 * grid cells; each Show copies the template, places it under the scene's root canvas and applies
 * the queue to the copy. Buttons and cells are in turn copies of hidden originals inside the
 * popup. Pressing a button runs its action and closes the popup, which is gone after the next
 * frame. The last tests cover smaller helpers on their own: a scope guard, a text field that loses
 * focus and a spinning wheel.
 */
#include "foundation/view/LabelIconButton.h"
#include "foundation/view/PopupBuilder.h"
#include "foundation/view/TemplateParts.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::GridPopup;
using com::korvunworks::foundation::GridPopupBuilder;
using com::korvunworks::foundation::GridPopupCell;
using com::korvunworks::foundation::LabelIconButton;
using com::korvunworks::foundation::Popup;
using com::korvunworks::foundation::PopupBuilder;

constexpr const char* kGeneric = "PC/popups/GenericPopup";

/// The game's generic popup template over a tagged master canvas.
class PopupTest : public testing::Test {
protected:
    PopupTest()
    {
        canvas = &eng::CreateEntity("Canvas");
        canvas->Add<eng::Canvas>();
        // The search for a popup's root goes by this tag first, so it must be set before a test
        // shows anything.
        canvas->tag = "master canvas";
    }

    /// The names of a popup's parts shown, in template order.
    static std::vector<std::string> Shown(const Popup& popup)
    {
        std::vector<std::string> shown;
        auto add = [&](const eng::Entity* part, const char* name) {
            if (part && part->ActiveSelf()) shown.emplace_back(name);
        };
        add(popup.title.Get() ? &popup.title.Get()->GetEntity() : nullptr, "title");
        add(popup.description.Get() ? &popup.description.Get()->GetEntity() : nullptr, "description");
        add(popup.image.Get() ? &popup.image.Get()->GetEntity() : nullptr, "image");
        add(popup.closeButton.Get() ? &popup.closeButton.Get()->GetEntity() : nullptr, "close");
        add(popup.spinningWheelContainer.Get(), "spinner");
        // A popup should keep its original buttons hidden and show only copies. An original that
        // is still active adds a "template" entry here, which makes a comparison with an expected
        // list fail. The outer loop fixes the order of these entries, whichever handle leads to
        // the button.
        for (const char* kind : { "Negative", "Neutral", "Positive" })
            for (const LabelIconButton* original :
                { popup.buttonNegative.Get(), popup.buttonNeutral.Get(), popup.buttonPositive.Get() })
                if (original && original->GetEntity().name == std::string("Button") + kind
                    && original->GetEntity().ActiveSelf())
                    shown.push_back(std::string("template ") + kind);
        return shown;
    }

    /// The names and labels of the buttons row's shown children, in sibling order.
    static std::vector<std::string> Row(const Popup& popup)
    {
        // Finds the row through the positive original, so that handle must be set. Hidden
        // originals are skipped, and each shown child must carry a LabelIconButton with a label.
        std::vector<std::string> row;
        const eng::Transform* parent = popup.buttonPositive.Get()->GetTransform().Parent();
        for (size_t i = 0; i < parent->ChildCount(); ++i) {
            const eng::Entity& child = parent->GetChild(i).GetEntity();
            if (!child.ActiveSelf()) continue;
            const LabelIconButton* button = child.Get<LabelIconButton>();
            row.push_back(child.name + ":" + button->label.Get()->Text());
        }
        return row;
    }

    // Invokes the click event directly instead of sending pointer input, so the action runs before
    // this returns and an exception from it reaches the caller.
    static void Press(const LabelIconButton& button) { button.button.Get()->onClick.Invoke(); }

    // Members are initialised before the constructor's body runs, so the harness exists when the
    // body creates the canvas.
    eng::test::Harness harness;
    eng::Entity* canvas = nullptr;
};

TEST_F(PopupTest, ACopyShowsExactlyThePartsItWasGiven)
{
    PopupBuilder<Popup> builder(kGeneric);
    builder.AddTitle("Airlift");
    builder.AddDescription("Supplies are on their way.");
    builder.AddImage(std::string("sprites/ui/Chip"));
    builder.AddPositiveButton("OK", nullptr);
    builder.AddCloseButton(nullptr);
    Popup* popup = builder.Show();
    // ASSERT ends the test here on failure, because the lines below use the pointer.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(&popup->GetTransform().Parent()->GetEntity(), canvas) << "placed under the master canvas";
    // The spinner was not asked for, so it must be missing from the list, and so must the original
    // buttons.
    EXPECT_EQ(Shown(*popup), (std::vector<std::string> { "title", "description", "image", "close" }));
    EXPECT_EQ(popup->title.Get()->Text(), "Airlift");
    EXPECT_EQ(popup->description.Get()->Text(), "Supplies are on their way.");
    EXPECT_NE(popup->image.Get()->sprite, nullptr);
    // A copied button keeps its original's entity name, which is how the tests tell what it was
    // copied from.
    EXPECT_EQ(Row(*popup), (std::vector<std::string> { "ButtonPositive:OK" }));
}

TEST_F(PopupTest, ButtonKindsFallBackToTheFirstPresentTemplate)
{
    struct Case {
        const char* name;
        bool positive, neutral, negative; ///< Which templates the popup has.
        // A pointer to one of the Add methods, which share a signature, so one table can cover the
        // three kinds.
        LabelIconButton* (Popup::*add)(const std::string&, std::shared_ptr<eng::Sprite>, Popup::Action);
        std::string made; ///< The template the button is a copy of, or "" for none.
    };
    // Together the cases pin down the search order. Positive tries positive, neutral, negative;
    // neutral tries its own, then negative, then positive; negative tries its own, then neutral,
    // then positive. Cases with two candidates left show which of them comes first.
    const std::vector<Case> cases {
        { "positive from positive", true, true, true, &Popup::AddPositiveButton, "ButtonPositive" },
        { "positive from neutral", false, true, true, &Popup::AddPositiveButton, "ButtonNeutral" },
        { "positive from negative alone", false, false, true, &Popup::AddPositiveButton, "ButtonNegative" },
        { "neutral from negative", true, false, true, &Popup::AddNeutralButton, "ButtonNegative" },
        { "neutral from positive alone", true, false, false, &Popup::AddNeutralButton, "ButtonPositive" },
        { "negative from neutral", true, true, false, &Popup::AddNegativeButton, "ButtonNeutral" },
        { "negative from positive alone", true, false, false, &Popup::AddNegativeButton, "ButtonPositive" },
        { "no template at all", false, false, false, &Popup::AddPositiveButton, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::LogCapture log;
        // The handles are emptied on a copy in the scene, so the loaded template stays whole for
        // the other cases.
        eng::Entity& original = eng::Copy(*eng::Resources::LoadTemplate(kGeneric), &canvas->GetTransform());
        original.SetActive(false);
        Popup& templatePopup = *original.Get<Popup>();
        // Only the handle is cleared. The button's entity stays in the copy, so the popup has to
        // go by its handles and not by what it finds among its children.
        if (!c.positive) templatePopup.buttonPositive = {};
        if (!c.neutral) templatePopup.buttonNeutral = {};
        if (!c.negative) templatePopup.buttonNegative = {};
        PopupBuilder<Popup> builder(templatePopup);
        Popup* popup = builder.Show();
        ASSERT_NE(popup, nullptr);
        // Here the button is added to a popup already shown, not queued in the builder, so the
        // result can be examined directly.
        LabelIconButton* made = (popup->*c.add)("Go", nullptr, nullptr);
        if (c.made.empty()) {
            EXPECT_EQ(made, nullptr);
            EXPECT_TRUE(popup->buttons.empty());
            // Comparing the whole list also shows that the error is logged once and no other error
            // comes with it.
            EXPECT_EQ(log.At("Error"), (std::vector<std::string> { "Popup has no buttons." }));
        } else {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->GetEntity().name, c.made);
            EXPECT_TRUE(made->GetEntity().ActiveSelf());
        }
        eng::Destroy(original);
        harness.Step(1);
    }
}

TEST_F(PopupTest, PressingAButtonRunsItsActionOnceAndClosesThePopup)
{
    struct Case {
        const char* name;
        bool withAction;
        bool fails;
    };
    const std::vector<Case> cases {
        { "with an action", true, false },
        { "without one: it only closes", false, false },
        { "a failing action still closes, and its failure is passed on", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        PopupBuilder<Popup> builder(kGeneric);
        // Without an action this stays empty, and pressing the button must cope with that.
        Popup::Action action;
        if (c.withAction)
            action = [&runs, fails = c.fails] {
                // Counted before the throw, so a failing run still counts as one.
                ++runs;
                if (fails) throw std::runtime_error("refused");
            };
        builder.AddNegativeButton("No", action);
        Popup* popup = builder.Show();
        ASSERT_NE(popup, nullptr);
        // A raw pointer would dangle once the popup is destroyed. The handle reads as null then,
        // which is what the last check needs.
        const eng::Handle<Popup> shown(*popup);
        if (c.fails)
            EXPECT_THROW(Press(*popup->buttons.front().Get()), std::runtime_error);
        else
            Press(*popup->buttons.front().Get());
        EXPECT_EQ(runs, c.withAction ? 1 : 0);
        harness.Step(1);
        EXPECT_EQ(shown.Get(), nullptr) << "the popup is gone";
    }
}

TEST_F(PopupTest, EachShowMakesAnotherPopupUntilTheQueueIsReset)
{
    PopupBuilder<Popup> builder(kGeneric);
    builder.AddTitle("Twice");
    builder.AddSpinningWheel();
    Popup* first = builder.Show();
    // Show leaves the queue as it is, so the second popup gets the same title and spinner as the
    // first.
    Popup* second = builder.Show();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Shown(*second), (std::vector<std::string> { "title", "spinner" }));
    // Reset drops the queued requests but not the template, so the builder can still show a popup,
    // with no parts visible in it.
    builder.Reset();
    Popup* third = builder.Show();
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(Shown(*third).empty()) << "a reset builder shows an empty frame";
    // One child for each call to Show; the first popup is closed only after this.
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 3u);
    first->CloseAndDestroy();
    harness.Step(1);
    EXPECT_EQ(Shown(*second), (std::vector<std::string> { "title", "spinner" })) << "popups are independent";
}

TEST_F(PopupTest, NegativeButtonsGoFirstAndPositiveOnesLast)
{
    PopupBuilder<Popup> builder(kGeneric);
    builder.AddPositiveButton("P1", nullptr);
    builder.AddNegativeButton("N1", nullptr);
    builder.AddNeutralButton("M", nullptr);
    builder.AddPositiveButton("P2", nullptr);
    builder.AddNegativeButton("N2", nullptr);
    Popup* popup = builder.Show();
    ASSERT_NE(popup, nullptr);
    // Negative buttons go to the front as they are added, so the later N2 stands before N1.
    // Positive ones go to the end, so P1 stays before P2. M lands between the two kinds, although
    // it was added after one of each.
    EXPECT_EQ(Row(*popup),
        (std::vector<std::string> {
            "ButtonNegative:N2", "ButtonNegative:N1", "ButtonNeutral:M", "ButtonPositive:P1", "ButtonPositive:P2" }));
}

TEST_F(PopupTest, ASecondCloseButtonActionReplacesTheFirst)
{
    std::string heard;
    PopupBuilder<Popup> builder(kGeneric);
    builder.AddCloseButton([&] { heard += "first"; });
    builder.AddCloseButton([&] { heard += "second"; });
    Popup* popup = builder.Show();
    ASSERT_NE(popup, nullptr);
    // The close button keeps a single action, not a growing list of listeners, so one click adds
    // "second" alone.
    popup->closeButton.Get()->onClick.Invoke();
    EXPECT_EQ(heard, "second");
}

TEST_F(PopupTest, PicturesThatDoNotLoadAreReportedAndLeaveTheImageHidden)
{
    test_support::LogCapture log;
    PopupBuilder<Popup> builder(kGeneric);
    builder.AddImage(std::string("sprites/ui/NoSuchPicture"));
    builder.AddPositiveButton("OK", std::string("sprites/ui/NoSuchIcon"), nullptr);
    Popup* popup = builder.Show();
    ASSERT_NE(popup, nullptr);
    // A picture that cannot be loaded does not stop Show. The popup appears, and only the part
    // that lacks its picture stays hidden.
    EXPECT_TRUE(log.Contains("Warning", "Failed to load SetImage for resource 'sprites/ui/NoSuchPicture'"));
    EXPECT_FALSE(popup->image.Get()->GetEntity().ActiveSelf());
    EXPECT_FALSE(popup->buttons.front().Get()->icon.Get()->GetEntity().ActiveSelf())
        << "a button without an icon shows none";
}

TEST_F(PopupTest, TheRootIsTheMasterCanvasElseTheFirstCanvas)
{
    test_support::LogCapture log;
    EXPECT_EQ(com::korvunworks::foundation::popups::FindSceneRoot(), &canvas->GetTransform());
    canvas->tag = "Untagged";
    // The holder has no canvas of its own, so the search must look below the top level to find the
    // inner one.
    eng::Entity& holder = eng::CreateEntity("Holder");
    eng::Entity& inner = eng::CreateEntity("Inner");
    inner.GetTransform().SetParent(&holder.GetTransform(), false);
    inner.Add<eng::Canvas>();
    // The first canvas has now lost its tag and is inactive. Inactive canvases do not count, which
    // leaves "Inner" as the fallback.
    canvas->SetActive(false);
    EXPECT_EQ(com::korvunworks::foundation::popups::FindSceneRoot(), &inner.GetTransform());
    EXPECT_EQ(log.CountContaining("Warning", "popups go under the scene's first canvas 'Inner'"), 1);
    inner.SetActive(false);
    EXPECT_EQ(com::korvunworks::foundation::popups::FindSceneRoot(), nullptr);
    EXPECT_EQ(log.CountContaining("Error", "no canvas in the scene"), 1);
    // Having no root is no reason to fail: the popup is still made, just without a parent.
    EXPECT_EQ(PopupBuilder<Popup>(kGeneric).Show()->GetTransform().Parent(), nullptr) << "then it stands at the top";
}

TEST_F(PopupTest, ATemplateWithoutThePopupKindGivesNone)
{
    test_support::LogCapture log;
    EXPECT_EQ(GridPopupBuilder(kGeneric).Show(), nullptr) << "the generic popup is no grid popup";
    EXPECT_EQ(PopupBuilder<Popup>("PC/popups/NoSuchPopup").Show(), nullptr);
    // A template of another kind and a path that leads to no template end in the same message,
    // hence two matches.
    EXPECT_EQ(log.CountContaining("Error", "holds no popup of the kind asked for"), 2);
    // Gives anything that was copied before the failure a frame to be destroyed, after which the
    // canvas must have no children.
    harness.Step(1);
    EXPECT_EQ(canvas->GetTransform().ChildCount(), 0u) << "nothing is left behind";
}

/// A grid popup built in the scene: a frame with its cell template under a grid parent.
TEST_F(PopupTest, GridCellsHaveTheirOwnActionsAndBadIndexesChangeNothing)
{
    eng::Entity& frame = eng::CreateEntity("Grid");
    // The frame stays inactive because it serves as the template; the popup to test is the copy
    // made by Show.
    frame.SetActive(false);
    eng::Entity& grid = eng::CreateEntity("Cells");
    grid.GetTransform().SetParent(&frame.GetTransform(), false);
    eng::Entity& cellObject = eng::CreateEntity("Cell");
    cellObject.GetTransform().SetParent(&grid.GetTransform(), false);
    auto& cell = cellObject.Add<GridPopupCell>();
    cell.button = &cellObject.Add<eng::Button>();
    eng::Entity& preview = eng::CreateEntity("Preview");
    preview.GetTransform().SetParent(&cellObject.GetTransform(), false);
    cell.preview = &preview.Add<eng::Image>();
    auto& popupTemplate = frame.Add<GridPopup>();
    popupTemplate.cell = cell;

    std::string heard;
    GridPopupBuilder builder(popupTemplate);
    builder.AddGridCell(std::string("sprites/ui/Chip"), [&] { heard += 'a'; });
    // The null is typed as a sprite, because a bare nullptr would not tell this overload from the
    // one that takes a path.
    builder.AddGridCell(std::shared_ptr<eng::Sprite>(), [&] { heard += 'b'; });
    GridPopup* popup = builder.Show();
    ASSERT_NE(popup, nullptr);
    const eng::Transform& cells = *popup->cell.Get()->GetTransform().Parent();
    ASSERT_EQ(cells.ChildCount(), 3u) << "the hidden template and two cells";
    EXPECT_FALSE(cells.GetChild(0).GetEntity().ActiveSelf());
    // Child 0 is the hidden original, so the added cells are children 1 and 2.
    const GridPopupCell& first = *cells.GetChild(1).GetEntity().Get<GridPopupCell>();
    const GridPopupCell& second = *cells.GetChild(2).GetEntity().Get<GridPopupCell>();
    EXPECT_NE(first.preview.Get()->sprite, nullptr);
    first.button.Get()->onClick.Invoke();
    second.button.Get()->onClick.Invoke();
    EXPECT_EQ(heard, "ab");
    harness.Step(1);
    EXPECT_TRUE(popup->GetEntity().ActiveSelf()) << "grid cells do not close the popup";

    // Capturing starts only now, so the list below holds nothing but the errors of the four calls
    // that follow.
    test_support::LogCapture log;
    const std::shared_ptr<eng::Sprite> picture = first.preview.Get()->sprite;
    // A negative index and a null sprite fail the same check and share one message. Index 7 passes
    // that check but finds no cell, so it gets a message of its own. The 'x' must never be heard.
    popup->SetGridImage(-1, picture);
    popup->SetGridImage(2, nullptr);
    popup->SetGridImage(7, picture);
    popup->SetGridOnClick(-1, [&] { heard += 'x'; });
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> { "Cannot set a grid image with a negative index or null sprite!",
            "Cannot set a grid image with a negative index or null sprite!", "Grid popup 'Grid' has no cell at 7.",
            "Cannot set a grid onClick with a negative index" }));
    EXPECT_EQ(second.preview.Get()->sprite, nullptr);
    // Index 2 changes the second cell: the numbering counts the hidden original as 0, so the first
    // added cell is 1.
    popup->SetGridImage(2, picture);
    EXPECT_EQ(second.preview.Get()->sprite, picture);
    popup->SetGridOnClick(2, [&] { heard += 'c'; });
    second.button.Get()->onClick.Invoke();
    // One click adds only 'c' to "ab". Had the old action been kept beside the new one, this would
    // read "abbc".
    EXPECT_EQ(heard, "abc") << "the cell's action was replaced";
}

TEST(TemplatePartsTest, AScopeGuardRunsItsConstructorOnceAndItsDestructorOnEachDispose)
{
    std::string heard;
    // The first action runs during construction, before any Dispose. The text is declared ahead of
    // the guard because both actions write to it by reference, so it must outlive the guard.
    const com::korvunworks::foundation::RAAI guard([&] { heard += 'c'; }, [&] { heard += 'd'; });
    EXPECT_EQ(heard, "c");
    guard.Dispose();
    guard.Dispose();
    // Dispose keeps no record of having run: two calls run the second action twice.
    EXPECT_EQ(heard, "cdd");
}

TEST(TemplatePartsTest, LosingFocusMidCompositionKeepsTheComposedText)
{
    struct Case {
        const char* name;
        std::string composing;
        std::string kept;
    };
    // Caret position 2 in "abc" lies between b and c, so the composed text goes in there. The
    // expected literal is split before "c" because c is also a hex digit, and the last escape
    // would otherwise take it in.
    const std::vector<Case> cases {
        { "nothing composed: the text stays", "", "abc" },
        { "composed characters go in at the caret", "\xe4\xbd\xa0",
            "ab\xe4\xbd\xa0"
            "c" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::test::Harness harness;
        eng::Entity& object = eng::CreateEntity("Field");
        auto& field = object.Add<eng::TextField>();
        field.contentType = eng::ContentType::Password; // a hidden field shows asterisks, never kept as its text
        field.SetText("abc");
        field.SetCaretPosition(2);
        auto& focus = object.Add<com::korvunworks::foundation::KorvunInputField>();
        focus.field = field;
        // The composition and the loss of focus are both queued before a single step, so the field
        // loses focus while the text is still being composed.
        harness.GetBackend().QueueInput([&](eng::Input& input) { input.SetComposition({ c.composing, 0, 0 }); });
        eng::AppEvents lost;
        lost.focus = false;
        harness.GetBackend().QueueAppEvents(lost);
        harness.Step(1);
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST(TemplatePartsTest, TheSpinnerTurnsClockwiseWhileShown)
{
    eng::test::Harness harness;
    eng::FrameSettings settings;
    // At ten frames a second each step lasts a tenth of a second, so the two measured steps make
    // 0.2 seconds.
    settings.target_frame_rate = 10;
    harness.GetEngine().ApplyFrameSettings(settings);
    auto& wheel = eng::CreateEntity("Wheel").Add<com::korvunworks::foundation::SpinningWheel>();
    harness.Step(1);
    const float before = wheel.GetTransform().LocalEulerAngles().z;
    harness.Step(2);
    const float turned = wheel.GetTransform().LocalEulerAngles().z - before;
    // Adding 720 makes the difference positive before fmod: -40 + 720 = 680, which leaves 320. An
    // angle reported as 320 instead of -40 gives the same result.
    EXPECT_NEAR(std::fmod(turned + 720.0f, 360.0f), 320.0f, 0.5f) << "-40 degrees over two tenths of a second";
    wheel.Hide();
    const float hidden = wheel.GetTransform().LocalEulerAngles().z;
    harness.Step(3);
    // Compared exactly, because a hidden wheel must not turn at all, not even slightly, over three
    // frames.
    EXPECT_EQ(wheel.GetTransform().LocalEulerAngles().z, hidden);
}

} // namespace
