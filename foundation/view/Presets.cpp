/*
 * Copies a shared style into interface components, for one object when it is given a preset or for
 * each user of that preset in the loaded scenes.
 */
#include "foundation/view/Presets.h"

#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Label.h"

#include <cmath>

namespace com::korvunworks::foundation::presets {

void Preset::ApplyToAll() const
{
    // Users are matched by the preset's address, so two presets with equal names stay apart.
    for (const UsesPreset* user : eng::Engine::Current().GetScenes().FindAllOfType<UsesPreset>(true))
        if (user->preset.get() == this) ApplyToObject(user->GetEntity());
}

int TextPreset::MinimumSize() const
{
    // With a scale of 0.5, size 25 gives 12.5 and so 12, while 27 gives 13.5 and so 14.
    return static_cast<int>(std::nearbyint(fontSizeMinScale * static_cast<float>(fontSize)));
}

void TextPreset::Apply(eng::Label& text) const
{
    text.SetFont(font);
    text.fontSize = fontSize;
    text.bestFitMaxSize = fontSize;
    text.bestFitMinSize = MinimumSize();
    text.color = color;
    text.richText = richText;
    text.bestFit = resizeTextForBestFit;
    text.wrap = horizontalWrap;
    text.verticalOverflow = verticalOverflow;
    text.fontStyle = fontStyle;
    if (enableTextAlignment) text.alignment = textAlignment;
}

void HorizontalOrVerticalLayoutGroupPreset::Apply(eng::HorizontalOrVerticalLayoutGroup& group) const
{
    if (enableSpacing) group.spacing = spacing;
    if (enablePadding) group.padding = padding;
}

void UsesPreset::SetPreset(std::shared_ptr<const Preset> used)
{
    preset = std::move(used);
    // A null preset only clears the reference; the object keeps its present look.
    if (preset) preset->ApplyToObject(GetEntity());
}

} // namespace com::korvunworks::foundation::presets
