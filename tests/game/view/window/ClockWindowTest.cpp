/*
 * Opens the desktop game screen in a real window and takes the clock's box for a pending speed
 * change through a series of states. The helper loads the fixture level, copies the screen's
 * layout, joins it to the world and lets it run for some frames. The test then updates the box,
 * ticks once and checks visibility, text and icon, and for some cases a reference picture too. The
 * cases share one clock and depend on their order, since some expect the icon left by the case
 * before.
 */
#include "game/view/Clock.h"
#include "game/view/GameView.h"

#include "game/world/WorldController.h"

#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/view/StateSprite.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// The reference pictures carry this size in their names, so the window and the pictures have to
// change together.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// The desktop game screen from the game's own layout over the fixture level in a real window, its
/// headquarters placed.
class ClockWindowTest : public FixtureLevelWindowTest<kWidth, kHeight> {
protected:
    GameView* OpenDesktopScreen(eng::Engine& engine)
    {
        WorldController* world = OpenFixtureLevel(engine);
        if (world == nullptr) return nullptr;
        world->desktopLayout = true;
        // The level has to be open by now, as it comes from the fixture folder while the screen's
        // layout comes from the game's own data. This folder stays in use until the helper
        // returns, frames included.
        test_support::ScopedPackagedData game_data { kSource / "data" };
        auto& canvas = eng::CreateEntity("Interface").Add<eng::Canvas>();
        GameView* view
            = eng::Copy(*eng::Resources::LoadTemplate("PC/prefabs/hud/GameView"), &canvas.GetEntity().GetTransform())
                  .Get<GameView>();
        if (view == nullptr || !view->Join(*world)) return nullptr;
        world->PlaceNexus(*world->FindZone("Echo"));
        world->dialogs.clear(); // the welcome would cover the map
        for (int frame = 0; frame < 30; ++frame)
            engine.Tick();
        return view;
    }
};

TEST_F(ClockWindowTest, ThePendingSpeedChangeBoxTellsWhoAskedAndCountsDownToTheResume)
{
    eng::Engine engine(*backend);
    GameView* view = OpenDesktopScreen(engine);
    ASSERT_NE(view, nullptr);
    Clock* clock = view->clock.Get();
    ASSERT_NE(clock, nullptr);
    eng::Entity* box = clock->pendingBox.Get();
    ASSERT_NE(box, nullptr) << "the desktop clock has the box";
    EXPECT_FALSE(box->ActiveInHierarchy()) << "no request before the match asks";

    struct Case {
        const char* what;
        bool show;
        bool incoming;
        bool timer;
        float secondsLeft;
        const char* text;
        std::optional<std::string> icon; ///< The icon's look; none where the case leaves it as it was.
        const char* screenshot; ///< The reference the frame is compared with, if any.
    };
    // The seconds are shown to the nearest whole number, 3.4 as 3 and 0.6 as 1; rounding up would
    // give 4 and cutting off would give 0. While the timer runs, the text is the same whoever
    // asked. The last case hides the box, yet its text and icon are still updated.
    const std::vector<Case> cases {
        { "the other player asks", true, true, false, 0.0f, "The other player has requested a speed change.",
            "incoming", "pending_speed_incoming_1280x720.png" },
        { "this player asks", true, false, false, 0.0f, "You have requested a speed change.", "outgoing", nullptr },
        { "both agreed: the countdown", true, false, true, 3.4f, "The game will resume in 3", std::nullopt,
            "pending_speed_resume_1280x720.png" },
        { "the countdown's last second", true, true, true, 0.6f, "The game will resume in 1", std::nullopt, nullptr },
        { "the request answered", false, false, false, 0.0f, "You have requested a speed change.", "outgoing",
            nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before the update, so a case without an icon can require that the look did not
        // change. Both countdown cases thus expect the "outgoing" left by the second case.
        const std::string before = clock->pendingIcon.Get()->GetState();
        clock->UpdatePendingBox(c.show, c.incoming, c.timer, c.secondsLeft);
        engine.Tick();
        EXPECT_EQ(box->ActiveInHierarchy(), c.show);
        EXPECT_EQ(clock->pendingText.Get()->Text(), c.text);
        EXPECT_EQ(clock->pendingIcon.Get()->GetState(), c.icon.value_or(before));
        if (c.screenshot != nullptr) ExpectNextFrame(engine, "clock", c.screenshot);
    }
}

} // namespace
} // namespace korvun::game::test
