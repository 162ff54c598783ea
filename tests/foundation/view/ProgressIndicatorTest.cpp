/*
 * Drives a progress bar through its setters and reads the result from its parts: fill amounts,
 * chevron position and scale, mark width and label text. The fixture's Make builds a fresh bar,
 * wires the parts into the indicator and activates it; the tests then run tables of cases on that
 * one bar, so a row also has to undo what the row before it left behind. With a range of 0 to 100
 * and a bar 200 wide, a value of 50 is a fill of 0.5 or a length of 100. The last test sends the
 * values through a save and a load and expects the drawing to follow.
 */
#include "foundation/view/ProgressIndicator.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using korvun::ui::ProgressIndicator;

/// A bar 200 wide with a preview and a chevron 20 wide; the benchmark and label are added by the cases.
class ProgressIndicatorTest : public eng::test::UiFixture {
protected:
    // The bar stays inactive while its parts are created and linked, so the indicator first
    // becomes active with its references set and a layout already done. The second layout brings
    // the rectangles up to date after activation. Without the flags the benchmark images or the
    // label stay unlinked, and the indicator has to work without them.
    ProgressIndicator& Make(bool withBenchmark, bool withLabel)
    {
        eng::UiRect& root = MakeRect("Bar", { 0, 0 }, { 0, 0 }, { 300, 300 }, { 200, 20 }, { 0, 0 });
        root.GetEntity().SetActive(false);
        auto& indicator = AddTo<ProgressIndicator>(root);
        indicator.preview
            = AddTo<eng::Image>(MakeRect("Preview", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, &root));
        indicator.progress
            = AddTo<eng::Image>(MakeRect("Fill", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, &root));
        indicator.chevron
            = AddTo<eng::Image>(MakeRect("Chevron", { 0, 0 }, { 0, 0 }, { 0, 0 }, { 20, 20 }, { 0.5f, 0 }, &root));
        if (withBenchmark) {
            indicator.benchmark
                = AddTo<eng::Image>(MakeRect("Mark", { 0, 0 }, { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, &root));
            indicator.benchmarkDeduction
                = AddTo<eng::Image>(MakeRect("Deduction", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, &root));
        }
        if (withLabel)
            indicator.valueLabel
                = AddTo<eng::Label>(MakeRect("Label", { 0, 0 }, { 1, 1 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, &root));
        Layout();
        root.GetEntity().SetActive(true);
        Layout();
        return indicator;
    }
};

TEST_F(ProgressIndicatorTest, APreviewShowsTheChangeBesideTheFillAndTheChevronPointsItsWay)
{
    struct Case {
        const char* name;
        float value;
        float preview;
        float previewFill;
        float mainFill;
        std::optional<float> chevronX; ///< None: the chevron is hidden.
        float chevronScale;
    };
    // The chevron is 20 wide and centred on its x, so it sits 10 inside the edge it marks. For the
    // gain the preview ends at 200 * 0.6 = 120 and the chevron stands at 110, pointing forward.
    // For the loss the main fill drops to 0.4, which is 80 long, the preview fill stays at the old
    // 0.5, and the chevron stands at 90, mirrored by a scale of -1. A value of 150 is held to a
    // full bar.
    const std::vector<Case> cases {
        { "a gain", 50, 10, 0.6f, 0.5f, 200 * 0.6f - 10, 1 },
        { "a loss", 50, -10, 0.5f, 0.4f, 200 * 0.4f + 10, -1 },
        { "a loss past the minimum", 5, -10, 0.0f, 0.05f, 10, -1 },
        { "no change", 50, 0, 0.5f, 0.5f, std::nullopt, 1 },
        { "a value past the maximum", 150, 0, 1.0f, 1.0f, std::nullopt, 1 },
    };
    ProgressIndicator& indicator = Make(false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicator.SetValue(c.value, c.preview);
        EXPECT_NEAR(indicator.preview.Get()->fillAmount, c.previewFill, 1e-5f);
        EXPECT_NEAR(indicator.progress.Get()->fillAmount, c.mainFill, 1e-5f);
        eng::Image& chevron = *indicator.chevron.Get();
        // A preview of zero has no direction to show, so the chevron's object is switched off and
        // its position and scale are not compared.
        EXPECT_EQ(chevron.GetEntity().ActiveSelf(), c.chevronX.has_value());
        if (c.chevronX) {
            EXPECT_NEAR(chevron.Rect()->AnchoredPosition().x, *c.chevronX, 1e-4f);
            EXPECT_FLOAT_EQ(chevron.GetTransform().LocalScale().x, c.chevronScale);
        }
    }
}

TEST_F(ProgressIndicatorTest, ANegativePreviewTakesItsPartOffTheBenchmark)
{
    struct Case {
        const char* name;
        float benchmark;
        float preview;
        float deduction;
        float previewFill;
    };
    // The benchmark counts towards the preview: 30 with a gain of 10 fills (30 + 10) / 100 = 0.4.
    // A loss of 10 appears as a deduction of 0.1 instead, and with a benchmark of zero there is
    // nothing to deduct from.
    const std::vector<Case> cases {
        { "a loss from 30", 30, -10, 0.1f, 0.0f },
        { "a gain on 30", 30, 10, 0.0f, 0.4f },
        { "no benchmark", 0, -10, 0.0f, 0.0f },
    };
    ProgressIndicator& indicator = Make(true, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicator.SetBenchmark(c.benchmark);
        indicator.SetPreviewValue(c.preview);
        EXPECT_NEAR(indicator.benchmarkDeduction.Get()->fillAmount, c.deduction, 1e-5f);
        EXPECT_NEAR(indicator.preview.Get()->fillAmount, c.previewFill, 1e-5f);
        // The mark is sized by its width rather than by a fill amount: a benchmark of 30 is 200 *
        // 30 / 100 = 60 wide.
        EXPECT_NEAR(indicator.benchmark.Get()->Rect()->SizeDelta().x, 200 * c.benchmark / 100, 1e-4f);
    }
}

TEST_F(ProgressIndicatorTest, TheLabelShowsTheValueRoundedAsAsked)
{
    struct Case {
        const char* name;
        ProgressIndicator::Rounding rounding;
        float value;
        const char* text;
    };
    // Rounding acts on the value before it is formatted, so 49.9 reads as 50 or 49. The label also
    // shows the value without the limit that holds the fill: 130 stays 130.
    const std::vector<Case> cases {
        { "normal", ProgressIndicator::Rounding::normal, 49.9f, "50%" },
        { "floor", ProgressIndicator::Rounding::floor, 49.9f, "49%" },
        { "raw value past the maximum", ProgressIndicator::Rounding::normal, 130.0f, "130%" },
    };
    ProgressIndicator& indicator = Make(false, true);
    indicator.SetFormat("{0:F0}%");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        indicator.labelRounding = c.rounding;
        // The preview of 20 is there to be ignored: if it were added, 49.9 would read as 70%.
        indicator.SetValue(c.value, 20.0f);
        EXPECT_EQ(indicator.valueLabel.Get()->Text(), c.text) << "never the preview";
    }
    test_support::LogCapture log;
    // This text has no placeholder for the value, so it is refused with a warning and the format
    // set earlier stays in force.
    indicator.SetFormat("percent");
    EXPECT_TRUE(log.Contains("Warning", "Please provide a valid format"));
    EXPECT_EQ(indicator.format, "{0:F0}%");
}

TEST_F(ProgressIndicatorTest, ASavedIndicatorReadsBackItsValuesAndRedraws)
{
    ProgressIndicator& saved = Make(false, false);
    saved.SetValue(42, -7);
    // The bar has no benchmark image, yet the benchmark value must still be stored and read back.
    saved.SetBenchmark(12);
    korvun::engine::SaveContext writer(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(writer, korvun::engine::Phase::Saving);

    ProgressIndicator& loaded = Make(false, false);
    korvun::engine::LoadContext reader(writer);
    // No setter is called on the second bar, so both its values and its drawing must come from
    // Serialize in the loading phase. The main fill is (42 - 7) / 100 = 0.35, while FillValue
    // still gives the 42 without the preview.
    loaded.Serialize(reader, korvun::engine::Phase::Loading);
    EXPECT_FLOAT_EQ(loaded.FillValue(), 42);
    EXPECT_FLOAT_EQ(loaded.previewValue, -7);
    EXPECT_FLOAT_EQ(loaded.benchmarkValue, 12);
    EXPECT_NEAR(loaded.progress.Get()->fillAmount, 0.35f, 1e-5f) << "redrawn with the loss shown";
    EXPECT_TRUE(loaded.chevron.Get()->GetEntity().ActiveSelf());
}

} // namespace
