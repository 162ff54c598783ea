/*
 * Tests a pie chart whose slices are copies of one inactive template. Adding or updating a slice
 * changes the chart's total at once, but angles, fills, icons and labels follow only when the
 * chart is drawn; removing a slice or resizing the chart redraws without being asked. The fixture
 * wires the template's parts by hand and hands it to the chart before a test adds its first slice.
 * The tests then compare what was drawn with shares worked out from the values.
 */
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using korvun::ui::PieChart;
using korvun::ui::PieSlice;

constexpr eng::Color kSupportive { 0.2f, 0.6f, 0.3f, 1 };
constexpr eng::Color kHostile { 0.8f, 0.2f, 0.2f, 1 };
constexpr eng::Color kNeutral { 0.6f, 0.6f, 0.6f, 1 };

/// A 120 x 120 chart with an inactive slice template: a radially filled image, an icon and a label.
class PieChartTest : public eng::test::UiFixture {
protected:
    PieChartTest()
    {
        eng::UiRect& chart_rect = MakeBox("Support", { 200, 200 }, { 120, 120 });
        chart = &AddTo<PieChart>(chart_rect);
        chart->rect = chart_rect;
        eng::UiRect& slice_rect = MakeBox("SliceTemplate", { 0, 0 }, { 120, 120 }, &chart_rect);
        eng::UiRect& image_rect = MakeBox("Fill", { 0, 0 }, { 120, 120 }, &slice_rect);
        eng::Image& image = AddTo<eng::Image>(image_rect);
        image.type = eng::ImageType::Filled;
        image.fillMethod = eng::FillMethod::Radial360;
        image.fillOrigin = 2;
        // The first test compares the materials of two slices, so the template's image is given
        // one here.
        image.material = std::make_shared<eng::Material>();
        eng::Image& icon = AddTo<eng::Image>(MakeBox("Icon", { 0, 0 }, { 16, 16 }, &slice_rect));
        eng::Label& label = AddTo<eng::Label>(MakeBox("Percentage", { 0, 0 }, { 40, 16 }, &slice_rect));
        // The template is switched off before it gets its slice component, since it serves only as
        // the source of copies and must not appear in the chart itself.
        slice_rect.GetEntity().SetActive(false);
        PieSlice& slice = AddTo<PieSlice>(slice_rect);
        slice.gfx = image;
        slice.icon = icon;
        slice.percentage = label;
        slice.rect = slice_rect;
        chart->sliceTemplate = slice;
        Layout();
    }
    // Tests keep using the returned reference after adding more slices, so they rely on a slice
    // staying where it is while the chart grows.
    PieSlice& Added(const std::string& id, float value, eng::Color colour)
    {
        PieSlice* slice = chart->AddSlice(id, value, colour);
        EXPECT_NE(slice, nullptr);
        return *slice;
    }
    // Reads the turn of the fill image, not of the whole slice. Compare it through Wrapped,
    // because the same direction can be given as -90 or as 270.
    static float Angle(const PieSlice& slice) { return slice.gfx.Get()->GetTransform().LocalEulerAngles().z; }
    static bool Shows(const eng::Handle<eng::Label>& label) { return label.Get()->GetEntity().ActiveSelf(); }
    static bool Shows(const eng::Handle<eng::Image>& image) { return image.Get()->GetEntity().ActiveSelf(); }

    PieChart* chart = nullptr;
};

/// Degrees in -180..180, so -90 and 270 read alike.
float Wrapped(float degrees)
{
    // fmod keeps the sign of its argument and gives a result strictly between -360 and 360, so one
    // correction is enough: 270 becomes -90. Exactly -180 becomes 180, so that direction too has a
    // single reading.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    if (wrapped <= -180.0f) wrapped += 360.0f;
    return wrapped;
}

