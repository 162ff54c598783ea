/*
 * Turns a value, a pending change and a benchmark into fill amounts, widths, a chevron position
 * and label text. Value and range setters store their numbers and call Draw, which works the whole
 * picture out again from the fields, so no drawing state has to be kept in step. The colour, alpha
 * and visibility setters touch the images directly instead. Init must run before the first Draw,
 * because it makes the images fillable and activates the preview that Draw would otherwise skip.
 * Linked parts other than the main fill may be missing.
 */
#include "foundation/view/ProgressIndicator.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// An image without a rectangle counts as zero wide, so the layout sums in Draw need no null checks
// of their own.
float WidthOf(const eng::Image& image)
{
    const eng::UiRect* rect = image.Rect();
    return rect != nullptr ? rect->GetRect().width : 0.0f;
}

void SetAlphaOf(eng::Image* image, float alpha)
{
    if (image != nullptr) image->color.a = alpha;
}

} // namespace

void ProgressIndicator::OnCreated()
{
    Init();
    Draw();
    // The chevron starts hidden whatever the first Draw decided; a later Draw brings it up when
    // there is a change to show.
    if (eng::Image* arrow = chevron.Get()) arrow->GetEntity().SetActive(false);
}

void ProgressIndicator::Init()
{
    if (eng::Image* change = preview.Get()) {
        change->GetEntity().SetActive(true);
        if (displayPreview) {
            change->type = eng::ImageType::Filled;
            change->fillMethod = fillMethod;
        }
    }
    if (eng::Image* main = progress.Get()) {
        main->type = eng::ImageType::Filled;
        main->fillMethod = fillMethod;
    }
    // The benchmark itself is not made a filled image, since Draw sets its width instead; only its
    // deduction is filled.
    if (benchmark.Get() != nullptr) {
        if (eng::Image* deduction = benchmarkDeduction.Get()) {
            deduction->type = eng::ImageType::Filled;
            deduction->fillMethod = fillMethod;
            deduction->fillOrigin = 1; // from the far end: right, or top
        }
    }
}

float ProgressIndicator::GetFill(float value, float min, float max)
{
    // std::clamp needs its lower bound first, so the bounds are sorted here. Remap still gets them
    // in the given order, which lets a range run downwards, from 100 to 0.
    const float clamped = std::clamp(value, std::min(min, max), std::max(min, max));
    return korvun::Utils::Remap(min, max, 0.0f, 1.0f, clamped);
}

void ProgressIndicator::SetValue(float value)
{
    fillValue = value;
    Draw();
}

void ProgressIndicator::SetValue(float value, float new_min, float new_max)
{
    fillValue = value;
    min = new_min;
    max = new_max;
    Draw();
}

// With two arguments the second is the preview, not a limit; use Limit or a longer overload to
// change the range.
void ProgressIndicator::SetValue(float value, float preview_value)
{
    fillValue = value;
    previewValue = preview_value;
    Draw();
}

void ProgressIndicator::SetValue(float value, float preview_value, float new_min, float new_max)
{
    fillValue = value;
    previewValue = preview_value;
    min = new_min;
    max = new_max;
    Draw();
}

void ProgressIndicator::SetPreviewValue(float preview_value)
{
    previewValue = preview_value;
    Draw();
}

void ProgressIndicator::SetBenchmark(float value)
{
    benchmarkValue = value;
    Draw();
}

void ProgressIndicator::Limit(float new_min, float new_max)
{
    min = new_min;
    max = new_max;
    Draw();
}

void ProgressIndicator::SetFormat(const std::string& text)
{
    if (text.find("{0") == std::string::npos && text.find('}') == std::string::npos) {
        Log::Warning("Please provide a valid format");
        return;
    }
    // Only stored here; the label takes the new format at the next Draw.
    format = text;
}

void ProgressIndicator::ShowValueLabel(bool show)
{
    if (eng::Label* label = valueLabel.Get()) label->GetEntity().SetActive(show);
}

// This switches more than visibility: Draw leaves out the preview, deduction and chevron updates
// while the preview object is inactive. Nothing is redrawn here, so the amounts are those of the
// last Draw that included them.
void ProgressIndicator::ShowPreview(bool show)
{
    eng::Image* change = preview.Get();
    if (change == nullptr) {
        if (show)
            Log::Warning("Cannot show preview for progres indicator '{0}' if it's not linked.",
                korvun::Utils::GetObjectPath(this));
        return;
    }
    change->GetEntity().SetActive(show);
}

void ProgressIndicator::SetFillValueColor(eng::Color colour)
{
    if (eng::Image* main = progress.Get()) main->color = colour;
}

void ProgressIndicator::SetFillAlpha(float alpha)
{
    SetAlphaOf(progress.Get(), alpha);
}

void ProgressIndicator::SetPreviewAlpha(float alpha)
{
    SetAlphaOf(preview.Get(), alpha);
}

void ProgressIndicator::SetBenchmarkAlpha(float alpha)
{
    SetAlphaOf(benchmark.Get(), alpha);
}

void ProgressIndicator::SetBenchmarkDeductionAlpha(float alpha)
{
    SetAlphaOf(benchmarkDeduction.Get(), alpha);
}

// The chevron and the value label keep their own alpha.
void ProgressIndicator::SetAlphaAll(float alpha)
{
    SetFillAlpha(alpha);
    SetPreviewAlpha(alpha);
    SetBenchmarkAlpha(alpha);
    SetBenchmarkDeductionAlpha(alpha);
}

