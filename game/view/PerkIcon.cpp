/*
 * Puts a perk's composed pictures on three images and its localized text in a tooltip. Init can
 * run again on the same icon, since it sets or clears each picture it has an image for.
 */
#include "game/view/PerkIcon.h"

#include "game/app/perks/Perk.h"
#include "game/view/ToolTip.h"

#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Image.h"

namespace korvun::game {

using korvun::engine::Locale;

void PerkIcon::Init(const Perk& perk, PerkIconProcessor& iconProcessor, PerkIconProcessor::IconScale size)
{
    const PerkIconProcessor::Icons made = iconProcessor.NewPerkIcon(perk, size);
    const auto show = [](eng::Image* image, const std::shared_ptr<eng::Sprite>& sprite) {
        if (image == nullptr) return;
        // A missing sprite is assigned as well, so a reused icon does not hold on to the picture
        // of its previous perk.
        image->sprite = sprite;
        image->SetEnabled(sprite != nullptr);
    };
    show(tech.Get(), made.icon);
    show(overlay.Get(), made.overlay);
    show(corner.Get(), made.corner);
    korvun::ui::ToolTip* tip = toolTip.Get();
    if (tip == nullptr) return;
    if (!tooltipPerkDescription) {
        tip->SetText(Locale::Text(perk.title));
        return;
    }
    tip->fixedWidth = kDescriptionWidth;
    // Title and description are localized first, then placed in the pattern.
    tip->SetText(Locale::Text("{0} - {1}", Locale::Text(perk.title), Locale::Text(perk.description)));
}

void PerkIcon::Reflect(eng::Fields& f)
{
    f.Add("tech", tech);
    f.Add("overlay", overlay);
    f.Add("corner", corner);
    f.Add("toolTip", toolTip);
    f.Add("tooltipPerkDescription", tooltipPerkDescription);
}

} // namespace korvun::game