TEST_F(PieChartTest, SlicesStartWhereTheOneBeforeEndsAndFillTheirShare)
{
    PieSlice& supportive = Added("supportive", 1, kSupportive);
    PieSlice& hostile = Added("hostile", 1, kHostile);
    PieSlice& neutral = Added("neutral", 2, kNeutral);
    EXPECT_FLOAT_EQ(chart->totalValue, 4);
    EXPECT_EQ(chart->Count(), 3);
    chart->Draw();
    // The values 1, 1 and 2 make a total of 4, so the shares are 0.25, 0.25 and 0.5. A slice
    // starts at minus 360 times the shares before it, which gives 0, -90 and -180: negative angles
    // run clockwise.
    const std::vector<std::pair<PieSlice*, std::pair<float, float>>> expected { { &supportive, { 0, 0.25f } },
        { &hostile, { -90, 0.25f } }, { &neutral, { -180, 0.5f } } };
    float filled = 0;
    for (const auto& [slice, angle_and_fill] : expected) {
        SCOPED_TRACE(slice->id);
        EXPECT_NEAR(Wrapped(Angle(*slice)), Wrapped(angle_and_fill.first), 1e-3f);
        EXPECT_FLOAT_EQ(slice->gfx.Get()->fillAmount, angle_and_fill.second);
        filled += slice->Fill();
    }
    EXPECT_FLOAT_EQ(filled, 1.0f) << "the slices make the whole circle";
    EXPECT_EQ(supportive.GetEntity().name, "supportive");
    EXPECT_EQ(supportive.gfx.Get()->color, kSupportive);
    EXPECT_NE(supportive.mat, nullptr);
    EXPECT_NE(supportive.mat, hostile.mat) << "each slice turns its own material";
    EXPECT_EQ(supportive.percentage.Get()->Text(), "25%");
    EXPECT_EQ(neutral.percentage.Get()->Text(), "50%");
    EXPECT_NE(supportive.gfx.Get(), chart->sliceTemplate.Get()->gfx.Get()) << "slices are copies of the template";
}

TEST_F(PieChartTest, IconsAndLabelsShowOnlyOnSlicesLargeEnough)
{
    struct Case {
        const char* name;
        float share;
        bool icon, label;
    };
    // The second slice brings the total to 1, so a share is also the slice's value. 0.25 spans 90
    // degrees and shows both parts. 0.08 is 8%, enough for a label but not for an icon. 0.005 is
    // 0.5%, or 1.8 degrees, and shows neither.
    const std::vector<Case> cases {
        { "a quarter", 0.25f, true, true },
        { "8% spans 28.8 degrees: not above 30", 0.08f, false, true },
        { "below 1% hides its label", 0.005f, false, false },
        { "the whole circle", 1.0f, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slices left from the previous case would add to the total and change the share being
        // measured.
        chart->ClearChart();
        PieSlice& slice = Added("measured", c.share, kSupportive);
        // For the whole circle the rest would be 0, so the measured slice stands alone.
        if (c.share < 1.0f) Added("rest", 1.0f - c.share, kNeutral);
        chart->Draw();
        EXPECT_EQ(Shows(slice.icon), c.icon);
        EXPECT_EQ(Shows(slice.percentage), c.label);
    }
}

TEST_F(PieChartTest, IconsAndLabelsSitOnTheSlicesBisector)
{
    // One part of 4 spans 90 degrees, with one edge pointing up and the other to the right.
    // Halfway between them lies the unit vector (0.707, 0.707).
    PieSlice& quarter = Added("supportive", 1, kSupportive);
    // This slice has the same two edges as the quarter, so the edges alone cannot tell the two
    // bisectors apart. Its share of 0.75, more than half, decides the direction.
    PieSlice& rest = Added("hostile", 3, kHostile);
    chart->Draw();
    // The first quarter runs clockwise from the top, so its bisector points up and to the right.
    const float diagonal = std::sqrt(0.5f);
    EXPECT_NEAR(quarter.Bisector().x, diagonal, 1e-4f);
    EXPECT_NEAR(quarter.Bisector().y, diagonal, 1e-4f);
    // The radius is 60, half of the chart's 120. The icon sits at 0.5 of it along the bisector, at
    // about 21.2 on each axis, and the label closer in at 0.3, at about 12.7.
    const eng::Vector2 icon_at = quarter.icon.Get()->Rect()->AnchoredPosition();
    EXPECT_NEAR(icon_at.x, 60 * 0.5f * diagonal, 1e-3f);
    EXPECT_NEAR(icon_at.y, 60 * 0.5f * diagonal, 1e-3f);
    const eng::Vector2 label_at = quarter.percentage.Get()->Rect()->AnchoredPosition();
    EXPECT_NEAR(label_at.x, 60 * 0.3f * diagonal, 1e-3f);
    // Three quarters take more than half the circle: the bisector points the other way, down and left.
    EXPECT_NEAR(rest.Bisector().x, -diagonal, 1e-4f);
    EXPECT_NEAR(rest.Bisector().y, -diagonal, 1e-4f);

    chart->ClearChart();
    PieSlice& half = Added("supportive", 1, kSupportive);
    Added("hostile", 1, kHostile);
    chart->Draw();
    // The edges of a half circle point in opposite directions and cancel out, so there is no
    // direction to scale to length one. The result must be plain zeros, not a division by zero.
    EXPECT_FLOAT_EQ(half.Bisector().x, 0) << "half a circle has no bisector: its icon sits at the centre";
    EXPECT_FLOAT_EQ(half.Bisector().y, 0);
}

TEST_F(PieChartTest, UpdatesKeepTheTotalAndShowOnlyWhenDrawn)
{
    test_support::LogCapture log;
    PieSlice& supportive = Added("supportive", 1, kSupportive);
    Added("hostile", 1, kHostile);
    chart->Draw();
    // The new value replaces the old one: the total goes from 2 to 2 - 1 + 3 = 4 at once, while
    // the drawn fill stays at 1/2 until Draw makes it 3/4.
    chart->UpdateSlice("supportive", 3);
    EXPECT_FLOAT_EQ(chart->totalValue, 4);
    EXPECT_FLOAT_EQ(supportive.gfx.Get()->fillAmount, 0.5f) << "no redraw until asked";
    chart->Draw();
    EXPECT_FLOAT_EQ(supportive.gfx.Get()->fillAmount, 0.75f);
    // Slices can also be named by index, in the order they were added. Index 1 is "hostile", which
    // goes from 1 to 5, so the total becomes 3 + 5 = 8.
    chart->UpdateSlice(1, 5);
    EXPECT_FLOAT_EQ(chart->totalValue, 8);

    // An unknown id is reported and otherwise ignored: no slice is made for it, and the total
    // stays at 8.
    chart->UpdateSlice("neutral", 9);
    EXPECT_EQ(log.CountContaining("Warning", "Unable to find slice with id neutral in pie chart"), 1);
    EXPECT_FLOAT_EQ(chart->totalValue, 8);
    // With two slices, 2 is the first index past the end and -1 the last one before the start, so
    // both edges of the range are covered.
    EXPECT_EQ(chart->GetSlice(2), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "index 2 is out of range"));
    EXPECT_EQ(chart->GetSlice(-1), nullptr);

    chart->RemoveSlice("hostile");
    EXPECT_EQ(chart->Count(), 1);
    // Removal takes the slice's 5 off the total of 8. The remaining slice then holds 3 of 3 and
    // fills the circle, with no call to Draw here.
    EXPECT_FLOAT_EQ(chart->totalValue, 3);
    EXPECT_FLOAT_EQ(supportive.gfx.Get()->fillAmount, 1.0f) << "removing redraws";
}

