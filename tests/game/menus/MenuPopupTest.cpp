/*
 * Drives popups, timeline play markers and the exit records through real menus built by a
 * `MenusRig`, and compares what was called, in which order. Popup actions append a word to a `ran`
 * vector, and the recording roots write down each record they are handed, so one comparison covers
 * both order and count. A closed popup goes away in a later frame, so the tests step the harness
 * between cases and hold a handle where they look at a popup after frames have run. The exit queue
 * and the play event are shared by the whole process, so the tests have to leave both empty.
 */
#include "game/windows/MenuPopup.h"

#include "tests/game/menus/MenusRig.h"

#include "tests/game/app/shell/PopupReading.h"

#include "game/app/shell/ExitData.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/TimelineEventPlay.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// Menu roots that write down each exit record they are handed: "won silent", "lost popups"; a record named in
/// `stopAt` answers false.
class ExitRecordingRoot : public DoRUV2d {
    ENG_SCRIPT(ExitRecordingRoot, -10)

public:
    std::vector<std::string> handled;
    std::string stopAt;
    // Keyed by the card's address, so the cards have to stay alive, and be the very ones queued,
    // for a record to get its name.
    std::map<const ScoreCard*, std::string> names;
    bool queueWhileHandling = false; ///< Each record handled queues a new one, as a screen it opens may.
    bool HandleExitData(const ExitData& record, bool showPopups) override
    {
        // Queued before the record is written down and in both passes, so every call adds exactly
        // one new record.
        if (queueWhileHandling) App::EnqueueExitData(ExitData(ExitData::Command::ShowMapSelectScreen, false));
        // A record whose card is not in `names`, or that has no card, is written down as "other".
        const std::string name = names.count(record.scoreCard.get()) ? names[record.scoreCard.get()] : "other";
        handled.push_back(name + (record.fromCampaign ? " campaign" : "") + (showPopups ? " popups" : " silent"));
        return name != stopAt;
    }
};

// The desktop counterpart: it never stops the handling and writes down only whether a record
// counts as a campaign's and whether popups are allowed, which is all the desktop test compares.
class ExitRecordingRoot3d : public DoRUV3d {
    ENG_SCRIPT(ExitRecordingRoot3d, -10)

public:
    std::vector<std::string> handled;
    bool HandleExitData(const ExitData& record, bool showPopups) override
    {
        handled.push_back(std::string(record.fromCampaign ? "campaign" : "single") + (showPopups ? " popups" : ""));
        return true;
    }
};

namespace {

using Action = MenuPopup::Action;

class MenuPopupTest : public ::testing::Test {
protected:
    // The actions hold `ran` by reference, so the caller's vector has to live for as long as the
    // popup can still be pressed or closed. The last argument is the close action, which runs
    // after whichever button was pressed.
    MenuPopup* ThreeButtons(std::vector<std::string>& ran)
    {
        return MenuPopup::Show(
            &rig.Root().GetTransform(), "Save?", "Unsaved changes", "Save", "Discard", "Cancel",
            [&ran](MenuPopup&) { ran.emplace_back("save"); }, [&ran](MenuPopup&) { ran.emplace_back("discard"); },
            [&ran](MenuPopup&) { ran.emplace_back("cancel"); }, [&ran] { ran.emplace_back("closed"); });
    }

