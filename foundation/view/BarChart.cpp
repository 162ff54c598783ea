/*
 * Shows named timings as horizontal bars scaled against the largest one. SetData only stores a
 * value; nothing changes on screen until DrawGraph, which finds the maximum and then updates or
 * creates a bar for each stored name. Since all widths depend on that shared maximum, every draw
 * resizes all bars. Bars are held by handle, so one that has gone is made anew.
 */
#include "foundation/view/BarChart.h"

#include "foundation/core/Format.h"
#include "foundation/core/Rand.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::ui {

void Bar::SetTitle(const std::string& text)
{
    if (eng::Label* shown = title.Get()) shown->SetText(text);
}

void Bar::SetValue(float v)
{
    if (eng::Label* shown = value.Get()) shown->SetText(korvun::engine::Format("{0:0.000}ms", v));
}

void Bar::SetColor(eng::Color colour)
{
    if (eng::Image* shown = image.Get()) shown->color = colour;
}

void Bar::SetWidth(float w)
{
    // Only the width changes; the height is read back and kept.
    if (eng::UiRect* rect = imageTransform.Get()) rect->SetSizeDelta({ w, rect->SizeDelta().y });
}

void Bar::Reflect(eng::Fields& f)
{
    f.Add("image", image);
    f.Add("title", title);
    f.Add("value", value);
    f.Add("imageTransform", imageTransform);
}

void BarChart::OnCreated()
{
    bars.clear();
    values.clear();
    maxValue = 0.0f;
    const eng::UiRect* rect = GetEntity().Get<eng::UiRect>();
    // Without a rect the chart width is 0, and every bar is then drawn with no width.
    chartWidth = rect ? 2.0f * rect->SizeDelta().x : 0.0f;
}

void BarChart::SetData(const std::string& name, float v)
{
    values[name] = v;
}

// The names given are the ones to keep: with a, b and c stored, passing a and c drops b, and an
// empty list drops everything.
void BarChart::PurgeData(const std::vector<std::string>& names)
{
    auto kept = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    std::erase_if(values, [&](const auto& entry) { return !kept(entry.first); });
    std::erase_if(bars, [&](const auto& entry) { return !kept(entry.first); });
}

// Starting at 0 and skipping NaN and infinities keeps one bad sample from spoiling the scale; if
// all values are negative, the maximum stays 0.
void BarChart::CalculateMaxValue()
{
    maxValue = 0.0f;
    for (const auto& [name, v] : values)
        if (std::isfinite(v)) maxValue = std::max(maxValue, v);
}

void BarChart::DrawGraph()
{
    if (values.empty()) return;
    // Must come before the update, because the bar widths are computed from maxValue.
    CalculateMaxValue();
    UpdateGraph();
}

void BarChart::UpdateGraph()
{
    for (const auto& [name, v] : values) {
        const auto found = bars.find(name);
        if (Bar* bar = found == bars.end() ? nullptr : found->second.Get())
            UpdateBar(*bar, v);
        else
            AddBar(name, v);
    }
}

float BarChart::WidthOf(float v) const
{
    // Nothing above 0 leaves no scale: such charts draw empty bars rather than dividing by 0.
    if (maxValue <= 0.0f || !std::isfinite(v) || v <= 0.0f) return 0.0f;
    // With a chart width of 400 and a maximum of 20, a value of 5 gives 100, and the largest value
    // fills the chart.
    return chartWidth * (v / maxValue);
}

void BarChart::UpdateBar(Bar& bar, float v)
{
    bar.SetWidth(WidthOf(v));
    bar.SetValue(v);
}

Bar* BarChart::AddBar(const std::string& name, float v)
{
    const Bar* original = barTemplate.Get();
    // Without a template no bar is recorded, so the next draw tries again.
    if (!original) return nullptr;
    eng::Entity& copy = eng::Instantiate(original->GetEntity(), &GetTransform());
    copy.name = name;
    // The copy is switched on explicitly, so the template itself can stay hidden.
    copy.SetActive(true);
    // The template is itself a Bar, so the copy of its entity has one too; the dereference relies
    // on this.
    Bar& bar = *copy.Get<Bar>();
    bar.SetTitle(name);
    bar.SetValue(v);
    bar.SetColor(korvun::engine::Rand::Default().RandomColor(-1.0f, 1.0f, 0.8f));
    bar.SetWidth(WidthOf(v));
    bars[name] = eng::Handle<Bar>(bar);
    return &bar;
}

void BarChart::Reflect(eng::Fields& f)
{
    f.Add("parent", parent);
    f.Add("barTemplate", barTemplate);
    f.Add("chartWidth", chartWidth);
}

} // namespace korvun::ui
