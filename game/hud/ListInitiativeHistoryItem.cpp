/*
 * Fills a reusable list row from one funded initiative. InitWith sets the icon, hex background,
 * name, hammer and date in turn, skipping any part the layout leaves unset. Because a row is
 * reused for other initiatives, each part is set in both of its cases, so nothing of the previous
 * initiative stays behind.
 */
#include "game/hud/ListInitiativeHistoryItem.h"

#include "game/initiatives/Tech.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/ImageLoader.h"
#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/anim/Animator.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <string_view>

namespace korvun::game {

using korvun::engine::Locale;

void ListInitiativeHistoryItem::InitWith(const LaunchData& launch, const Tech& funded, const std::string& when)
{
    if (eng::Image* picture = tech.Get()) {
        const std::string images = launch.scenario != nullptr ? launch.scenario->GetImagesDirectory() : std::string();
        picture->sprite = funded.tech_icon.empty()
            ? nullptr
            : com::korvunworks::foundation::ImageLoader::Load(funded.tech_icon,
                images.empty() ? std::optional<std::string_view>() : std::optional<std::string_view>(images),
                picture->sprite);
        // Without a sprite the whole picture object is hidden, and a later initiative with an icon
        // shows it again.
        picture->GetEntity().SetActive(picture->sprite != nullptr);
        const bool custom = com::korvunworks::foundation::Scenario::IsCustomImage(funded.tech_icon);
        picture->material = custom ? hexMaterial : nullptr;
        if (eng::UiRect* place = picture->Rect()) {
            // The template size must be read before the first resize. Read after a custom icon, it
            // would be 55 by 55, and packaged icons would keep that size from then on.
            if (!m_iconSize) m_iconSize = place->SizeDelta();
            place->SetSizeDelta(custom ? eng::Vector2 { kCustomIconSide, kCustomIconSide } : *m_iconSize);
        }
    }
    if (korvun::engine::StateSprite* background = hex.Get())
        background->SwitchState(VeskoUtils::GetHexState(funded.hex_style, "bought"));
    if (eng::Label* name = ident.Get()) name->SetText(Locale::Text(funded.name));
    // Until every zone project of the initiative stands, the row counts them instead of dating the purchase.
    const bool built = funded.num_actions_completed == funded.num_actions_available;
    // An initiative with no zone projects has 0 of 0 completed, counts as built and shows its date
    // at once.
    if (korvun::engine::StateSprite* tool = hammer.Get()) tool->SwitchState(built ? "complete" : "animate");
    if (eng::Animator* swing = hammerAnimation.Get()) swing->SetEnabled(!built);
    // With 1 of 3 projects completed the label takes the counts 1 and 3; at 3 of 3 it shows the
    // text passed in as when.
    if (eng::Label* day = date.Get())
        day->SetText(built ? when
                           : Locale::Text("DONE {0}/{1}", static_cast<int32_t>(funded.num_actions_completed),
                               static_cast<int32_t>(funded.num_actions_available)));
}

void ListInitiativeHistoryItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("hex", hex);
    f.Add("tech", tech);
    f.Add("hexMaterial", hexMaterial);
    f.Add("ident", ident);
    f.Add("date", date);
    f.Add("hammerAnimation", hammerAnimation);
    f.Add("hammer", hammer);
    f.Add("rectTransform", rectTransform);
}

} // namespace korvun::game
