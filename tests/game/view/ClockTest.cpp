/*
 * Drives the clock of the phone's game screen through its buttons and keys and checks three
 * results: the simulator's speed, the look of each button and the messages in the error box. The
 * view is copied from the game's own layout, given an error box, joined to a fixture world and
 * stepped once before a test begins. A region's speed lock, a shown dialog, a missing headquarters
 * and an open window each limit what a press can do, and the tests raise these limits one at a
 * time.
 */
#include "game/view/Clock.h"
#include "game/view/GameView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/world/GlobalState.h"
#include "tests/game/world/FixtureWorld.h"

#include "foundation/view/ErrorBox.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Speed = Simulator::GameSpeed;
using Button = Clock::Button;

/// The fixture world with the phone's game screen from the game's own layout over it and an error box.
class ClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        {
            // The source tree's data folder is used only inside this block, which is enough to
            // load the template and copy it.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"));
            view = copy.Get<GameView>();
        }
        ASSERT_NE(view, nullptr);
        clock = view->clock.Get();
        ASSERT_NE(clock, nullptr);
        view->errorBox = eng::CreateEntity("Errors").Add<korvun::engine::ErrorBox>();
        ASSERT_TRUE(view->Join(*fixture.world));
        fixture.harness.Step(1);
    }
    std::vector<std::string> Refusals() const
    {
        std::vector<std::string> shown;
        for (const auto& error : view->errorBox.Get()->errors)
            shown.push_back(error.message);
        return shown;
    }
    ButtonEvents::Key KeyOf(ButtonEvent::Ident ident) const { return { 0, &ButtonEvent::Get(ident), 0.0f }; }

    FixtureWorld fixture;
    GameView* view = nullptr;
    Clock* clock = nullptr;
};

TEST_F(ClockTest, ASpeedBelowTheRegionsLockIsRefusedWithItsReason)
{
    // The lock is the slowest speed the region allows. A press for exactly the locked speed is
    // accepted, one below it is refused with a message.
    struct Case {
        Speed lock;
        std::function<void(Clock&)> press;
        Speed expected;
        const char* refusal; ///< none when the press is allowed
    };
    const std::vector<Case> cases = {
        { Speed::Play, [](Clock& c) { c.OnPause(); }, Speed::Play, "pause disabled" },
        { Speed::Play, [](Clock& c) { c.OnPlay(); }, Speed::Play, nullptr },
        { Speed::Play, [](Clock& c) { c.OnFastForward(); }, Speed::Fast, nullptr },
        { Speed::Fast, [](Clock& c) { c.OnPlay(); }, Speed::Fast, "play disabled" },
        { Speed::Faster, [](Clock& c) { c.OnFastForward(); }, Speed::Faster, "fast forward disabled" },
        { Speed::Faster, [](Clock& c) { c.OnFasterForward(); }, Speed::Faster, nullptr },
        { Speed::Pause, [](Clock& c) { c.OnPause(); }, Speed::Pause, nullptr },
    };
    for (const Case& c : cases) {
        // Lowering the lock first lets the speed drop to Play whatever the previous case left.
        // Raising it afterwards pulls the speed up: with a lock of Fast the refused OnPlay leaves
        // Fast, not the Play set just before.
        fixture.Region().SetLockToSpeed(Speed::Pause);
        fixture.Clock().SetSpeedInterval(Speed::Play);
        fixture.Region().SetLockToSpeed(c.lock);
        // Cleared after the locks are set, so only messages from the press itself are compared.
        view->errorBox.Get()->errors.clear();
        c.press(*clock);
        SCOPED_TRACE(std::string("lock ") + GameSpeedName(c.lock) + ", expecting " + GameSpeedName(c.expected));
        EXPECT_EQ(fixture.Clock().GetGameSpeed(), c.expected);
        if (c.refusal == nullptr)
            EXPECT_TRUE(Refusals().empty());
        else
            EXPECT_EQ(Refusals(), std::vector<std::string> { c.refusal });
    }
}

TEST_F(ClockTest, TheButtonsLightTheSpeedChosenAndUberTwicePauses)
{
    // The faster speed lights two buttons: fast is plainly on while faster has a look of its own.
    clock->OnFasterForward();
    EXPECT_EQ(clock->LookOf("fast"), "on");
    EXPECT_EQ(clock->LookOf("faster"), "fasterfast");
    EXPECT_EQ(clock->LookOf("play"), "off");
    clock->OnPause();
    EXPECT_EQ(clock->LookOf("pause"), "on");
    EXPECT_EQ(clock->LookOf("fast"), "off");
    clock->OnUberFast();
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Uber);
    // Pressing uber while it is already running acts as a pause, and the selected button follows.
    clock->OnUberFast();
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Pause);
    EXPECT_EQ(clock->selected, Button::Pause);
}

TEST_F(ClockTest, WhileADialogHoldsTimeThePauseIsRedAndAPressWaitsForItToClose)
{
    // This hold is reached through a static call and not through the fixture, so the Release with
    // the same name below must happen before the test ends.
    GlobalState::IsDialogShown().Retain("decision");
    // The clock takes notice of the dialog on its next step, not at the moment of the hold.
    fixture.harness.Step(1);
    EXPECT_TRUE(clock->isForcePaused);
    EXPECT_EQ(clock->LookOf("pause"), "red");
    clock->OnFastForward();
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Fast) << "the speed still changes";
    EXPECT_EQ(clock->LookOf("pause"), "red") << "but the lights stay red";
    EXPECT_EQ(clock->LookOf("fast"), "off");
    GlobalState::IsDialogShown().Release("decision");
    // The step after the release lights the speed chosen meanwhile; no second press is needed.
    fixture.harness.Step(1);
    EXPECT_FALSE(clock->isForcePaused);
    EXPECT_EQ(clock->LookOf("fast"), "on");
    EXPECT_EQ(clock->LookOf("pause"), "off");
}

TEST_F(ClockTest, ThePauseKeyPressedTwiceReturnsToTheSpeedBeforeIt)
{
    using Ident = ButtonEvent::Ident;
    EXPECT_FALSE(clock->OnFasterButton(KeyOf(Ident::fastest_time))) << "no keys before the headquarters stands";
    fixture.world->PlaceNexus(fixture.Zone("Echo"));
    // True means the key changed something. A key that is blocked or asks for the present speed
    // returns false.
    ASSERT_TRUE(clock->OnFasterButton(KeyOf(Ident::fastest_time)));
    EXPECT_FALSE(clock->OnFasterButton(KeyOf(Ident::fastest_time))) << "already at that speed";
    // Pausing from Faster remembers that speed, which the second press of the same key restores.
    ASSERT_TRUE(clock->OnPauseButton(KeyOf(Ident::pause_time)));
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Pause);
    // A step passes so that the clock has a chance to mistake this pause for a forced one, which
    // would block the next key.
    fixture.harness.Step(1);
    ASSERT_TRUE(clock->OnPauseButton(KeyOf(Ident::pause_time))) << "the player's own pause does not hold the keys";
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Faster);

    // An open window blocks the key even though the headquarters stands, and the speed is left
    // alone.
    view->openWindows.Retain("command");
    EXPECT_FALSE(clock->OnPauseButton(KeyOf(Ident::pause_time))) << "no keys under an open window";
    EXPECT_EQ(fixture.Clock().GetGameSpeed(), Speed::Faster);
    view->openWindows.Release("command");
}

} // namespace
} // namespace korvun::game::test
