/*
 * Builds a bar chart and its template by hand, feeds it named values and reads back the texts and
 * sizes of the drawn bars. SetData supplies the values and DrawGraph turns them into bars, so each
 * test draws before it looks. The largest value gets the full chart width and the others a share
 * of it. Values stay in the chart between draws, which the tests use to check replacing and
 * purging.
 */
#include "foundation/view/BarChart.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::ui::Bar;
using korvun::ui::BarChart;

/// A chart 100 wide with a bar template of an image 10 high and its two texts.
class BarChartTest : public testing::Test {
protected:
    BarChartTest()
    {
        eng::Entity& object = eng::CreateEntity("Chart");
        // Kept inactive until the size and the template are set, so that nothing run on activation
        // meets a half-built chart.
        object.SetActive(false);
        object.Add<eng::UiRect>().SetSizeDelta({ 100, 300 });
        chart = &object.Add<BarChart>();
        eng::Entity& row = eng::CreateEntity("BarTemplate");
        row.SetActive(false);
        Bar& bar = row.Add<Bar>();
        eng::Entity& fill = eng::CreateEntity("Image", &row.GetTransform());
        bar.imageTransform = fill.Add<eng::UiRect>();
        // The height of 10 comes back unchanged in each drawn bar, while the width of 1 is
        // replaced by the scaled one.
        bar.imageTransform.Get()->SetSizeDelta({ 1, 10 });
        bar.image = fill.Add<eng::Image>();
        bar.title = eng::CreateEntity("Title", &row.GetTransform()).Add<eng::Label>();
        bar.value = eng::CreateEntity("Value", &row.GetTransform()).Add<eng::Label>();
        chart->barTemplate = bar;
        object.SetActive(true);
    }

    /// Each bar as "title value width x height".
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> drawn;
        for (const auto& [name, handle] : chart->bars) {
            const Bar& bar = *handle.Get();
            const eng::Vector2 size = bar.imageTransform.Get()->SizeDelta();
            // The casts cut off fractions, so the test values are chosen to give whole widths.
            drawn.push_back(bar.title.Get()->Text() + " " + bar.value.Get()->Text() + " "
                + std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y)));
        }
        return drawn;
    }

    eng::test::Harness harness;
    BarChart* chart = nullptr;
};

TEST_F(BarChartTest, BarsAreScaledToTheLargestValue)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, float>> values;
        std::vector<std::string> drawn;
    };
    // The cases share one chart and depend on their order: "a" is still 2 in the second because
    // the first set it. There the largest value is 2, so 0.5 is drawn as 0.5 / 2 * 200 = 50 wide.
    // In the last case no value is above 0, and even -1 gets width 0.
    const std::vector<Case> cases {
        { "two values", { { "a", 2 }, { "b", 4 } }, { "a 2.000ms 100x10", "b 4.000ms 200x10" } },
        { "a value replaced, another added", { { "b", 1 }, { "c", 0.5f } },
            { "a 2.000ms 200x10", "b 1.000ms 100x10", "c 0.500ms 50x10" } },
        { "nothing above 0: empty bars, no division", { { "a", 0 }, { "b", -1 }, { "c", 0 } },
            { "a 0.000ms 0x10", "b -1.000ms 0x10", "c 0.000ms 0x10" } },
    };
    EXPECT_EQ(chart->chartWidth, 200.0f) << "twice the chart's own width";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, v] : c.values)
            chart->SetData(name, v);
        chart->DrawGraph();
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

TEST_F(BarChartTest, APurgedNameIsNoLongerUpdatedAndItsBarStays)
{
    chart->SetData("frame", 2);
    chart->SetData("turn", 4);
    chart->DrawGraph();
    const eng::Handle<Bar> turn = chart->bars.at("turn");
    // The names passed are the ones that stay: "turn" is not listed and drops out of bars, while
    // "frame" goes on being updated.
    chart->PurgeData({ "frame" });
    chart->SetData("frame", 8);
    chart->DrawGraph();
    EXPECT_EQ(Drawn(), (std::vector<std::string> { "frame 8.000ms 200x10" }));
    ASSERT_NE(turn.Get(), nullptr) << "the bar object stays where it is";
    EXPECT_EQ(turn.Get()->value.Get()->Text(), "4.000ms");
    // The new value of 8 is now the largest, which is why "frame" fills the whole 200.
    EXPECT_EQ(chart->maxValue, 8.0f);
}

TEST_F(BarChartTest, EachNewBarIsACopyUnderTheChartInAColourOfItsOwn)
{
    chart->DrawGraph();
    EXPECT_TRUE(chart->bars.empty()) << "no values, nothing drawn";
    chart->SetData("a", 1);
    chart->SetData("b", 1);
    chart->DrawGraph();
    const Bar& a = *chart->bars.at("a").Get();
    const Bar& b = *chart->bars.at("b").Get();
    EXPECT_EQ(a.GetTransform().Parent(), &chart->GetTransform());
    // The template itself is inactive, so a copy has to be switched on to be seen.
    EXPECT_TRUE(a.GetEntity().ActiveSelf());
    EXPECT_NE(a.image.Get()->color, b.image.Get()->color);
    for (const Bar* bar : { &a, &b }) {
        const eng::Color c = bar->image.Get()->color;
        // In HSV the largest channel equals the value, and the smallest is value * (1 -
        // saturation), here 0.8 * 0 = 0. The hue is left free to differ between bars.
        EXPECT_NEAR(std::max({ c.r, c.g, c.b }), 0.8f, 1e-4f) << "value 0.8";
        EXPECT_NEAR(std::min({ c.r, c.g, c.b }), 0.0f, 1e-4f) << "saturation 1";
    }
}

} // namespace
