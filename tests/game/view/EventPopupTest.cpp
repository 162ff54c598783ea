/*
 * Drives the event popup through the real game view prefab and checks what a player would see,
 * which counters it holds and what it logs. Most tests share a fixture that builds a camera, a
 * canvas and the view, joins the view to a world and notes the starting counts of two global
 * switches. A test then posts dialogs, steps the harness so that the popup can open or close, and
 * reads the result from the labels, the panel position or the log. The scenario test builds its
 * own world in each round, because the scenario has to be filled in before the world starts from
 * it.
 */
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/UIArrow.h"

#include "game/world/GlobalState.h"
#include "game/world/ZoneController.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture world under the phone's game screen on a 540 x 960 screen, whose main camera shows 960 units of
/// height around the origin, so a world point's height on screen is its y plus 480.
class EventPopupTest : public testing::Test {
protected:
    EventPopupTest()
        : game_data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
    }
    void SetUp() override
    {
        // With the camera's half height of 480 below, 960 units fill 960 pixels, so one world unit
        // is one pixel and the visible x runs from -270 to 270. The placement cases rely on both
        // numbers.
        fixture.harness.GetBackend().GetRender().SetScreenSize(540, 960);
        eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
        camera_entity.tag = "MainCamera";
        camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
        camera = &camera_entity.Add<eng::Camera>();
        camera->orthographicSize = 480.0f;
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas->GetEntity().GetTransform())
                   .Get<GameView>();
        ASSERT_NE(view, nullptr);
        // Emptied before the view joins, so that the first dialog a test posts finds the popup
        // free and Show can return true.
        fixture.world->dialogs.clear();
        ASSERT_TRUE(view->Join(*fixture.world));
        fixture.harness.Step(1);
        popup = view->eventPopup.Get();
        ASSERT_NE(popup, nullptr) << "the game screen holds the event popup";
        // Read after joining and one step, so the tests compare against whatever the world and the
        // view already hold instead of assuming zero.
        dialogs_before = GlobalState::IsDialogShown().Count();
        limited_before = GlobalState::LimitedInteraction().Count();
    }
    /// The dialog on screen as "title|body"; empty when none shows.
    std::string Shown() const
    {
        // The current dialog is checked as well as the open state, so an empty string stands for
        // either one missing and the labels are not read for text left from an earlier dialog.
        if (!popup->IsOpen() || popup->current() == nullptr) return {};
        return popup->title.Get()->Text() + "|" + popup->body.Get()->Text();
    }
    eng::Vector2 Panel() const { return popup->popup.Get()->AnchoredPosition(); }

    // Members are built in this order and destroyed in reverse: the world exists before the
    // packaged data is set up and outlives it.
    FixtureWorld fixture;
    test_support::ScopedPackagedData game_data;
    eng::Camera* camera = nullptr;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    EventPopup* popup = nullptr;
    int32_t dialogs_before = 0;
    int32_t limited_before = 0;
};

TEST_F(EventPopupTest, DialogsPostedTogetherShowOneAfterAnotherInOrderAndGiveBackTheirHolds)
{
    EXPECT_TRUE(popup->Show("Flood", "The river rises.", "", true));
    EXPECT_FALSE(popup->Show("Convoy", "Supplies arrived.", "", true)) << "only the first shows at once";
    EXPECT_FALSE(popup->Show("Strike", "An air strike hit.", "", true));
    // Counted before any frame has run: the two waiting dialogs hold the switches from the moment
    // they are posted, not from the moment they show.
    EXPECT_EQ(GlobalState::IsDialogShown().Count(), dialogs_before + 3) << "every accepted dialog holds time";
    EXPECT_EQ(GlobalState::LimitedInteraction().Count(), limited_before + 3);
    std::vector<std::string> seen;
    for (int round = 0; round < 3; ++round) {
        // The steps give the next dialog time to open after the previous OnOk. The loop only
        // records, and the order is compared once all three are closed.
        fixture.harness.Step(20);
        seen.push_back(Shown());
        popup->OnOk();
    }
    fixture.harness.Step(20);
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "Flood|The river rises.", "Convoy|Supplies arrived.", "Strike|An air strike hit." }));
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(popup->PopUpQueueEmpty());
    EXPECT_EQ(GlobalState::IsDialogShown().Count(), dialogs_before) << "both switches are back where they were";
    EXPECT_EQ(GlobalState::LimitedInteraction().Count(), limited_before);
}

