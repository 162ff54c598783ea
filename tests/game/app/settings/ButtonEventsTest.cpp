/*
 * Feeds a ButtonEvents component hand-made key edges and checks which callbacks hear a press or
 * release, and in what order. A case registers recorders against bindings, Frame turns two sets of
 * key codes into one Update, and the callbacks append to `heard`, which is cleared between stages.
 * A press leaves records in `pressed` that later decide who hears the release, so a key goes up
 * before it is pressed again. The capture flag and the shared settings outlive a fixture, so
 * TearDown puts them back.
 */
#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"

#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedFoundationServices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using I = ButtonEvent::Ident;

int32_t Code(eng::Key key)
{
    return eng::KeyCode(key);
}

/// A scene's key listener fed key edges by hand, with callbacks that write down what reached them.
class KeyListener : public ::testing::Test {
protected:
    // ButtonEvent::Get hands out shared records, so the bindings are applied again before each
    // case. The members below, the temporary folder among them, are already built when this runs.
    void SetUp() override { ButtonEvent::ApplyStoredBindings(); }
    void TearDown() override
    {
        // The flag is static: a case that set it and stopped before any press would make the next
        // case lose its first one.
        ButtonEvents::ignoreNextPress = false;
        // Wait while the strategy and the temporary folder still exist; the folder member is
        // destroyed after TearDown. The reference cast throws std::bad_cast if the settings use
        // another kind of strategy.
        dynamic_cast<korvun::engine::FileStreamStrategy&>(*App::sharedSettings().fileStrategy).WaitForBackgroundWrite();
        App::ForgetSharedSettings();
    }

    /// One frame in which these codes went down and these went up.
    void Frame(std::set<int32_t> down, std::set<int32_t> up = {})
    {
        // The lambdas report edges, not held keys, so a code has to be passed again to count in a
        // later frame. The last argument is false for a frame that holds releases alone.
        listener.Update([&down](int32_t code) { return down.count(code) > 0; },
            [&up](int32_t code) { return up.count(code) > 0; }, !down.empty());
    }

    /// A callback named `name` that records "name down A" or "name up A" and answers `consumes`.
    ButtonEvents::ButtonCallback Recorder(const std::string& name, bool consumes = false)
    {
        // A freshly built recorder with the same name matches one registered earlier, which the
        // removal case relies on. Two recorders on one binding therefore need different names.
        return { this, name, [this, name, consumes](const ButtonEvents::Key& key) {
                    heard.push_back(name + " " + key.ToString());
                    return consumes;
                } };
    }

    // Members are built top down and destroyed bottom up: the folder exists before the services
    // and the harness and outlives both, and the entity is created once the harness is there.
    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    eng::test::Harness harness;
    ButtonEvents& listener = eng::CreateEntity("Keys").Add<ButtonEvents>();
    std::vector<std::string> heard;
};

TEST_F(KeyListener, OneKeyOfTwoBindingsReachesBothInTheOrderTheyWereFirstListenedFor)
{
    const ButtonEvent& previous = ButtonEvent::Get(I::previous_zone); // A is its alternative
    const ButtonEvent& left = ButtonEvent::Get(I::camera_left); // and this one's key
    listener.RegisterKeyDown(previous, Recorder("previous"));
    listener.RegisterKeyDown(left, Recorder("left"));
    listener.RegisterKeyUp(previous, Recorder("previous released"));
    listener.RegisterKeyUp(left, Recorder("left released"));

    // A matches both bindings. `previous` was registered first, so it hears first and gets record
    // 0.
    Frame({ Code(eng::Key::A) });
    EXPECT_EQ(heard, (std::vector<std::string> { "previous A", "left A" }));
    ASSERT_EQ(listener.pressed.size(), 2u) << "each binding keeps its own record";
    EXPECT_EQ(listener.pressed[0].buttonEvent, &previous);
    EXPECT_EQ(listener.pressed[1].buttonEvent, &left);
    EXPECT_TRUE(listener.IsPressed(previous));
    EXPECT_TRUE(listener.IsPressed(left));
    // Six steps add up to 0.1 seconds, so a step is a sixtieth of a second.
    harness.Step(6);
    EXPECT_NEAR(listener.Duration(Code(eng::Key::A)), 0.1f, 1e-4f);

    heard.clear();
    Frame({}, { Code(eng::Key::A) });
    EXPECT_EQ(heard, (std::vector<std::string> { "left released A", "previous released A" }))
        << "releases are handed out from the last record";
    EXPECT_TRUE(listener.pressed.empty());
    EXPECT_FALSE(listener.IsPressed(Code(eng::Key::A)));
    // -1 stands for a key that is not held, which keeps it apart from one pressed this instant.
    EXPECT_EQ(listener.Duration(Code(eng::Key::A)), -1.0f);
}

