/*
 * Steps the headless backend frame by frame and checks that time, input, application events and
 * draw lists follow from the frames run rather than from the host. Most tests go through a harness
 * that ties an engine to its backend: settings, scripts or entities go in first, steps follow, and
 * the results are read from the engine, the backend or the global Time. Time and CreateEntity take
 * no engine as an argument, so the harness is built before they are used. The test of queued input
 * polls a bare backend instead.
 */
#include "eng/backends/headless/HeadlessBackend.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/input/InputScript.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace eng {
namespace {

TEST(HeadlessBackendTest, FrameTimeFollowsTheTargetFrameRate)
{
    struct Case {
        int target_frame_rate;
        double frame_seconds;
    };
    // Rates of 0 and -1 give no frame length of their own, so the backend is expected to fall back
    // to a sixtieth of a second.
    const Case cases[] = { { 60, 1.0 / 60 }, { 30, 1.0 / 30 }, { 0, 1.0 / 60 }, { -1, 1.0 / 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target_frame_rate);
        // A new harness for each case restarts the clock and the counters, which makes the totals
        // after three steps exact: at 30 frames a second, 3 frames and 0.1 s.
        test::Harness harness;
        FrameSettings settings;
        settings.target_frame_rate = c.target_frame_rate;
        // The count is stored but must not stretch the frame: at 60 it stays 1/60 s, not 2/60.
        settings.vsync_count = 2;
        harness.GetEngine().ApplyFrameSettings(settings);
        EXPECT_EQ(harness.GetBackend().AppliedFrameSettings().vsync_count, 2);
        harness.Step(3);
        EXPECT_EQ(harness.GetBackend().FrameSeconds(), c.frame_seconds);
        EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(c.frame_seconds));
        // Read off a clock that starts an hour up, so exact to a nanosecond rather than to the last bit.
        EXPECT_NEAR(Time::realtimeSinceStartup(), 3 * c.frame_seconds, 1e-9);
        EXPECT_EQ(Time::frameCount(), 3);
        EXPECT_EQ(harness.GetBackend().FramesPresented(), 3);
    }
}

TEST(HeadlessBackendTest, WallTimeStartsAtTheConfiguredEpochAndMovesWithTheFrames)
{
    using namespace std::chrono;
    Clock::UtcTime epoch = sys_days { year { 2031 } / March / 14 } + hours { 9 };
    test::Harness harness(epoch);
    EXPECT_EQ(harness.GetEngine().GetClock().NowUtc(), epoch);
    FrameSettings four;
    four.target_frame_rate = 4;
    harness.GetEngine().ApplyFrameSettings(four);
    harness.Step(6);
    // Six frames at four a second are 6 x 0.25 s = 1.5 s.
    EXPECT_EQ(harness.GetEngine().GetClock().NowUtc(), epoch + milliseconds { 1500 });
    // Without an epoch the clock starts at a fixed date, not the host's.
    EXPECT_EQ(HeadlessBackend().GetVirtualClock().NowUtc(), sys_days { year { 2020 } / January / 1 });
}

TEST(HeadlessBackendTest, ScriptedInputArrivesInItsFrameOnly)
{
    test::Harness harness;
    InputScript script;
    // Script frames count from one: the first step is frame 1 and still finds the key up.
    script.PressKey(2, Key::Space).ReleaseKey(3, Key::Space);
    harness.GetBackend().SetInputScript(script);
    Input& input = harness.GetEngine().GetInput();
    harness.Step();
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    harness.Step();
    EXPECT_TRUE(input.KeyDown(Key::Space));
    harness.Step();
    EXPECT_TRUE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
}

TEST(HeadlessBackendTest, QueuedInputAndAppEventsArriveAtTheNextFrame)
{
    HeadlessBackend backend;
    Input input;
    backend.QueueInput([](Input& fed) { fed.TypeText("go"); });
    AppEvents focus;
    focus.focus = false;
    AppEvents memory;
    memory.low_memory = true;
    backend.QueueAppEvents(focus);
    // Both land in one poll and must merge: the second leaves focus unset and may not wipe the
    // first one's false.
    backend.QueueAppEvents(memory);

    AppEvents events;
    backend.PollEvents(input, events);
    EXPECT_EQ(input.TypedText(), "go");
    EXPECT_EQ(events.focus, false);
    EXPECT_TRUE(events.low_memory);
    EXPECT_FALSE(events.quit_requested);

    AppEvents next;
    input.BeginFrame(1.0);
    // The first poll emptied the queues, so nothing is delivered twice.
    backend.PollEvents(input, next);
    EXPECT_EQ(input.TypedText(), "");
    EXPECT_FALSE(next.focus.has_value());
    EXPECT_FALSE(next.low_memory);
    EXPECT_TRUE(backend.IsHeadless());
}

TEST(HeadlessBackendTest, FramesBuildADrawListOnlyWhileOneIsAskedFor)
{
    test::Harness harness;
    CreateEntity("Camera").Add<Camera>();
    CreateEntity("Token").Add<SpriteRenderer>().sprite = Sprite::Create(std::make_shared<Texture>(4, 4));
    // Read again after later frames and switches, so the backend has to refill and clear this same
    // list.
    const DrawList& list = harness.GetBackend().GetRender().LastDrawList();
    harness.Step(2);
    EXPECT_FALSE(harness.GetBackend().KeepsDrawList());
    EXPECT_TRUE(list.IsEmpty()) << "nothing draws it, nothing asked for it";

    harness.GetBackend().KeepDrawList(true);
    harness.Step();
    ASSERT_EQ(list.passes.size(), 1u);
    EXPECT_EQ(list.passes[0].items.size(), 1u);

    harness.GetBackend().KeepDrawList(false);
    EXPECT_TRUE(list.IsEmpty()) << "the last list is let go";
    harness.Step();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(HarnessTest, RunUntilStopsWhenTheConditionHoldsOrTheFramesRunOut)
{
    test::Harness harness;
    EXPECT_TRUE(harness.RunUntil([] { return Time::frameCount() == 5; }, 10));
    EXPECT_EQ(Time::frameCount(), 5);
    // The counter goes on from 5, and the limit of 3 frames ends it at 8.
    EXPECT_FALSE(harness.RunUntil([] { return false; }, 3));
    EXPECT_EQ(Time::frameCount(), 8);
    // The condition is tested before a frame is run, so a limit of zero can still succeed.
    EXPECT_TRUE(harness.RunUntil([] { return true; }, 0));
}

} // namespace
} // namespace eng