TEST_F(EventPopupTest, SuppressingDialogsClosesTheShownOneDropsTheWaitingOnesAndRefusesNewOnes)
{
    popup->Show("Flood", "The river rises.", "", true);
    popup->Show("Convoy", "Supplies arrived.", "", true);
    fixture.harness.Step(20);
    popup->SupressAllDialogs(true);
    // A false result here does not mean queued, as it does for a second dialog in normal use. The
    // empty queue and the restored counts below show that this dialog was neither kept nor
    // counted.
    EXPECT_FALSE(popup->Show("Strike", "An air strike hit.", "", true)) << "held back while a bubble shows";
    fixture.harness.Step(20);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(popup->PopUpQueueEmpty());
    EXPECT_EQ(GlobalState::IsDialogShown().Count(), dialogs_before) << "dropped dialogs give their holds back";
    EXPECT_EQ(GlobalState::LimitedInteraction().Count(), limited_before);
    popup->SupressAllDialogs(false);
    EXPECT_TRUE(popup->Show("Strike", "An air strike hit.", "", true)) << "they come back when it hides";
}

TEST_F(EventPopupTest, ADialogForAPointIsPlacedClearOfItAndItsArrowTakesTheClosestSide)
{
    struct Expect {
        const char* name;
        eng::Vector2 point; ///< in the world: its height on screen is its y plus 480
        // Names the expected resting place of the panel, compared with the text worked out from
        // its position below.
        const char* place;
        // The side of the panel the arrow sits on, counted anticlockwise: 0 right, 1 top, 2 left,
        // 3 bottom. A point at y 96 is at 576 of 960 pixels, or 60%, so the panel goes to the
        // bottom anchor and the arrow to its top, 1.
        int32_t arrow;
    };
    const std::vector<Expect> cases {
        { "at 60% of the screen height: the bottom anchor", { 0, 96 }, "bottom", 1 },
        { "at 40%: the top anchor", { 0, -96 }, "top", 3 },
        { "at 80%: the centre", { 0, 288 }, "centre", 1 },
        { "far to the right: the right arrow", { 260, 0 }, "centre", 0 },
        { "far to the left: the left arrow", { -260, 0 }, "centre", 2 },
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        popup->Show("Camp", "Insurgents gather.", "", c.point, nullptr, true, EventPopup::Category::Default);
        // The position is compared for exact equality below, so the panel must have come to rest
        // first.
        fixture.harness.Step(30);
        // The two anchors are told apart by height alone, while the centre needs both coordinates
        // to be zero. Anything else reads as "elsewhere" and matches no case.
        const std::string place = Panel().y == popup->bottomAnchor.y ? "bottom"
            : Panel().y == popup->topAnchor.y                        ? "top"
            : Panel() == eng::Vector2 {}                             ? "centre"
                                                                     : "elsewhere";
        EXPECT_EQ(place, c.place);
        EXPECT_EQ(popup->ShownArrow(), c.arrow);
        popup->OnOk();
        // Lets the dialog close before the next round; otherwise the next Show would queue behind
        // it and the old placement would be measured.
        fixture.harness.Step(20);
    }
    EXPECT_GT(popup->topAnchor.y, popup->bottomAnchor.y) << "the anchors lie under the top band, over the bottom one";
}