void ProgressIndicator::Draw()
{
    eng::Image* main = progress.Get();
    // Without the main fill nothing is updated, the label included, because the other parts are
    // measured against its width.
    if (main == nullptr) return;
    float fill = fillValue;
    eng::Image* mark = benchmark.Get();
    if (mark != nullptr) {
        // The width is a share of the main fill's: a benchmark of 25 in a range of 0 to 100 on a
        // bar 200 wide gives 50. The height is kept.
        if (eng::UiRect* rect = mark->Rect())
            rect->SetSizeDelta({ GetFill(benchmarkValue) * WidthOf(*main), rect->SizeDelta().y });
    }
    eng::Image* change = preview.Get();
    if (change != nullptr && change->GetEntity().ActiveSelf()) {
        // With a benchmark the preview is counted from the benchmark, not from the fill value, and
        // the chevron is left alone. In a range of 0 to 100, a benchmark of 40 with a preview of
        // -10 fills the deduction to 0.1 and empties the preview; with +10 the deduction is empty
        // and the preview reaches 0.5.
        if (mark != nullptr) {
            const float b = benchmarkValue;
            const float a = b + previewValue;
            eng::Image* deduction = benchmarkDeduction.Get();
            if (b > 0.0f && a < b) {
                if (deduction != nullptr) deduction->fillAmount = GetFill(b - a);
                change->fillAmount = 0.0f;
            } else {
                if (deduction != nullptr) deduction->fillAmount = 0.0f;
                change->fillAmount = GetFill(a);
            }
        } else {
            const float v = fillValue + previewValue;
            if (eng::Image* arrow = chevron.Get()) {
                if (previewValue != 0.0f) {
                    arrow->GetEntity().SetActive(true);
                    const float cw = WidthOf(*arrow);
                    const float pw = WidthOf(*main);
                    const bool gain = previewValue > 0.0f;
                    eng::Transform& turn = arrow->GetTransform();
                    const eng::Vector3 scale = turn.LocalScale();
                    // A negative x scale mirrors the chevron for a loss. Any other x scale is
                    // replaced by 1 or -1, while y and z are kept.
                    turn.SetLocalScale({ gain ? 1.0f : -1.0f, scale.y, scale.z });
                    // The chevron sits half its width before the new value for a gain and half
                    // past it for a loss. On a bar 200 wide, range 0 to 100, with a chevron 20
                    // wide, a gain to 60 gives 120 - 10 = 110. The new value is not clamped, so
                    // the limits below hold the result between 10 and 190.
                    float x = pw * (v - min) / (max - min) + (gain ? -cw / 2.0f : cw / 2.0f);
                    if (x < cw / 2.0f)
                        x = cw / 2.0f;
                    else if (x > pw - cw / 2.0f)
                        x = pw - cw / 2.0f;
                    if (eng::UiRect* rect = arrow->Rect()) rect->SetAnchoredPosition({ x, 0.0f });
                } else {
                    arrow->GetEntity().SetActive(false);
                }
            }
            if (fillValue > v && v > 0.0f) {
                // A loss that leaves something: the lost part shows in the preview's colour past the fill.
                change->fillAmount = GetFill(fillValue);
                // The main fill shrinks to what remains: 70 with a preview of -20 gives the
                // preview 0.7 and the main fill 0.5 in a range of 0 to 100.
                fill = v;
            } else {
                change->fillAmount = GetFill(v);
            }
        }
    }
    main->fillAmount = GetFill(fill);
    if (eng::Label* label = valueLabel.Get()) {
        // Rounding touches the label only, so 49.9 reads 49 while the bar is filled to the exact
        // value. The label shows the current value, without the preview.
        const float shown = labelRounding == Rounding::floor
            ? static_cast<float>(static_cast<int32_t>(std::floor(fillValue)))
            : fillValue;
        label->SetText(Locale::Text(format, shown));
    }
}

void ProgressIndicator::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    context.Serialize(fillValue);
    context.Serialize(previewValue);
    context.Serialize(benchmarkValue);
    // The range is not part of the record, so the loaded values are drawn against the min and max
    // this object already has.
    if (phase == korvun::engine::Phase::Loading) Draw();
}

void ProgressIndicator::Reflect(eng::Fields& f)
{
    f.Add("fillMethod", fillMethod);
    f.Add("min", min);
    f.Add("max", max);
    f.Add("fillValue", fillValue);
    f.Add("previewValue", previewValue);
    f.Add("benchmarkValue", benchmarkValue);
    f.Add("displayPreview", displayPreview);
    f.Add("progress", progress);
    f.Add("preview", preview);
    f.Add("benchmark", benchmark);
    f.Add("benchmarkDeduction", benchmarkDeduction);
    f.Add("valueLabel", valueLabel);
    f.Add("chevron", chevron);
    f.Add("format", format);
    f.Add("labelRounding", labelRounding);
}

void ProgressBar::OnCreated()
{
    // An image that was linked beforehand is kept; the object's own image is just the fallback.
    if (bar.Get() == nullptr) bar = GetEntity().Get<eng::Image>();
}

void ProgressBar::UpdateSizePositon(eng::Vector2 size, eng::Vector2 position)
{
    eng::Image* image = bar.Get();
    if (image == nullptr) return;
    if (eng::UiRect* rect = image->Rect()) {
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
    }
}

void ProgressBar::Reflect(eng::Fields& f)
{
    f.Add("id", id);
}

} // namespace korvun::ui
