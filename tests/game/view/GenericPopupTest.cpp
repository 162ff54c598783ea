/*
 * Drives a popup assembled by hand through showing, refusing and closing, and checks the count of
 * shown dialogs along the way. The fixture wires the popup's widgets and its game view while the
 * popup's entity is inactive. The tests then call Show, click the button or call CloseAll, and
 * step frames so that the fades can finish. The dialog count is read from GlobalState, outside the
 * fixture, and both tests end with it back at zero.
 */
#include "game/view/GenericPopup.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/LogCapture.h"

#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

/// The in-game popup over a world whose headquarters stands, at ten frames a second.
class GenericPopupTest : public testing::Test {
protected:
    GenericPopupTest()
        : rig(10)
    {
        rig.world->nexusPlaced = true;
        view = &eng::CreateEntity("GameView").Add<GameView>();
        view->worldController = *rig.world;
        eng::Entity& root = eng::CreateEntity("GenericPopup");
        // Inactive while the references below are assigned, so that activation at the end finds
        // the popup fully wired.
        root.SetActive(false);
        popup = &root.Add<GenericPopup>();
        eng::Entity& panel = eng::CreateEntity("Panel", &root.GetTransform());
        popup->panelGroup = panel.Add<eng::PanelGroup>();
        popup->title = eng::CreateEntity("Title", &panel.GetTransform()).Add<eng::Label>();
        popup->body = eng::CreateEntity("Body", &panel.GetTransform()).Add<eng::Label>();
        popup->image = eng::CreateEntity("Image", &panel.GetTransform()).Add<eng::Image>();
        popup->cloak = eng::CreateEntity("Cloak", &panel.GetTransform()).Add<eng::Image>();
        popup->button = eng::CreateEntity("Button", &panel.GetTransform()).Add<eng::Button>();
        popup->gameView = *view;
        root.SetActive(true);
    }
    // Four frames at ten a second are 0.4 s, enough for a fade in either direction to finish.
    void FadeFully() { rig.Frame(4); }
    static int Dialogs() { return GlobalState::IsDialogShown().Count(); }

    ClockRig rig;
    GameView* view = nullptr;
    GenericPopup* popup = nullptr;
};

TEST_F(GenericPopupTest, AShownPopupCountsAsOneDialogUntilItStartsToHide)
{
    test_support::LogCapture log;
    EXPECT_TRUE(popup->Show("Airlift", "The supplies have landed.", "sprites/ui/Chip", false));
    EXPECT_EQ(popup->title.Get()->Text(), "Airlift");
    EXPECT_EQ(popup->body.Get()->Text(), "The supplies have landed.");
    EXPECT_NE(popup->image.Get()->sprite, nullptr);
    EXPECT_TRUE(popup->cloak.Get()->Enabled()) << "no interaction behind it";
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_FALSE(popup->Show("Again", "", "", true)) << "refused while it fades in";
    FadeFully();
    EXPECT_FALSE(popup->Show("Again", "", "", true)) << "and while it is open";
    // A refused Show leaves the first popup's title in place and is not counted as a second
    // dialog.
    EXPECT_EQ(popup->title.Get()->Text(), "Airlift");
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(log.At("Warning").empty());

    popup->button.Get()->onClick.Invoke();
    EXPECT_EQ(Dialogs(), 0) << "released when the fade-out starts";
    EXPECT_FALSE(popup->Show("Again", "", "", true)) << "still fading out";
    FadeFully();
    popup->CloseAll(); // closed: nothing happens
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(GenericPopupTest, MissingPicturesAreReportedAndThePopupStillShows)
{
    struct Case {
        const char* path;
        const char* warning;
    };
    const std::vector<Case> cases {
        { "sprites/ui/NoSuchPicture",
            "GameDialog image 'sprites/ui/NoSuchPicture' is not found. Popup title: 'News'." },
        { "", "GameDialog with title: 'News', has no image specified." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Captured afresh for each case: the comparison below expects exactly one warning and
        // would otherwise also see the one from the case before.
        test_support::LogCapture log;
        EXPECT_TRUE(popup->Show("News", "Body", c.path, true));
        EXPECT_FALSE(popup->cloak.Get()->Enabled()) << "interaction allowed";
        EXPECT_EQ(log.At("Warning"), (std::vector<std::string> { c.warning }));
        // Closes the popup while it is still fading in. The frames that follow let the fade-out
        // finish, because Show is refused until then and the next case would fail.
        popup->CloseAll();
        FadeFully();
        EXPECT_EQ(Dialogs(), 0);
    }
}

} // namespace
} // namespace korvun::game::test
