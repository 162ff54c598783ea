// The developer tools' own rules, headless: the value tables' rows and marks, the field watch's search and the
// in-memory debug log.

#include "game/debug/DebugLog.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/DebugTable.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

struct DebugTableTest : eng::test::UiFixture {
    // A new fixture is constructed for each test, so no rows or marks carry over from one test to
    // the next.
    DebugTable& table = DebugTable::Build(DefaultCanvas().Rect().GetTransform(), "Table");
};

TEST_F(DebugTableTest, ValuesAreWrittenAsTheTablesWriteThem)
{
    struct Case {
        double value;
        const char* text;
    };
    // Three decimals would show 0.0004 as 0.000, the same as a true zero, so small values of
    // either sign take the exponent form, while 12.3456 rounds to 12.346.
    const Case cases[] = { { 0.0004, "4.0E-4" }, { 0.0, "0.000" }, { 12.3456, "12.346" }, { -0.0002, "-2.0E-4" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        table.Reset();
        table.Log("value", c.value);
        EXPECT_EQ(table.Shown(), (Rows { { "value", c.text } }));
    }
    // Without this new pass the "value" row would still be shown ahead of the three rows below.
    table.Reset();
    table.Log("count", int64_t { 1234567 });
    table.Log("flag", true);
    // The cast gives the null a type, which picks the overload of Log.
    table.Log("none", static_cast<const korvun::engine::FormatArg*>(nullptr));
    EXPECT_EQ(table.Shown(), (Rows { { "count", "1,234,567" }, { "flag", "true" }, { "none", "null" } }));
}

TEST_F(DebugTableTest, AKeyLoggedTwiceInAPassShowsItsLaterValueAndAMarkOutlivesTheRefresh)
{
    table.Log("a", 1.0);
    table.Log("b", 2.0);
    table.Log("a", 3.0);
    // The second "a" overwrites the first in place, so "a" keeps its row ahead of "b".
    EXPECT_EQ(table.Shown(), (Rows { { "a", "3.000" }, { "b", "2.000" } }));
    eng::Button* row = table.RowOf("b");
    ASSERT_NE(row, nullptr);
    row->onClick.Invoke();
    EXPECT_EQ(row->GetEntity().Get<eng::Image>()->color, DebugTable::kColorSelected);

    // The next pass writes b first: its mark follows it to its new row.
    table.Reset();
    table.Log("b", 5.0);
    table.Log("c", 6.0);
    EXPECT_EQ(table.Shown(), (Rows { { "b", "5.000" }, { "c", "6.000" } }));
    EXPECT_EQ(table.RowOf("b")->GetEntity().Get<eng::Image>()->color, DebugTable::kColorSelected);
    // "c" now stands in the second row, where the marked "b" stood, so the colour has to be set
    // again from the key when a row is reused.
    EXPECT_EQ(table.RowOf("c")->GetEntity().Get<eng::Image>()->color, DebugTable::kColorDefault);
    table.RowOf("b")->onClick.Invoke();
    EXPECT_EQ(table.RowOf("b")->GetEntity().Get<eng::Image>()->color, DebugTable::kColorDefault)
        << "a second click unmarks";
    // Three keys were logged over the two passes, but no more than two at once.
    EXPECT_EQ(table.rows.size(), 2u) << "rows are pooled and reused by position";
}

struct DebugOverlayFindTest : eng::test::UiFixture {
    DebugOverlayFindTest()
    {
        auto source = [](std::string ident, std::vector<std::string> names) {
            auto bundle = std::make_unique<korvun::debug::DebugOverlay::Bundle>();
            bundle->ident = std::move(ident);
            // The names were taken by value, so each can be moved into its field. The getter
            // returns an empty string because these tests search names and read no values.
            for (std::string& name : names)
                bundle->fields.push_back({ std::move(name), [](void*) { return std::string(); } });
            return bundle;
        };
        overlay.sources.push_back(source("local", { "urban_level", "stash", "s_count", "suburban" }));
        overlay.sources.push_back(source("global", { "gov_strength", "stability", "urban_bonus" }));
    }
    std::vector<std::string> Found(const std::string& query)
    {
        std::vector<std::string> texts;
        for (const auto& option : overlay.Find(query, 25))
            texts.push_back(option.Text());
        return texts;
    }
    // Member initializers run after the base fixture's constructor and before this struct's
    // constructor body, so the overlay exists when the body fills its sources.
    korvun::debug::DebugOverlay& overlay = eng::CreateEntity("Overlay").Add<korvun::debug::DebugOverlay>();
};

TEST_F(DebugOverlayFindTest, TheLongestMatchedStartComesFirstThenTheEarliestThenTheShortestName)
{
    const std::vector<std::string> stab = Found("stab");
    ASSERT_GE(stab.size(), 3u);
    EXPECT_EQ(stab[0], "stability (global)");
    EXPECT_EQ(stab[1], "stash (local)") << "sta matched at the start";
    // With "global." dropped, "urban" matches fully at the start of two names of equal length, and
    // the one from the source added first leads. "suburban" holds it from index 3, and "s_count"
    // shares just the "u".
    EXPECT_EQ(Found("global.urban"),
        (std::vector<std::string> {
            "urban_level (local)", "urban_bonus (global)", "suburban (local)", "s_count (local)" }))
        << "a source's prefix is dropped and every source is searched";
    EXPECT_TRUE(Found("").empty());
    EXPECT_TRUE(Found("zzz").empty()) << "a member sharing not even the first character is no candidate";
    ASSERT_TRUE(overlay.AddOverlay("local.urban_level"));
    EXPECT_FALSE(overlay.AddOverlay("local.urban_level")) << "watched once";
    EXPECT_FALSE(overlay.AddOverlay("local.nothing"));
    // "urban_bonus" shares the six characters "urban_" with the query, which puts it ahead of
    // "suburban" with five.
    EXPECT_EQ(Found("urban_level").front(), "urban_bonus (global)") << "a watched member is not offered again";
}

TEST(DebugLog, KeepsTheLastFiftyLinesStampedWithTheirTag)
{
    // The log is static and outlives a test, so it is emptied here and again at the end.
    korvun::menu::DebugLog::Clear();
    EXPECT_EQ(korvun::menu::DebugLog::GetAll(), "(no debug logs yet)");
    // One line more than the log keeps: "call 1" is dropped and "call 2" becomes the front.
    for (int i = 1; i <= 51; ++i)
        korvun::menu::DebugLog::Add("sync", "call {0}", i);
    ASSERT_EQ(korvun::menu::DebugLog::Count(), 50u);
    const std::string first = korvun::menu::DebugLog::Lines().front();
    // "[HH:mm:ss.fff] [sync] call 2"
    ASSERT_EQ(first.size(), std::string("[00:00:00.000] [sync] call 2").size()) << first;
    EXPECT_EQ(first.substr(0, 1), "[");
    // The clock's digits vary from run to run, so the comparison starts after them: the bracket
    // and the twelve characters of the time fill indexes 0 to 12.
    EXPECT_EQ(first.substr(13), "] [sync] call 2");
    EXPECT_EQ(korvun::menu::DebugLog::Lines().back().substr(13), "] [sync] call 51");
    korvun::menu::DebugLog::Clear();
    EXPECT_EQ(korvun::menu::DebugLog::Count(), 0u);
}

} // namespace
} // namespace korvun::game