TEST_F(PieChartTest, ANegativeOrEmptyTotalDrawsNoSliceInsteadOfNonsense)
{
    // The total is 0, so a plain division would be 0 / 0. Fill and angle must still come out as
    // ordinary numbers.
    PieSlice& nothing = Added("supportive", 0, kSupportive);
    chart->Draw();
    EXPECT_FLOAT_EQ(nothing.gfx.Get()->fillAmount, 0.0f);
    EXPECT_FALSE(Shows(nothing.percentage));
    EXPECT_TRUE(std::isfinite(Angle(nothing)));

    chart->ClearChart();
    EXPECT_FLOAT_EQ(chart->totalValue, 0);
    EXPECT_EQ(chart->Count(), 0);
    // Next to 1e30 a float cannot register the -2, so the total is 1e30 and the large slice's
    // share is exactly 1. The negative value's share must be held at 0 instead of falling slightly
    // below it.
    PieSlice& loss = Added("hostile", -2, kHostile);
    PieSlice& huge = Added("supportive", 1e30f, kSupportive);
    chart->Draw();
    EXPECT_FLOAT_EQ(loss.Fill(), 0.0f) << "a negative value takes no part of the circle";
    EXPECT_FLOAT_EQ(huge.Fill(), 1.0f);
}

TEST_F(PieChartTest, AResizeRedrawsTheSlicesAtTheNewSize)
{
    PieSlice& slice = Added("supportive", 1, kSupportive);
    // This frame lets the chart take note of its size of 120, so that the 80 set afterwards counts
    // as a change. The test never calls Draw.
    harness.Step();
    EXPECT_FLOAT_EQ(chart->sizeDelta.x, 120);
    chart->rect.Get()->SetSizeDelta({ 80, 80 });
    harness.Step(2);
    EXPECT_FLOAT_EQ(chart->sizeDelta.x, 80);
    EXPECT_FLOAT_EQ(slice.rect.Get()->SizeDelta().x, 80);
    EXPECT_FLOAT_EQ(slice.gfx.Get()->Rect()->SizeDelta().y, 80);
}

} // namespace