    MenusRig rig { true };
};

TEST_F(MenuPopupTest, EachGoButtonRunsItsSlotsActionThenTheCloseActionAndCloses)
{
    struct Case {
        const char* name;
        void (MenuPopup::*press)();
        std::vector<std::string> expected;
    };
    // The row's slots hold the caller's buttons in reverse: the first slot the last one.
    const std::vector<Case> cases {
        { "GoButton0 shares the first slot's action", &MenuPopup::GoButton0, { "cancel", "closed" } },
        { "GoButton1", &MenuPopup::GoButton1, { "cancel", "closed" } },
        { "GoButton2", &MenuPopup::GoButton2, { "discard", "closed" } },
        { "GoButton3", &MenuPopup::GoButton3, { "save", "closed" } },
        { "CloseWithSound runs no button's action", &MenuPopup::CloseWithSound, { "closed" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        MenuPopup* popup = ThreeButtons(ran);
        ASSERT_NE(popup, nullptr);
        (popup->*c.press)();
        EXPECT_EQ(ran, c.expected);
        // The plain pointer may be used again only because no frame has run since the popup
        // closed; the second press must find it closed and add nothing.
        EXPECT_TRUE(popup->IsClosed());
        (popup->*c.press)();
        EXPECT_EQ(ran, c.expected) << "a popup closes once";
        rig.harness.Step();
        EXPECT_TRUE(rig.Popups().empty());
    }
}

TEST_F(MenuPopupTest, APopupWithOneButtonShowsItInTheMiddleOfItsBox)
{
    MenuPopup* popup
        = MenuPopup::Show(&rig.Root().GetTransform(), "Map Locked", "Win first", "OK", "", nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    // The row gets a frame to be laid out before its corners are read.
    rig.harness.Step();
    ASSERT_NE(popup->button1.Get(), nullptr);
    ASSERT_TRUE(popup->button1->GetEntity().ActiveSelf());
    EXPECT_FALSE(popup->button2->GetEntity().ActiveSelf());
    // The mean x of corners 0 and 2 is the middle of each rectangle. Comparing it with the
    // parent's middle shows that the hidden second button no longer takes up room in the row.
    const auto button = popup->button1->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    const auto box = popup->button1->GetEntity().ParentEntity()->Get<eng::UiRect>()->GetWorldCorners();
    EXPECT_NEAR((button[0].x + button[2].x) / 2, (box[0].x + box[2].x) / 2, 0.5f);
}

TEST(MenuPopupReadingTest, TheCallersButtonsReadFromTheLeftInTheirOrderAndEachRunsItsOwnAction)
{
    using Labels = std::vector<std::string>;
    struct Case {
        const char* name;
        bool desktop;
        /// Opens the popup under the root with the caller's labels; each action records its label.
        MenuPopup* (*show)(eng::Transform& root, std::vector<std::string>& ran);
        Labels fromTheLeft;
        Labels slots; ///< What `button1`, `button2` (and `button3`) read.
    };
    const auto two = [](eng::Transform& root, std::vector<std::string>& ran) {
        return MenuPopup::Show(
            &root, "Confirm Exit", "Are you sure you wish to exit the app?", "No", "Yes",
            [&ran](MenuPopup&) { ran.emplace_back("No"); }, [&ran](MenuPopup&) { ran.emplace_back("Yes"); });
    };
    const auto three = [](eng::Transform& root, std::vector<std::string>& ran) {
        return MenuPopup::Show(
            &root, "How is the game translation?", "", "Good", "Average", "Bad",
            [&ran](MenuPopup&) { ran.emplace_back("Good"); }, [&ran](MenuPopup&) { ran.emplace_back("Average"); },
            [&ran](MenuPopup&) { ran.emplace_back("Bad"); });
    };
    const auto scroll = [](eng::Transform& root, std::vector<std::string>& ran) {
        return MenuPopup::ShowScroll(
            &root, "Licences", "Long text", "Accept", "Decline", [&ran](MenuPopup&) { ran.emplace_back("Accept"); },
            [&ran](MenuPopup&) { ran.emplace_back("Decline"); });
    };
    const std::vector<Case> cases {
        { "two buttons, phone", false, two, { "No", "Yes" }, { "Yes", "No" } },
        { "two buttons, desktop", true, two, { "No", "Yes" }, { "Yes", "No" } },
        { "three buttons", true, three, { "Good", "Average", "Bad" }, { "Bad", "Average", "Good" } },
        { "a long text", false, scroll, { "Accept", "Decline" }, { "Decline", "Accept" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A press closes the popup, so each button is tried on a menu and a popup of its own, and
        // `ran` must then hold that one label and nothing else.
        for (size_t pressed = 0; pressed < c.fromTheLeft.size(); ++pressed) {
            MenusRig rig { c.desktop };
            std::vector<std::string> ran;
            MenuPopup* popup = c.show(rig.Root().GetTransform(), ran);
            ASSERT_NE(popup, nullptr);
            rig.harness.Step();
            // Labels are read twice: here by their place on the screen, which is what the player
            // sees, and below by slot, which is what code using `button1` to `button3` sees. The
            // two orders are the reverse of each other.
            EXPECT_EQ(LabelsFromTheLeft(*popup), c.fromTheLeft);
            const std::vector<eng::Label*> slots { popup->button1Text.Get(), popup->button2Text.Get(),
                popup->button3Text.Get() };
            // Only as many slots are looked at as the case lists, so the third entry may be null
            // in a layout of two buttons.
            for (size_t slot = 0; slot < c.slots.size(); ++slot) {
                ASSERT_NE(slots[slot], nullptr);
                EXPECT_EQ(slots[slot]->Text(), c.slots[slot]) << "slot " << slot + 1;
            }
            const std::vector<eng::Button*> shown = ShownButtonsFromTheLeft(*popup);
            ASSERT_EQ(shown.size(), c.fromTheLeft.size());
            rig.Press(*shown[pressed]);
            EXPECT_EQ(ran, Labels { c.fromTheLeft[pressed] });
        }
    }
}

TEST(MenuPopupReadingTest, AnEmptyLabelLeavesItsButtonOutAndTheRatingsEmptyLabelsStayEmpty)
{
    MenusRig rig;
    std::vector<std::string> ran;
    // The empty label is the first, which belongs in slot 2 as slots run in reverse. That button
    // is hidden, while "Continue" in slot 1 must keep the second action and not slide over to the
    // first.
    MenuPopup* onlySecond = MenuPopup::Show(
        &rig.Root().GetTransform(), "Warning", "", "", "Continue", [&ran](MenuPopup&) { ran.emplace_back("first"); },
        [&ran](MenuPopup&) { ran.emplace_back("second"); });
    ASSERT_NE(onlySecond, nullptr);
    EXPECT_EQ(LabelsFromTheLeft(*onlySecond), std::vector<std::string> { "Continue" });
    EXPECT_FALSE(onlySecond->button2->GetEntity().ActiveSelf()) << "the first label's slot";
    rig.Press(*ShownButtonsFromTheLeft(*onlySecond).front());
    EXPECT_EQ(ran, std::vector<std::string> { "second" });

    MenuPopup* none = MenuPopup::Show(&rig.Root().GetTransform(), "Loading", "Please wait", "", "", nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(ShownButtonsFromTheLeft(*none).empty()) << "no label, no button";
    none->Close();

    // The one-button form: a missing label reads the default, an empty one shows empty.
    MenuPopup* notice = MenuPopup::Show(&rig.Root().GetTransform(), "Notice", "Read me");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(LabelsFromTheLeft(*notice), std::vector<std::string> { "OK" });
    notice->Close();
    MenuPopup* blank = MenuPopup::Show(&rig.Root().GetTransform(), "Notice", "Read me", std::string());
    ASSERT_NE(blank, nullptr);
    // One entry with empty text, not an empty list: the button is there but has no words. In the
    // two-button form above, an empty label removes the button.
    EXPECT_EQ(LabelsFromTheLeft(*blank), std::vector<std::string> { "" });
    blank->Close();

    ran.clear();
    MenuPopup* rating = MenuPopup::ShowThumbs(
        "Rate Red Route", [&ran](MenuPopup&) { ran.emplace_back("down"); },
        [&ran](MenuPopup&) { ran.emplace_back("up"); });
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(LabelsFromTheLeft(*rating), (std::vector<std::string> { "", "" })) << "shown, and empty";
    // The first action given belongs to the left button and the second to the right, so the last
    // button from the left has to answer "up".
    rig.Press(*ShownButtonsFromTheLeft(*rating).back());
    EXPECT_EQ(ran, std::vector<std::string> { "up" });
}

/// How much of the popup the player sees: its panel's opacity.
float Seen(const eng::Handle<MenuPopup>& popup)
{
    // The result is -1 when the popup is gone or has no panel group, so it cannot be mistaken for
    // the 0 of a popup that is still there but fully faded.
    const MenuPopup* open = popup.Get();
    return open != nullptr && open->canvasGroup ? open->canvasGroup->alpha : -1.0f;
}

TEST(MenuPopupFadeTest, APopupFadesInThenAClosedOneRunsItsCloseActionFadesOutAndIsGone)
{
    for (const bool desktop : { false, true }) {
        SCOPED_TRACE(desktop ? "desktop" : "phone");
        MenusRig rig { desktop };
        const auto now = [&rig] { return rig.harness.GetEngine().GetTime().since_start; };
        std::vector<std::string> ran;
        // Declared before the popup is shown because the close action captures it by reference. A
        // handle is used since it reads as null once the popup is destroyed, where a plain pointer
        // would dangle.
        eng::Handle<MenuPopup> popup;
        popup = MenuPopup::Show(
            &rig.Root().GetTransform(), "Start New Game?", "", "New Game", "Load",
            [&ran](MenuPopup&) { ran.emplace_back("new game"); }, [&ran](MenuPopup&) { ran.emplace_back("load"); },
            [&ran, &popup] { ran.emplace_back(popup.Get() != nullptr ? "closed while there" : "closed when gone"); });
        ASSERT_NE(popup.Get(), nullptr);
        ASSERT_NE(popup->canvasGroup.Get(), nullptr);
        EXPECT_EQ(Seen(popup), 0.0f) << "it starts unseen";
        rig.harness.Step();
        // After one frame the opacity must lie strictly between 0 and 1, which rules out both a
        // popup that jumps to full and one that has not begun to fade.
        const float early = Seen(popup);
        EXPECT_GT(early, 0.0f);
        EXPECT_LT(early, 1.0f) << "it fades in over frames";
        const double opened = now();
        ASSERT_TRUE(rig.harness.RunUntil([&popup] { return Seen(popup) == 1.0f; }, 120));
        // The lower bound is measured in engine time, so a fade that ended after one or two short
        // frames would fail.
        EXPECT_GT(now() - opened, 0.1) << "the fade-in takes time on the engine's clock";

        rig.Press(*ShownButtonsFromTheLeft(*popup).back());
        EXPECT_EQ(ran, (std::vector<std::string> { "load", "closed while there" }))
            << "the button's action, then the close action, before the popup goes";
        ASSERT_NE(popup.Get(), nullptr) << "it fades out first";
        EXPECT_LT(Seen(popup), 1.0f);
        EXPECT_FALSE(popup->canvasGroup->interactable) << "a closing popup takes no more presses";
        EXPECT_TRUE(rig.Popups().empty()) << "a closing popup no longer counts as open";
        const double closed = now();
        ASSERT_TRUE(rig.harness.RunUntil([&popup] { return popup.Get() == nullptr; }, 120))
            << "destroyed once faded out";
        EXPECT_GT(now() - closed, 0.1);
        // `Popups` already leaves out a popup that is closing, so only a search of the whole scene
        // can show that the object itself has been destroyed.
        EXPECT_TRUE(rig.harness.GetScenes().FindAllOfType<MenuPopup>().empty()) << "nothing left in the scene";
        EXPECT_EQ(ran.size(), 2u) << "the close action ran once";
    }
}

TEST_F(MenuPopupTest, ConfiguringAButtonSetsItsLabelShowsItAndKeepsItsAction)
{
    struct Case {
        const char* name;
        void (MenuPopup::*configure)(const std::optional<std::string>&, Action);
        std::optional<std::string> label;
        void (MenuPopup::*press)();
        int button; ///< 1..3: the row's button that shows the label.
        std::string shown;
    };
    // The label is optional and its two empty forms differ: no value gives the default "OK", while
    // an empty string is shown as it is.
    const std::vector<Case> cases {
        { "a label", &MenuPopup::ConfigureButton2, std::string("Retry"), &MenuPopup::GoButton2, 2, "Retry" },
        { "none is the default label", &MenuPopup::ConfigureButton3, std::nullopt, &MenuPopup::GoButton3, 3, "OK" },
        { "an empty label stays empty", &MenuPopup::ConfigureButton1, std::string(), &MenuPopup::GoButton1, 1, "" },
        { "the first of the row answers for the single button", &MenuPopup::ConfigureButton1, std::string("Go"),
            &MenuPopup::GoButton0, 1, "Go" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ran;
        MenuPopup* popup = ThreeButtons(ran);
        ASSERT_NE(popup, nullptr);
        const std::vector<eng::Button*> buttons { popup->button1.Get(), popup->button2.Get(), popup->button3.Get() };
        const std::vector<eng::Label*> texts { popup->button1Text.Get(), popup->button2Text.Get(),
            popup->button3Text.Get() };
        const auto slot = static_cast<size_t>(c.button - 1);
        // The button is hidden first, so finding it active afterwards proves that configuring
        // shows it and not merely that it was never hidden.
        buttons[slot]->GetEntity().SetActive(false);
        (popup->*c.configure)(c.label, [&ran](MenuPopup&) { ran.emplace_back("configured"); });
        EXPECT_TRUE(buttons[slot]->GetEntity().ActiveSelf());
        EXPECT_EQ(texts[slot]->Text(), c.shown);
        (popup->*c.press)();
        // The new action replaces the one given at the start, so "save", "discard" or "cancel"
        // must not appear, while the close action from `ThreeButtons` is still in place and runs
        // second.
        EXPECT_EQ(ran, (std::vector<std::string> { "configured", "closed" }));
        rig.harness.Step();
    }
}

TEST_F(MenuPopupTest, ALayoutWithoutTheButtonWarnsAndKeepsWhatItHad)
{
    std::vector<std::string> ran;
    MenuPopup* popup = MenuPopup::Show(
        &rig.Root().GetTransform(), "Lost", "", "OK", "", [&ran](MenuPopup&) { ran.emplace_back("ok"); }, nullptr);
    ASSERT_NE(popup, nullptr);
    // The test rests on this layout having no third and no single button. If it gained them, the
    // calls below would configure real buttons and no warning would come.
    ASSERT_EQ(popup->button3.Get(), nullptr) << "the two-button layout";
    ASSERT_EQ(popup->button0.Get(), nullptr);
    test_support::LogCapture logs;
    popup->ConfigureButton3("More", [&ran](MenuPopup&) { ran.emplace_back("more"); });
    popup->ConfigureButton0("Other", [&ran](MenuPopup&) { ran.emplace_back("other"); });
    EXPECT_TRUE(logs.Contains("Warning", "A button3 isn't setup for MenuPopup 'MenuPopup'"));
    EXPECT_TRUE(logs.Contains("Warning", "A button1 isn't setup for MenuPopup 'MenuPopup'"));
    EXPECT_EQ(popup->button1Text->Text(), "OK");
    // Pressing a slot that has no action still closes the popup. `ran` stays empty, as this popup
    // was shown without a close action.
    popup->GoButton3();
    EXPECT_EQ(ran, (std::vector<std::string> {})) << "no third action was kept";
    EXPECT_TRUE(popup->IsClosed());
}

TEST_F(MenuPopupTest, TheBackKeyRunsOnlyTheCloseActionUnlessKeyInteractionIsOff)
{
    for (const bool disabled : { false, true }) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        std::vector<std::string> ran;
        MenuPopup* popup = ThreeButtons(ran);
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> closedWith;
        // This takes the place of the close action from `ThreeButtons`, which is why "closed"
        // never appears in `ran` here. The new one is handed the closing popup, and reading its
        // title shows that the popup is still whole at that moment.
        popup->ConfigureCloseButton([&closedWith](MenuPopup& closed) { closedWith.push_back(closed.title->Text()); });
        if (disabled) popup->DisableKeyInteraction();
        EXPECT_EQ(popup->disableKeyInteraction, disabled);
        // The handler is called directly and the key is then pressed through the menus. Whichever
        // of the two closes the popup, `closedWith` may gain only one entry.
        EXPECT_TRUE(popup->OnBackButton()) << "the key is taken either way";
        // A closed popup is destroyed with the frame, so only a handle may look at it afterwards.
        const eng::Handle<MenuPopup> held(popup);
        rig.PressBack();
        EXPECT_TRUE(ran.empty()) << "no button's action runs on the back key";
        EXPECT_EQ(closedWith, disabled ? std::vector<std::string> {} : std::vector<std::string> { "Save?" });
        popup = held.Get();
        // Enabled, the popup is closed or already destroyed; disabled, it has to be there and
        // open.
        EXPECT_EQ(popup == nullptr || popup->IsClosed(), !disabled);
        if (disabled) {
            ASSERT_NE(popup, nullptr);
            // With the key switched off, a button is the way to close the popup. It also clears
            // the screen for the check at the end of the loop, which expects no open popup in
            // either case.
            popup->GoButton2();
            EXPECT_EQ(ran, (std::vector<std::string> { "discard" })) << "the buttons still work";
            EXPECT_EQ(closedWith, (std::vector<std::string> { "Save?" }));
        }
        rig.harness.Step();
        EXPECT_TRUE(rig.Popups().empty());
    }
}

TEST_F(MenuPopupTest, HideAllButtonsLeavesAThirdButtonShown)
{
    std::vector<std::string> ran;
    MenuPopup* popup = ThreeButtons(ran);
    ASSERT_NE(popup, nullptr);
    popup->HideAllButtons();
    EXPECT_FALSE(popup->button1->GetEntity().ActiveSelf());
    EXPECT_FALSE(popup->button2->GetEntity().ActiveSelf());
    EXPECT_TRUE(popup->button3->GetEntity().ActiveSelf());
}

TEST_F(MenuPopupTest, OpenStaffShowsTheAdvisorAndKeepsItsActionAndCloseAction)
{
    const Staff& advisor = *Staff::All().back();
    // Shown for the first advisor and then refilled for the last, so the texts and colours checked
    // below have to come from `OpenStaff`.
    MenuPopup* popup = MenuPopup::ShowStaff(&rig.Root().GetTransform(), *Staff::All().front());
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> ran;
    popup->OpenStaff(
        "Hired", "Welcome", "Thanks", [&ran](MenuPopup&) { ran.emplace_back("thanks"); }, advisor,
        [&ran](MenuPopup&) { ran.emplace_back("closed"); });
    EXPECT_EQ(popup->title->Text(), "Hired");
    EXPECT_EQ(popup->description->Text(), "Welcome");
    EXPECT_EQ(popup->button1Text->Text(), "Thanks");
    EXPECT_EQ(popup->icon->color, Staff::GetColor(advisor));
    EXPECT_EQ(popup->icon_bg->color, Staff::GetColor(advisor));
    rig.Press(*popup->button1);
    EXPECT_EQ(ran, (std::vector<std::string> { "thanks", "closed" }));
}

// Timeline play markers.

TEST(TimelineEventPlayTest, APlayMarkerRaisesTheEventWithItsSenderAndTimelineWhileSubscribed)
{
    MenusRig rig;
    eng::Entity& entity = rig.Root().GetEntity().GetScene().CreateEntity("Desk", &rig.Root().GetTransform());
    auto parsed = eng::TimelineAsset::Parse("Turn",
        R"({ "duration": 1, "markers": [ { "time": 0.2, "name": "TimelineEventPlay" },
             { "time": 0.4, "name": "Other" }, { "time": 0.6, "name": "TimelineEventPlay" } ], "tracks": [] })");
    ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
    eng::PlayableDirector& director = entity.Add<eng::PlayableDirector>();
    director.playableAsset = parsed.Value();
    auto& marker = entity.Add<playables::TimelineEventPlay>();
    // The marker is given no director by hand; after a frame it must hold the one on its own
    // entity.
    rig.harness.Step();
    EXPECT_EQ(marker.director.Get(), &director) << "the timeline of its own object";

    std::vector<std::pair<playables::TimelineEventPlay*, eng::PlayableDirector*>> raised;
    // Kept outside the callback, because a subscription that ended with the callback's own scope
    // would never hear the next marker.
    playables::TimelineEventPlay::Action::Subscription late;
    auto subscription = playables::TimelineEventPlay::action.Subscribe([&](playables::TimelineEventPlay& sender,
                                                                           eng::PlayableDirector& timeline) {
        raised.emplace_back(&sender, &timeline);
        // Subscribing while the event is raised is safe; the newcomer hears the next marker.
        if (!late.Active())
            late = playables::TimelineEventPlay::action.Subscribe(
                [&](playables::TimelineEventPlay&, eng::PlayableDirector&) { raised.emplace_back(nullptr, nullptr); });
    });
    // Moving the time from 0 to 0.3 passes the marker at 0.2. The count stays at 1 although `late`
    // was subscribed during that very call, so a new listener is not called for the event in
    // progress.
    director.SetTime(0.3);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, &marker);
    EXPECT_EQ(raised[0].second, &director);
    director.SetTime(0.5);
    EXPECT_EQ(raised.size(), 1u) << "other markers raise nothing";
    // Only the first listener is dropped. The move to 0.7 then passes the marker at 0.6, and
    // `late` answers with a pair of null pointers, which tells the two apart.
    subscription.Reset();
    director.SetTime(0.7);
    ASSERT_EQ(raised.size(), 2u) << "only the late listener is left";
    EXPECT_EQ(raised[1].first, nullptr);
    late.Reset();
    // The event is static and both callbacks refer to locals of this test, so a listener left
    // behind would be called with dead references by a later test.
    EXPECT_EQ(playables::TimelineEventPlay::action.ListenerCount(), 0u);
    // Going back to 0 and on to 1 passes both play markers again, so an unchanged count shows that
    // the resets took effect.
    director.SetTime(0);
    director.SetTime(1);
    EXPECT_EQ(raised.size(), 2u) << "nobody listens any more";
}

TEST(TimelineEventPlayTest, ListenersMaySubscribeAndUnsubscribeFromManyThreadsAtOnce)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([] {
            // Each subscription ends with its turn of the loop, so the 8 threads add and remove
            // 4000 listeners in all while the others do the same.
            for (int i = 0; i < 500; ++i) {
                auto subscription = playables::TimelineEventPlay::action.Subscribe(
                    [](playables::TimelineEventPlay&, eng::PlayableDirector&) {});
                EXPECT_TRUE(subscription.Active());
            }
        });
    // All threads must have finished before the count is read, as a running one could still hold a
    // subscription.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(playables::TimelineEventPlay::action.ListenerCount(), 0u);
}

// The records a finished game leaves for the menus.

class ExitRecordsTest : public ::testing::Test {
protected:
    // The queue is global, so records from another test are thrown away before and after each one.
    // `rig` is a member and is therefore built before this runs, and building menus takes the
    // queue as well, so records for a test have to be queued in its body.
    void SetUp() override { ExitData::TakeAll(); }
    void TearDown() override { ExitData::TakeAll(); }

    /// A won, a lost and a forfeited campaign game's records, queued in that order.
    void QueueGames()
    {
        won = std::make_shared<ScoreCard>(true, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
        lost = std::make_shared<ScoreCard>(false, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
        forfeited
            = std::make_shared<ScoreCard>(false, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::CampaignForfeit);
        App::EnqueueExitData(ExitData(won));
        App::EnqueueExitData(ExitData(lost));
        // The campaign mark is set by hand on this record alone; the won and lost ones keep theirs
        // off, and the expected lists depend on that difference.
        ExitData forfeit(forfeited);
        forfeit.fromCampaign = true;
        App::EnqueueExitData(std::move(forfeit));
    }
    template <class Root> Root& AddRoot()
    {
        eng::Entity& entity = rig.Root().GetEntity().GetScene().CreateEntity("Root", &rig.Root().GetTransform());
        // The entity is switched off before the root is added, so that the records are handled
        // when the test calls `HandleExitRecords` and not by the new root's own frames.
        entity.SetActive(false);
        Root& root = entity.Add<Root>();
        return root;
    }

    // These keep the cards alive after the queue has been taken, so the addresses in the root's
    // `names` stay valid.
    std::shared_ptr<ScoreCard> won, lost, forfeited;
    MenusRig rig;
};

TEST_F(ExitRecordsTest, EveryRecordIsHandledSilentlyFirstThenWithItsPopupsUntilOneStopsTheRest)
{
    struct Case {
        const char* name;
        std::string stopAt;
        std::vector<std::string> expected;
    };
    // The silent pass goes over all records before the popup pass begins, and one false answer
    // ends both. Stopping at "lost" leaves two entries, the forfeited game untouched. Stopping at
    // "forfeited" completes the silent pass, but no popup is shown for any record.
    const std::vector<Case> cases {
        { "all go on", "",
            { "won silent", "lost silent", "forfeited campaign silent", "won popups", "lost popups",
                "forfeited campaign popups" } },
        { "the lost game opens a screen", "lost", { "won silent", "lost silent" } },
        { "the last one stops only the popup pass", "forfeited",
            { "won silent", "lost silent", "forfeited campaign silent" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExitRecordingRoot& root = AddRoot<ExitRecordingRoot>();
        QueueGames();
        // This has to follow `QueueGames`, which makes new cards for every case; names set before
        // it would hold the addresses of the previous case's cards.
        root.names = { { won.get(), "won" }, { lost.get(), "lost" }, { forfeited.get(), "forfeited" } };
        root.stopAt = c.stopAt;
        test_support::LogCapture logs;
        root.HandleExitRecords();
        EXPECT_EQ(root.handled, c.expected);
        EXPECT_TRUE(logs.Contains("Info", "DoRUV detected ExitData. Will execute it now."));
        EXPECT_TRUE(ExitData::setup().empty()) << "the records are taken even when the handling stops early";
        root.handled.clear();
        // A second visit with nothing queued must do nothing, even after a case in which some
        // records were never reached.
        root.HandleExitRecords();
        EXPECT_TRUE(root.handled.empty()) << "each record is handled on one visit only";
    }
}

TEST_F(ExitRecordsTest, ARecordQueuedWhileHandlingWaitsForTheNextVisit)
{
    ExitRecordingRoot& root = AddRoot<ExitRecordingRoot>();
    QueueGames();
    root.names = { { won.get(), "won" }, { lost.get(), "lost" }, { forfeited.get(), "forfeited" } };
    root.queueWhileHandling = true;
    root.HandleExitRecords();
    EXPECT_EQ(root.handled.size(), 6u) << "only the three records queued before the visit, in both passes";
    // Each of the 6 calls queued one record, 3 records in 2 passes. None of them was picked up by
    // the popup pass, so the handling works on the records it took at the start and cannot run on
    // without end.
    ASSERT_EQ(ExitData::setup().size(), 6u) << "the records queued meanwhile wait";
    EXPECT_EQ(ExitData::setup().front().command, ExitData::Command::ShowMapSelectScreen);
}

TEST_F(ExitRecordsTest, OnTheDesktopOneCampaignRecordMakesTheWholeVisitACampaigns)
{
    ExitRecordingRoot3d& root = AddRoot<ExitRecordingRoot3d>();
    QueueGames();
    test_support::LogCapture logs;
    root.HandleExitRecords();
    // Only the forfeited record was queued with the campaign mark, and it comes last, yet the
    // first two are handed over as a campaign's in both passes. The mark must therefore be spread
    // over all records before the first is handled.
    EXPECT_EQ(root.handled,
        (std::vector<std::string> {
            "campaign", "campaign", "campaign", "campaign popups", "campaign popups", "campaign popups" }));
    EXPECT_TRUE(logs.Contains("Info", "Exiting from a Campaign. Setting all ExitData to be Campaign ExitData"));
}

TEST(ExitRecordsFrontEndTest, TheMenusTakeTheQueueAtTheirFirstFrameOnceHomeIsShown)
{
    // This test has no fixture to empty the queue for it. The record goes in before the rig is
    // built, because the menus take the queue while they start up.
    ExitData::TakeAll();
    App::EnqueueExitData(
        ExitData(std::make_shared<ScoreCard>(true, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None)));
    MenusRig rig;
    EXPECT_TRUE(ExitData::setup().empty()) << "nothing else takes the queue";
    EXPECT_EQ(rig.Root().Top(), rig.Home());
}

} // namespace
} // namespace korvun::game::test
