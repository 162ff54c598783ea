/*
 * Checks the static debug-drawing calls by what they leave behind: lines, texts and bubbles in
 * static containers, and segments queued on the line renderer as frames run. The fixture links
 * DebugLines to a Lines2D before switching their object on, and empties the containers before and
 * after its tests, since they outlive a single scene. Shape tests read a key's lines through Kept
 * and compare them with worked geometry. The last two tests look at drawing with no usable
 * instance and at destroying it.
 */
#include "game/view/DebugLines.h"

#include "game/world/Lattice.h"

#include "tests/game/world/SimulatorClockTestAccess.h"
#include "tests/support/LogCapture.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using korvun::engine::DebugLines;
using korvun::engine::Lines2D;
using Line = std::pair<eng::Vector2, eng::Vector2>;

/// A scene with the debug-drawing service over its line renderer; the kept drawings start empty.
class DebugLinesTest : public testing::Test {
protected:
    DebugLinesTest()
    {
        harness.GetBackend().KeepDrawList(true); // the lines are drawn while the frame's list is built
        // The object stays off until lines2d is set. DebugLines added to an active object without
        // a renderer reports an error and does not become the shared instance.
        eng::Entity& object = eng::CreateEntity("Debug");
        object.SetActive(false);
        renderer = &object.Add<Lines2D>();
        lines = &object.Add<DebugLines>();
        lines->lines2d = *renderer;
        object.SetActive(true);
        DebugLines::Clear(false, false);
    }
    ~DebugLinesTest() override
    {
        // The kept drawings and the real clock are static, so both are put back for the next test.
        // Only static calls are made, because one test has already destroyed `lines` by now.
        DebugLines::Clear(false, false);
        korvun::game::SimulatorClockTestAccess::SetRealTime(0.0f);
    }

    /// The kept lines of a key, as from and to.
    static std::vector<Line> Kept(const std::string& key)
    {
        std::vector<Line> kept;
        const auto found = DebugLines::permalines().find(key);
        if (found == DebugLines::permalines().end()) return kept;
        for (const Lines2D::LineBundle& bundle : found->second.bundles)
            kept.emplace_back(bundle.from, bundle.to);
        return kept;
    }

    eng::test::Harness harness;
    Lines2D* renderer = nullptr;
    DebugLines* lines = nullptr;
};

