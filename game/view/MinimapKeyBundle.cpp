/*
 * Fills one legend row from a shading profile's key, looking the key's text up in the locale; a
 * row without a label or swatch skips that half.
 */
#include "game/view/MinimapKeyBundle.h"

#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

namespace korvun::game {

void MinimapKeyBundle::UpdateKey(const ShadingProfile::Key& key)
{
    if (eng::Label* label = text.Get()) label->SetText(korvun::engine::Locale::Text(key.text));
    if (eng::Image* swatch = image.Get()) swatch->color = key.colour;
}

void MinimapKeyBundle::Reflect(eng::Fields& f)
{
    f.Add("text", text);
    f.Add("image", image);
}

} // namespace korvun::game
