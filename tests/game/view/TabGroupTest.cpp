/*
 * Checks a group of tabs and three kinds of button helper: a touch zone, a delayed open and a
 * polygon button. The fixture builds three tabs in one group and writes each click, select and
 * deselect into a list, so a test can compare both the events and their order. Most tests raise
 * onClick directly; one sends a scripted press and release through the input backend. The button
 * tests use the fixture for its harness and interface and leave the tabs alone.
 */
#include "game/view/TabGroup.h"
#include "game/view/KorvunButton.h"
#include "game/view/KorvunPolygonButton.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/physics/Collider2D.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "foundation/geometry/TouchEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::ui::test {
namespace {

// Each call makes a new sprite, so comparing pointers is enough to tell which look is being shown.
std::shared_ptr<eng::Sprite> Picture()
{
    return eng::Sprite::Create(std::make_shared<eng::Texture>(2, 2));
}

/// A row of three tabs, "Stability", "Security" and "Terrain", each with an image and a label, every event
/// written down in order.
class TabGroupTest : public eng::test::UiFixture {
protected:
    TabGroupTest()
    {
        group = &eng::CreateEntity("Tabs").Add<TabGroup>();
        // The off text colour is left unset on purpose, since a test below checks its default.
        group->looks.onSprite = on;
        group->looks.offSprite = off;
        group->looks.highlightedSprite = highlighted;
        group->looks.textOnColor = { 1, 1, 0, 1 };
        connections.push_back(group->OnSelect.Connect([this](TabGroup&, Tab* tab) { Note("group select", tab); }));
        connections.push_back(group->OnDeselect.Connect([this](TabGroup&, Tab* tab) { Note("group deselect", tab); }));
        for (const char* name : { "Stability", "Security", "Terrain" }) {
            // All three tabs get the same centre and size, so they lie on top of each other and
            // the last one made takes a pointer press.
            eng::UiRect& rect = MakeRect(name, { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 100, 40 });
            Tab* made = nullptr;
            // Holding the hooks lets the tab start only after its group, image and label are set.
            // Otherwise it would start without a group to join.
            harness.GetEngine().HoldHooksWhile([&] {
                made = &rect.GetEntity().Add<Tab>();
                made->tabGroup = *group;
                made->enableClickSound = false;
                made->image = rect.GetEntity().Add<eng::Image>();
                made->text = eng::CreateEntity("Label", &rect.GetTransform()).Add<eng::Label>();
            });
            // The pointer made is captured by value, because the variable is a new one in each
            // round of the loop.
            connections.push_back(made->OnClick.Connect([this, made] { Note("click", made); }));
            connections.push_back(made->OnSelect.Connect([this, made] { Note("select", made); }));
            connections.push_back(made->OnDeselect.Connect([this, made] { Note("deselect", made); }));
            tabs.push_back(made);
        }
    }
    void Note(const char* what, const Tab* tab)
    {
        // Without a tab the entry ends in "none", which is how the group's deselect appears at the
        // first selection.
        events.push_back(std::string(what) + " " + (tab != nullptr ? tab->GetEntity().name : "none"));
    }

    // Initialised before the constructor's body runs, which already hands these sprites to the
    // group.
    std::shared_ptr<eng::Sprite> on = Picture(), off = Picture(), highlighted = Picture();
    TabGroup* group = nullptr;
    std::vector<Tab*> tabs;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the event list that the handlers write to still
    // exists.
    std::vector<eng::Connection> connections;
};

TEST_F(TabGroupTest, ClickingATabRaisesItsClickThenTheGroupsDeselectAndSelectThenItsOwnSelect)
{
    EXPECT_EQ(group->tabs.size(), 3u) << "each tab joins its group";
    tabs[0]->onClick.Invoke();
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "click Stability", "group deselect none", "group select Stability", "select Stability" }))
        << "the first selection deselects no tab";
    events.clear();
    // The group's deselect names the old tab, but that tab's own OnDeselect is not raised when the
    // selection moves to another tab.
    tabs[1]->onClick.Invoke();
    EXPECT_EQ(events,
        (std::vector<std::string> {
            "click Security", "group deselect Stability", "group select Security", "select Security" }));
    EXPECT_EQ(group->selected.Get(), tabs[1]);
    EXPECT_EQ(tabs[1]->image.Get()->sprite, on);
    EXPECT_EQ(tabs[1]->text.Get()->color, (eng::Color { 1, 1, 0, 1 }));
    EXPECT_EQ(tabs[0]->image.Get()->sprite, off);
    EXPECT_EQ(tabs[0]->text.Get()->color, (eng::Color { 0, 0, 1, 1 })) << "the off text colour's default";
}