bool Near(eng::Vector2 a, eng::Vector2 b)
{
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

TEST_F(DebugLinesTest, LinesWithoutAKeyLastOneFrameAndKeyedOnesStayUntilCleared)
{
    int changes = 0;
    eng::Connection heard = lines->OnChange.Connect([&](DebugLines&) { ++changes; });
    DebugLines::DrawLine("", { 0, 0 }, { 1, 0 });
    DebugLines::DrawLine({ 0, 0 }, { 0, 1 });
    DebugLines::DrawLine("roads", { 0, 0 }, { 2, 2 }, { 1, 0, 0, 1 }, 3.0f);
    EXPECT_EQ(changes, 1) << "only the keyed line changes a kept drawing";
    harness.Step(1);
    EXPECT_EQ(renderer->previousSegments.size(), 3u) << "both one-frame lines and the kept one";
    harness.Step(1);
    ASSERT_EQ(renderer->previousSegments.size(), 1u) << "the kept line is queued again each frame";
    EXPECT_EQ(renderer->previousSegments[0].color, (eng::Color { 1, 0, 0, 1 }));

    struct Case {
        const char* name;
        bool textOnly, linesOnly;
        bool linesLeft, textsLeft;
    };
    const std::vector<Case> cases {
        { "texts only", true, false, true, false },
        { "lines only", false, true, false, true },
        { "both", false, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLines::DrawLine("zone", { 0, 0 }, { 1, 1 });
        DebugLines::DrawText("zone", "Alpha", { 1, 1 });
        // The flags narrow the clearing: textOnly leaves the lines, linesOnly leaves the texts,
        // and with neither set both go.
        DebugLines::Clear("zone", c.textOnly, c.linesOnly);
        EXPECT_EQ(DebugLines::permalines().contains("zone"), c.linesLeft);
        EXPECT_EQ(DebugLines::permatexts().contains("zone"), c.textsLeft);
        DebugLines::Clear("zone", false, false);
    }
    EXPECT_EQ(Kept("roads").size(), 1u) << "other keys keep theirs";
}

TEST_F(DebugLinesTest, ArrowHeadsAreAQuarterOfTheLineWithinEightToFifteen)
{
    struct Case {
        float length;
        float thickness; ///< The renderer's, which scales the heads.
        float head;
    };
    // A head is a quarter of the length, held between 8 and 15, then multiplied by the renderer's
    // thickness. 20 gives 5, raised to 8; 100 gives 25, cut to 15; 40 gives 10, and at thickness 2
    // it gives 20. Scaling comes after the limits, since 20 is above 15.
    const std::vector<Case> cases { { 20, 1, 8 }, { 100, 1, 15 }, { 40, 1, 10 }, { 40, 2, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        renderer->thickness = c.thickness;
        DebugLines::DrawArrow("arrow", { 0, 0 }, { c.length, 0 });
        const std::vector<Line> kept = Kept("arrow");
        ASSERT_EQ(kept.size(), 3u);
        // Stroke 0 is the shaft. The other two start at the tip and are c.head long; half of that
        // lies across the line, as the sine of thirty degrees is 0.5. The absolute value lets
        // either head be the upper one.
        for (size_t stroke = 1; stroke < 3; ++stroke) {
            EXPECT_TRUE(Near(kept[stroke].first, { c.length, 0 }));
            EXPECT_NEAR((kept[stroke].second - kept[stroke].first).Magnitude(), c.head, 1e-3f);
            EXPECT_NEAR(std::fabs(kept[stroke].second.y), c.head * 0.5f, 1e-3f) << "thirty degrees off the line";
        }
        DebugLines::Clear("arrow", false, false);
    }
}

TEST_F(DebugLinesTest, CirclesAndRectanglesFollowTheirSteps)
{
    DebugLines::DrawCircle("circle", { 10, 10 }, 3.0f, 1.0f);
    // Seven strokes of one radian cover the full turn of about 6.28, where six would leave a gap.
    // The last ends at angle 7, so the ring overlaps its beginning.
    const std::vector<Line> circle = Kept("circle");
    ASSERT_EQ(circle.size(), 7u) << "steps of a radian";
    EXPECT_TRUE(Near(circle.back().second, eng::Vector2 { 10 + 3 * std::cos(7.0f), 10 + 3 * std::sin(7.0f) }));
    DebugLines::DrawCircle("nothing", { 0, 0 }, 0.0f, 1.0f);
    EXPECT_TRUE(Kept("nothing").empty()) << "a circle of no radius draws nothing, and ends";

    DebugLines::DrawRectangle("box", eng::Rect { 0, 0, 10, 20 }, { 0, 0, 1, 1 }, 4.0f);
    const std::vector<Line> box = Kept("box");
    // With thickness 4 the half width is 2. Horizontal sides run 2 past each corner, from -2 to
    // 12, and vertical ones stop 2 short, from 2 to 18, so the corners are filled and no side is
    // drawn over another.
    const std::vector<Line> expected { { { -2, 0 }, { 12, 0 } }, { { -2, 20 }, { 12, 20 } }, { { 0, 2 }, { 0, 18 } },
        { { 10, 2 }, { 10, 18 } } };
    ASSERT_EQ(box.size(), expected.size());
    for (size_t i = 0; i < box.size(); ++i)
        EXPECT_TRUE(Near(box[i].first, expected[i].first) && Near(box[i].second, expected[i].second)) << i;

    DebugLines::DrawHex("hex", { 5, 5 }, { 0, 0, 0, 1 }, 2.0f);
    const std::vector<Line> hex = Kept("hex");
    ASSERT_EQ(hex.size(), 6u);
    EXPECT_TRUE(Near(hex.front().first, { 7, 5 }));
    EXPECT_TRUE(Near(hex.back().second, { 7, 5 })) << "closed";

    const std::vector<eng::Vector2> points { { 0, 0 }, { 1, 0 }, { 1, 1 } };
    DebugLines::DrawList("loop", points, 1.0f, true);
    DebugLines::DrawList("open", points, 1.0f, false);
    DebugLines::DrawList("empty", std::vector<eng::Vector2> {}, 1.0f, true);
    // Three points give two joins, and closing adds the one from last to first. An empty list has
    // no points to join, so closing it draws nothing.
    EXPECT_EQ(Kept("loop").size(), 3u);
    EXPECT_EQ(Kept("open").size(), 2u);
    EXPECT_TRUE(Kept("empty").empty());

    DebugLines::DrawFunction(
        "curve",
        [](float t) {
            return eng::Vector2 { 25.0f * t, 0 };
        },
        { 0, 0, 0, 1 }, 1.0f);
    EXPECT_EQ(Kept("curve").size(), 4u) << "a first degenerate line, then three samples 25/3 apart";
    DebugLines::DrawFunction(
        "curve",
        [](float t) {
            return eng::Vector2 { 5.0f * t, 0 };
        },
        { 0, 0, 0, 1 }, 1.0f);
    // Two, not six: the second drawing replaces the four lines the key already held.
    EXPECT_EQ(Kept("curve").size(), 2u) << "drawn anew";
}

TEST_F(DebugLinesTest, BubblesShowForTheirTimeThenRiseAndFade)
{
    struct Case {
        float now;
        bool shown;
        float rise, alpha;
    };
    const DebugLines::TextBundle bubble { true, "hit", { 1, 1, 1, 1 }, { 0, 0 }, 1.0f, 12.0f }; // fired at 10, ttl 2
    // Up to time 12 the bubble rests at full alpha. It then takes 2.5 seconds to go: at 13.25 it
    // is halfway, so 15 up at alpha 0.5, and at 14.5 it is 30 up at alpha 0. That last moment
    // still counts as shown; past it there is no result.
    const std::vector<Case> cases {
        { 10.0f, true, 0, 1 },
        { 12.0f, true, 0, 1 },
        { 13.25f, true, 15, 0.5f },
        { 14.5f, true, 30, 0 },
        { 14.6f, false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const auto at = DebugLines::BubbleAt(bubble, c.now);
        ASSERT_EQ(at.has_value(), c.shown);
        if (!at) continue;
        EXPECT_NEAR(at->first, c.rise, 1e-3f);
        EXPECT_NEAR(at->second, c.alpha, 1e-3f);
    }

    int changes = 0;
    eng::Connection heard = lines->OnChange.Connect([&](DebugLines&) { ++changes; });
    // The hide time is the real clock plus the duration, so the first bubble begins to hide at 10
    // + 2 = 12.
    korvun::game::SimulatorClockTestAccess::SetRealTime(10.0f);
    DebugLines::DrawBubble("first", { 0, 0 }, { 1, 1, 1, 1 }, 2.0f);
    DebugLines::DrawBubble("second", { 0, 0 }, { 1, 1, 1, 1 }, 8.0f);
    EXPECT_EQ(changes, 0) << "bubbles change no kept drawing";
    ASSERT_EQ(DebugLines::textbubbles().size(), 2u);
    EXPECT_EQ(DebugLines::textbubbles()[0].beginHideTime, 12.0f);
    DebugLines::Clear(false, true);
    EXPECT_EQ(DebugLines::textbubbles().size(), 2u) << "clearing lines leaves them";
    DebugLines::Clear(true, false);
    EXPECT_TRUE(DebugLines::textbubbles().empty()) << "clearing every text clears the bubbles";
}

TEST_F(DebugLinesTest, TextSizesRoundHalvesToEven)
{
    lines->fontsize = 10;
    struct Case {
        float fontscale, globalScale;
        int size;
    };
    // The size is 10 times both scales, with halves rounded to the even neighbour: 12.5 gives 12,
    // 13.5 gives 14, 2.5 gives 2, 10.5 gives 10 and 11.5 gives 12. Rounding halves up would fail
    // at 1.25, 0.25 and 1.05.
    for (const Case& c : std::vector<Case> { { 1, 1, 10 }, { 1.25f, 1, 12 }, { 1.35f, 1, 14 }, { 0.25f, 1, 2 },
             { 1.05f, 1, 10 }, { 1.15f, 1, 12 }, { 2, 1.5f, 30 } }) {
        SCOPED_TRACE(c.fontscale);
        lines->fontScale = c.globalScale;
        EXPECT_EQ(lines->FontSizeOf(c.fontscale), c.size);
    }
}

// Stands outside the fixture, which would supply an instance. Comparing the whole error list pins
// one message per call, in call order.
TEST(DebugLinesAloneTest, DrawingWithoutAnInstanceIsReportedAndDrawsNothing)
{
    eng::test::Harness harness;
    test_support::LogCapture log;
    DebugLines::DrawLine("roads", { 0, 0 }, { 1, 1 });
    DebugLines::DrawLine({ 0, 0 }, { 1, 1 });
    DebugLines::DrawText("labels", "Alpha", { 0, 0 });
    DebugLines::DrawBubble("hit", { 0, 0 }, { 1, 1, 1, 1 }, 1.0f);
    EXPECT_EQ(log.At("Error"),
        (std::vector<std::string> { "Drawing DebugLine with key: 'roads' without adding DebugLines instance to scene.",
            "Drawing DebugLine without adding instance to scene.",
            "Drawing DebugString with key: 'labels' without adding DebugLines instance to scene.",
            "Drawing bubble with text: 'hit' without adding DebugLines instance to scene." }));
    EXPECT_TRUE(DebugLines::permalines().empty());
    EXPECT_TRUE(DebugLines::permatexts().empty());
    EXPECT_TRUE(DebugLines::textbubbles().empty());

    // An instance without its renderer is no instance, and says so once.
    eng::Entity& object = eng::CreateEntity("Unlinked");
    // The entity is active, so the link is checked as the component is added, before lines2d could
    // be set.
    object.Add<DebugLines>();
    EXPECT_TRUE(
        log.Contains("Error", "The DebugLines instance is not linked against a Line2D renderer in the editor."));
    EXPECT_EQ(DebugLines::sharedInstance(), nullptr);
}

TEST_F(DebugLinesTest, DestroyingTheInstanceClearsEverythingAndLeavesNoInstance)
{
    test_support::LogCapture log;
    DebugLines::DrawLine("roads", { 0, 0 }, { 1, 1 });
    DebugLines::DrawText("labels", "Alpha", { 0, 0 });
    eng::Destroy(lines->GetEntity());
    // The step lets the destruction happen before the checks. Afterwards `lines` and `renderer` no
    // longer point at live components and must not be used.
    harness.Step(1);
    EXPECT_TRUE(log.Contains("Info", "Destroying DebugLines. Also clearing all drawn lines and text."));
    EXPECT_TRUE(DebugLines::permalines().empty());
    EXPECT_TRUE(DebugLines::permatexts().empty());
    EXPECT_EQ(DebugLines::sharedInstance(), nullptr);
}

} // namespace