TEST_F(KeyListener, TheLastRegisteredHearsFirstAndAConsumingOneHidesThePressFromThoseBefore)
{
    const ButtonEvent& back = ButtonEvent::Get(I::back_button);
    const ButtonEvent& pause = ButtonEvent::Get(I::pause_time);
    listener.RegisterKeyDown(back, Recorder("screen"));
    listener.RegisterKeyDown(back, Recorder("window"));
    listener.RegisterKeyDown(back, Recorder("dialog"));
    listener.RegisterKeyDown(pause, Recorder("clock"));
    // Two orders meet here: within a binding the newest callback comes first, while between
    // bindings the one listened for first leads, so all of Escape precedes Space.
    Frame({ Code(eng::Key::Escape), Code(eng::Key::Space) });
    EXPECT_EQ(heard, (std::vector<std::string> { "dialog Escape", "window Escape", "screen Escape", "clock Space" }));

    heard.clear();
    // Both keys go up first, so that the next frame is a new press with no old records.
    Frame({}, { Code(eng::Key::Escape), Code(eng::Key::Space) });
    listener.RegisterKeyDown(back, Recorder("popup", true));
    Frame({ Code(eng::Key::Escape), Code(eng::Key::Space) });
    EXPECT_EQ(heard, (std::vector<std::string> { "popup Escape", "clock Space" }))
        << "the consumed press stops at the popup; the other binding still hears its own";
}

TEST_F(KeyListener, ThePressAfterTheCaptureFlagIsSwallowedAndSoIsItsRelease)
{
    const ButtonEvent& stats = ButtonEvent::Get(I::stats_window);
    listener.RegisterKeyDown(stats, Recorder("open"));
    listener.RegisterKeyUp(stats, Recorder("close"));
    ButtonEvents::ignoreNextPress = true;
    Frame({ Code(eng::Key::F) });
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ButtonEvents::ignoreNextPress) << "the flag lasts one press";
    EXPECT_FALSE(listener.IsPressed(stats));
    Frame({}, { Code(eng::Key::F) });
    EXPECT_TRUE(heard.empty()) << "no record was made, so no release is handed out";
    Frame({ Code(eng::Key::F) });
    EXPECT_EQ(heard, (std::vector<std::string> { "open F" }));
}

TEST_F(KeyListener, ABindingWithoutAMainKeyIsHeardThroughItsAlternative)
{
    // A copy, so that clearing its key leaves the shared record alone. The listener stores
    // addresses of bindings, so this local has to live through both frames.
    ButtonEvent alternative_only = ButtonEvent::Get(I::camera_forward);
    alternative_only.key = 0;
    listener.RegisterKeyDown(alternative_only, Recorder("forward"));
    Frame({ Code(eng::Key::W) });
    EXPECT_TRUE(heard.empty()) << "its main key is gone";
    Frame({ Code(eng::Key::UpArrow) });
    EXPECT_EQ(heard, (std::vector<std::string> { "forward UpArrow" }));
    EXPECT_TRUE(listener.IsPressed(Code(eng::Key::UpArrow)));
}

TEST_F(KeyListener, RemovingTheLastListenerForgetsTheBindingAndARegistrationLaterPutsItLast)
{
    const ButtonEvent& news = ButtonEvent::Get(I::news_reader);
    const ButtonEvent& region = ButtonEvent::Get(I::region_window);
    listener.RegisterKeyDown(news, Recorder("news"));
    listener.RegisterKeyDown(region, Recorder("region"));
    EXPECT_TRUE(listener.Remove(Recorder("news")));
    // The order goes from news, region to region alone, and then to region, news once news is
    // registered again.
    EXPECT_EQ(listener.listenfor, (std::vector<const ButtonEvent*> { &region }));
    EXPECT_FALSE(listener.Remove(Recorder("news"))) << "nothing left to remove";
    listener.RegisterKeyDown(news, Recorder("news"));
    EXPECT_EQ(listener.listenfor, (std::vector<const ButtonEvent*> { &region, &news }));
}

TEST_F(KeyListener, OneCallbackOnceABindingWhateverItsKind)
{
    test_support::LogCapture log;
    const ButtonEvent& command = ButtonEvent::Get(I::command_window);
    listener.RegisterKeyDown(command, Recorder("toggle"));
    // Both kinds share one list per binding, so the same callback as a release listener is refused
    // and the first entry stays a press listener.
    listener.RegisterKeyUp(command, Recorder("toggle"));
    EXPECT_TRUE(log.Contains("Warning",
        "Attempted to register a button listener, but it has already been registered! Key was command_window."));
    ASSERT_EQ(listener.listeners[&command].size(), 1u);
    EXPECT_TRUE(listener.listeners[&command][0].IsKeyDownListener);
}

TEST_F(KeyListener, ACallbackThatRemovesAnotherOrAddsOneDuringAPressCallsNeitherForThatPress)
{
    const ButtonEvent& ability = ButtonEvent::Get(I::ability_1);
    listener.RegisterKeyDown(ability, Recorder("removed"));
    // Registered second, so it runs before "removed" and can still take it out of the current
    // press.
    listener.RegisterKeyDown(ability, { this, "remover", [this, &ability](const ButtonEvents::Key&) {
                                           heard.push_back("remover");
                                           listener.Remove(Recorder("removed"));
                                           listener.RegisterKeyDown(ability, Recorder("added"));
                                           return false;
                                       } });
    Frame({ Code(eng::Key::Z) });
    EXPECT_EQ(heard, (std::vector<std::string> { "remover" }));
    heard.clear();
    Frame({}, { Code(eng::Key::Z) });
    // Now "added" is the newest and hears first. The remover then repeats both calls, with nothing
    // left to remove and "added" already registered.
    Frame({ Code(eng::Key::Z) });
    EXPECT_EQ(heard, (std::vector<std::string> { "added Z", "remover" }));
}

} // namespace
} // namespace korvun::game
