/*
 * Plays recorded input events into an Input object frame by frame and compares what can be
 * observed with expected text. Scripts are built by chained calls, parsed from JSON or loaded from
 * a file. RunFrames turns a script into one line per frame, so the coded and the JSON version can
 * share a single expected run. Parsing reports failure through an empty result together with a
 * reason in the error string.
 */
#include "eng/input/InputScript.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::Key;
using eng::TouchPhase;

/// What a game would notice in each frame, as text, so a whole run compares in one assertion.
std::vector<std::string> RunFrames(const eng::InputScript& script, int frames)
{
    eng::Input input;
    std::vector<std::string> seen;
    for (int frame = 0; frame < frames; ++frame) {
        input.BeginFrame(frame / 60.0);
        script.Feed(frame, input);
        std::string line = std::to_string(frame) + ":";
        for (const eng::Touch& touch : input.Touches()) {
            // Indexed by the phase's numeric value, so the names must stay in the order of the
            // TouchPhase enumerators.
            static const char* phases[] = { "began", "moved", "stationary", "ended", "canceled" };
            line += " touch" + std::to_string(touch.finger_id) + "=" + phases[static_cast<int>(touch.phase)] + "@"
                + std::to_string(static_cast<int>(touch.position.x)) + ","
                + std::to_string(static_cast<int>(touch.position.y));
        }
        for (Key key : { Key::Space, Key::A, Key::Mouse0 }) {
            if (input.KeyDown(key)) line += " down:" + eng::KeyName(key);
            if (input.KeyUp(key)) line += " up:" + eng::KeyName(key);
        }
        if (!input.TypedText().empty()) line += " text:" + input.TypedText();
        if (input.WheelDelta().y != 0) line += " wheel:" + std::to_string(static_cast<int>(input.WheelDelta().y));
        seen.push_back(line);
    }
    return seen;
}

// The bare first and last lines matter too: they show that nothing arrives before its frame and
// that nothing is left over after the last event.
const std::vector<std::string> kExpectedRun = {
    "0:",
    "1: touch0=began@100,200",
    "2: touch0=moved@110,200",
    "3: touch0=ended@110,200 down:Space",
    "4: up:Space text:hi",
    "5: wheel:2",
    "6:",
};

TEST(InputScriptTest, EventsArriveInTheFramesTheyAreStampedWith)
{
    eng::InputScript script;
    // Added out of frame order on purpose: the script sorts by frame.
    script.TypeText(4, "hi").ReleaseKey(4, Key::Space);
    script.TouchBegan(1, 0, { 100, 200 }).TouchMoved(2, 0, { 110, 200 }).TouchEnded(3, 0, { 110, 200 });
    script.PressKey(3, Key::Space).Wheel(5, { 0, 2 });

    EXPECT_EQ(RunFrames(script, 7), kExpectedRun);
    // The last frame is the highest stamp, which here belongs to the wheel event.
    EXPECT_EQ(script.LastFrame(), 5);
}

TEST(InputScriptTest, JsonScriptPlaysLikeTheSameScriptBuiltInCode)
{
    std::string error;
    // A key can be given by name or by number: the release uses 32, and the shared expected run
    // requires it to match the press of "Space".
    std::optional<eng::InputScript> script = eng::InputScript::FromJsonText(R"({ "events": [
        { "frame": 1, "event": "touch_began", "finger": 0, "x": 100, "y": 200 },
        { "frame": 2, "event": "touch_moved", "finger": 0, "x": 110, "y": 200 },
        { "frame": 3, "event": "touch_ended", "finger": 0, "x": 110, "y": 200 },
        { "frame": 3, "event": "key_down", "key": "Space" },
        { "frame": 4, "event": "key_up", "key": 32 },
        { "frame": 4, "event": "text", "text": "hi" },
        { "frame": 5, "event": "wheel", "x": 0, "y": 2 } ] })",
        error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(RunFrames(*script, 7), kExpectedRun);
}

TEST(InputScriptTest, MouseEventsFromJsonDriveTheMouseTouch)
{
    std::string error;
    std::optional<eng::InputScript> script = eng::InputScript::FromJsonText(R"({ "events": [
        { "frame": 0, "event": "mouse_move", "x": 5, "y": 6 },
        { "frame": 1, "event": "mouse_down", "button": 0, "x": 5, "y": 6 },
        { "frame": 2, "event": "mouse_up", "button": 0, "x": 5, "y": 6 } ] })",
        error);
    ASSERT_TRUE(script) << error;
    // The mouse shows up as a touch with finger id -1 and as the key Mouse0. Moving it without a
    // button down creates no touch, so frame 0 stays bare.
    EXPECT_EQ(RunFrames(*script, 4),
        (std::vector<std::string> {
            "0:", "1: touch-1=began@5,6 down:Mouse0", "2: touch-1=ended@5,6 up:Mouse0", "3:" }));
}

TEST(InputScriptTest, MalformedScriptsAreRefusedWithAReason)
{
    // The cases cover broken JSON, wrong container types, missing fields, and values of the wrong
    // type or out of range. A frame must be a whole number that is not negative; the last entry is
    // 2^64 - 1, which does not fit a signed 64-bit number.
    const char* bad_scripts[] = {
        "",
        "{",
        "[]",
        R"({ "events": {} })",
        R"({ "events": [ 3 ] })",
        R"({ "events": [ { "event": "key_down", "key": 32 } ] })",
        R"({ "events": [ { "frame": -1, "event": "key_down", "key": 32 } ] })",
        R"({ "events": [ { "frame": 1.5, "event": "key_down", "key": 32 } ] })",
        R"({ "events": [ { "frame": 1, "event": "jump" } ] })",
        R"({ "events": [ { "frame": 1, "event": "key_down", "key": "Banana" } ] })",
        R"({ "events": [ { "frame": 1, "event": "key_down", "key": 99999 } ] })",
        R"({ "events": [ { "frame": 1, "event": "touch_began", "finger": 0, "x": "left", "y": 0 } ] })",
        R"({ "events": [ { "frame": 1, "event": "touch_began", "x": 0, "y": 0 } ] })",
        R"({ "events": [ { "frame": 1, "event": "mouse_down", "button": 9, "x": 0, "y": 0 } ] })",
        R"({ "events": [ { "frame": 1, "event": "text" } ] })",
        R"({ "events": [ { "frame": 18446744073709551615, "event": "key_down", "key": 32 } ] })",
    };
    for (const char* text : bad_scripts) {
        // A fresh string for each text, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(eng::InputScript::FromJsonText(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(InputScriptTest, LoadsFromAFileAndReportsAMissingOne)
{
    const test_support::TempFolder temp("input_script_test");
    const std::filesystem::path& folder = temp.Path();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. A named stream could still hold the text in its buffer.
    std::ofstream(folder / "taps.json") << R"({ "events": [ { "frame": 2, "event": "key_down", "key": "A" } ] })";

    std::string error;
    std::optional<eng::InputScript> script = eng::InputScript::LoadFile(folder / "taps.json", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Events().size(), 1u);
    EXPECT_EQ(script->Events()[0].key, Key::A);
    EXPECT_EQ(script->Events()[0].frame, 2);

    EXPECT_FALSE(eng::InputScript::LoadFile(folder / "missing.json", error));
    // The reason has to name the file, so a reader can tell which path was wrong.
    EXPECT_NE(error.find("missing.json"), std::string::npos);
}

} // namespace
