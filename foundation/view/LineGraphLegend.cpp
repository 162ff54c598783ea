/*
 * Builds one text entity per series under the legend and keeps handles to the labels by name, so
 * that later updates can rewrite the text.
 */
#include "foundation/view/LineGraphLegend.h"

#include "foundation/core/Format.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/text/Typeface.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

void LineGraphLegend::Add(const std::string& id, eng::Color colour)
{
    eng::Entity& entry = eng::CreateEntity("LineGraphLegendText", &GetTransform());
    entry.Add<eng::UiRect>();
    eng::Label& label = entry.Add<eng::Label>();
    if (font) label.SetFont(font);
    label.fontSize = fontSize;
    label.color = colour;
    label.SetText(id);
    // A repeated name would point the map at the new label and leave the earlier text in place,
    // out of reach of updates.
    data[id] = eng::Handle<eng::Label>(label);
}

void LineGraphLegend::UpdateEntry(const std::string& id, float value)
{
    eng::Label* label = Entry(id);
    if (label == nullptr) return;
    label->SetText(korvun::engine::Format("{0}\t{1}", id, value));
}

eng::Label* LineGraphLegend::Entry(const std::string& id) const
{
    const auto found = data.find(id);
    // Null covers both an unknown name and a label that has since been destroyed.
    return found == data.end() ? nullptr : found->second.Get();
}

void LineGraphLegend::Reflect(eng::Fields& f)
{
    f.Add("font", font);
    f.Add("fontSize", fontSize);
}

} // namespace korvun::ui