TEST_F(TabGroupTest, ClickingTheSelectedTabRaisesOnlyItsClickUnlessItMayBeDeselected)
{
    tabs[2]->onClick.Invoke();
    events.clear();
    tabs[2]->onClick.Invoke();
    EXPECT_EQ(events, (std::vector<std::string> { "click Terrain" }));
    // With this set, a click on the selected tab clears the selection and raises the tab's own
    // deselect. A listener on the group alone does not hear of it.
    tabs[2]->allowDeselect = true;
    events.clear();
    test_support::LogCapture log;
    tabs[2]->onClick.Invoke();
    EXPECT_EQ(events, (std::vector<std::string> { "click Terrain", "deselect Terrain" }))
        << "the group's deselect is not raised";
    EXPECT_EQ(group->selected.Get(), nullptr);
    EXPECT_EQ(tabs[2]->image.Get()->sprite, off);
    EXPECT_EQ(log.At("Debug"), (std::vector<std::string> { "Deselecting" }));
}

TEST_F(TabGroupTest, ATabIsFoundByItsNameInAnyCaseAndAMissingNameSelectsNothing)
{
    EXPECT_TRUE(group->Select("SECURITY"));
    EXPECT_EQ(group->selected.Get(), tabs[1]);
    // A name that is not found returns false and leaves the earlier selection as it was.
    EXPECT_FALSE(group->Select("Roads"));
    EXPECT_EQ(group->selected.Get(), tabs[1]);
    // Deselecting through the group does raise the group's event, unlike the click on a selected
    // tab above.
    group->Deselect();
    EXPECT_EQ(group->selected.Get(), nullptr);
    EXPECT_EQ(events.back(), "group deselect Security");
}

TEST_F(TabGroupTest, ATabWithoutAnOffPictureHidesItsImageAndATabWithoutPartsChangesNothing)
{
    group->looks.offSprite = nullptr;
    tabs[0]->ShowOff();
    EXPECT_FALSE(tabs[0]->image.Get()->Enabled());
    group->looks.offSprite = off;
    // Showing the off look again must also enable the image, or a picture hidden once would stay
    // hidden.
    tabs[0]->ShowOff();
    EXPECT_TRUE(tabs[0]->image.Get()->Enabled());
    // A tab may have neither image nor label; the click must still select it.
    tabs[1]->image = nullptr;
    tabs[1]->text = nullptr;
    tabs[1]->onClick.Invoke();
    EXPECT_EQ(group->selected.Get(), tabs[1]);
}

TEST_F(TabGroupTest, APressShowsTheHighlightedLookUntilTheRelease)
{
    // Places the rectangles, so that the press can be matched against them.
    Layout();
    const eng::Vector2 centre { 400, 300 };
    // The script starts at the next frame: the first step sees the press and the second sees the
    // release with its click.
    harness.GetBackend().SetInputScript(Click(eng::Time::frameCount() + 1, centre, centre));
    harness.Step(1);
    // The three tabs overlap; the top-most took the press.
    Tab* pressed = tabs[2];
    EXPECT_EQ(pressed->image.Get()->sprite, highlighted);
    harness.Step(1);
    EXPECT_EQ(group->selected.Get(), pressed) << "the click after the release selects it";
    EXPECT_EQ(pressed->image.Get()->sprite, on);
}