TEST_F(EventPopupTest, ADialogWithAZoneSelectsItAndAMissingPictureIsNamed)
{
    ZoneController& zone = fixture.Zone("Bravo");
    test_support::LogCapture log;
    EXPECT_TRUE(popup->Show("Camp", "Insurgents gather.", "images/none", &zone, true));
    // No frame is stepped in between, so the zone has to be selected within Show itself.
    EXPECT_EQ(fixture.world->selected, &zone);
    EXPECT_TRUE(log.Contains("Warning", "ZonePopup image 'images/none' is not found. Popup title: 'Camp'."));
    EXPECT_FALSE(popup->image.Get()->GetEntity().ActiveSelf()) << "the dialog shows without it";
}

TEST_F(EventPopupTest, AHiddenPopupComesBackWithItsDialogOnlyWhenTheLastHideIsReleased)
{
    popup->Show("Flood", "The river rises.", "", true);
    fixture.harness.Step(20);
    eng::Entity& panel = popup->popup.Get()->GetEntity();
    // Hides are counted, not switched: two calls with true need two with false before the panel is
    // active again.
    popup->VisuallyHide(true);
    popup->VisuallyHide(true);
    EXPECT_FALSE(panel.ActiveSelf());
    popup->VisuallyHide(false);
    EXPECT_FALSE(panel.ActiveSelf()) << "one hide is still held";
    popup->VisuallyHide(false);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(Shown(), "Flood|The river rises.");
}

TEST(EventPopupScenarioTest, AScenariosDialogShowsThePictureOfItsOwnImagesFolderOrTheGamesOwn)
{
    const std::filesystem::path data = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
    struct Case {
        const char* what;
        const char* picture; ///< What the scenario's first dialog names.
        bool shown;
        float width; ///< The picture's width in pixels.
    };
    // The scenario's own picture is the 64-pixel money icon copied into its folder under a name the game lacks.
    const std::vector<Case> cases {
        { "the scenario's own picture, named as its file", "harbour.png", true, 64.0f },
        { "the scenario's own picture, named without extension", "harbour", true, 64.0f },
        { "a picture of the game", "unflag", true, 320.0f },
        { "a picture neither has", "lighthouse", false, 0.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, declared before the world so that it is still there while
        // the world is being destroyed.
        test_support::TempFolder folder;
        std::filesystem::create_directories(folder.Path() / "images");
        std::filesystem::copy_file(data / "sprites" / "hud" / "Money.png", folder.Path() / "images" / "harbour.png");
        auto scenario = LabScenario();
        scenario->path = folder.Path().string();
        // The first dialog takes its picture from the preview name, and its title and text from
        // the overview. All of them must be set before the world is launched from the scenario.
        scenario->meta.preview = c.picture;
        scenario->overview.first_popup_title = "Holding the coast";
        scenario->overview.first_popup_description = "The harbour must stay open.";
        FixtureWorld fixture(ScenarioLaunch(scenario));
        // Started before the view joins, so that a warning raised while the first dialog is
        // prepared is caught.
        test_support::LogCapture log;
        test_support::ScopedPackagedData game_data(data);
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        GameView* view
            = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas.GetEntity().GetTransform())
                  .Get<GameView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Join(*fixture.world));
        // The first dialog waits a moment after the map shows.
        fixture.harness.Step(20);
        EventPopup* popup = view->eventPopup.Get();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->current(), nullptr);
        EXPECT_EQ(popup->title.Get()->Text(), "Holding the coast");
        eng::Image* picture = popup->image.Get();
        EXPECT_EQ(picture->GetEntity().ActiveSelf(), c.shown);
        EXPECT_EQ(picture->sprite != nullptr, c.shown);
        // The width tells which file was loaded: 64 for the copy in the scenario's folder, 320 for
        // the game's own picture, and 0 stands for no sprite.
        EXPECT_EQ(picture->sprite != nullptr ? picture->sprite->rect.width : 0.0f, c.width);
        // Checked in both directions: a missing picture must be reported, and a found one must not
        // raise the warning.
        EXPECT_EQ(
            log.Contains("Warning",
                std::string("ZonePopup image '") + c.picture + "' is not found. Popup title: 'Holding the coast'."),
            !c.shown);
    }
}

} // namespace
} // namespace korvun::game::test