TEST_F(TabGroupTest, ATouchZoneClicksItsButtonUnlessItSitsOnTheButtonsOwnObject)
{
    eng::UiRect& small = MakeRect("Close", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 200 }, { 10, 10 });
    KorvunButton& close = small.GetEntity().Add<KorvunButton>();
    int clicks = 0;
    const eng::Connection counted = close.onClick.Connect([&] { ++clicks; });
    eng::UiRect& wide = MakeRect("Close area", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 200, 200 }, { 80, 80 });
    TouchZone* zone = nullptr;
    // The zone must have its button before it starts, because it compares the button's object with
    // its own at that point.
    harness.GetEngine().HoldHooksWhile([&] {
        zone = &wide.GetEntity().Add<TouchZone>();
        zone->button = close;
    });
    eng::PointerEvent event;
    // The zone's area is 80 by 80 around a button of 10 by 10, and each click on it is passed on
    // to the button: two clicks, two counts.
    zone->OnPointerClick(event);
    zone->OnPointerClick(event);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(zone->HitTest({ 0, 0 }));

    test_support::LogCapture log;
    TouchZone* sibling = nullptr;
    harness.GetEngine().HoldHooksWhile([&] {
        sibling = &small.GetEntity().Add<TouchZone>();
        sibling->button = close;
    });
    // A zone on the button's own object drops its button as it starts and logs that once. The
    // button already gets the click there, so passing it on would count it twice.
    EXPECT_EQ(sibling->button.Get(), nullptr);
    EXPECT_EQ(log.At("Verbose").size(), 1u);
    sibling->OnPointerClick(event);
    EXPECT_EQ(clicks, 2) << "no double click";
}

TEST_F(TabGroupTest, ADelayedOpenClicksOnceAfterItsWaitAndIgnoresASecondCallDuringIt)
{
    eng::FrameSettings settings;
    // A frame lasts 5 milliseconds at this rate, so the six steps below cover 30, which is enough
    // for the wait.
    settings.target_frame_rate = 200;
    harness.GetEngine().ApplyFrameSettings(settings);
    KorvunButton& play
        = MakeRect("Play", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 10, 10 }).GetEntity().Add<KorvunButton>();
    int clicks = 0;
    const eng::Connection counted = play.onClick.Connect([&] { ++clicks; });
    harness.GetEngine().Coros().Start(play.OpenWithDelay(), &play);
    // The first call has already set isOpeningWithDelay, so this one ends without a click of its
    // own.
    harness.GetEngine().Coros().Start(play.OpenWithDelay(), &play);
    EXPECT_TRUE(play.isOpeningWithDelay);
    harness.Step(6);
    EXPECT_EQ(clicks, 1);
    // The flag is cleared after the click, so a later call can open again.
    EXPECT_FALSE(play.isOpeningWithDelay);
}

TEST_F(TabGroupTest, APolygonButtonHoldsOneTouchAndClicksOnceWhenItEndsWhereverItEnds)
{
    eng::Entity& shape = eng::CreateEntity("Zone button");
    KorvunPolygonButton* button = nullptr;
    // The picture is set before the button starts, because that is when the button takes the
    // graphic's sprite as its idle one.
    harness.GetEngine().HoldHooksWhile([&] {
        eng::Image& picture = shape.Add<eng::Image>();
        picture.sprite = off;
        button = &shape.Add<KorvunPolygonButton>();
        button->col = shape.Add<eng::PolygonCollider2D>();
        button->graphic = picture;
        button->pressed = on;
    });
    ASSERT_EQ(button->idle, off) << "the graphic's own picture is the idle one";
    button->SetPath({ { 0, 0 }, { 10, 0 }, { 5, 8 } });
    EXPECT_EQ(button->col.Get()->Points().size(), 3u);
    int clicks = 0;
    const eng::Connection counted = button->onClick.Connect([&] { ++clicks; });
    korvun::engine::TouchEvent first, second;
    first.raw.finger_id = 1;
    second.raw.finger_id = 2;
    test_support::LogCapture log;
    EXPECT_EQ(button->TouchBegin(first), KorvunPolygonButton::Outcome::Claim);
    EXPECT_EQ(button->graphic.Get()->sprite, on);
    // The second finger is claimed too, although the button is held by the first and ignores it
    // otherwise.
    EXPECT_EQ(button->TouchBegin(second), KorvunPolygonButton::Outcome::Claim);
    // The second finger ends first. It is logged but neither clicks nor changes the picture; only
    // the end of the holding finger does both.
    button->TouchEnd(second);
    button->TouchEnd(first);
    EXPECT_EQ(clicks, 1) << "one touch holds it, and one release clicks";
    EXPECT_EQ(button->graphic.Get()->sprite, off);
    // The lines are compared exactly and in order, and the end of the holding finger adds none at
    // this level.
    EXPECT_EQ(log.At("Debug"), (std::vector<std::string> { "1 = down", "2 = alaread got one", "2 = end" }));
}

} // namespace
} // namespace korvun::ui::test
