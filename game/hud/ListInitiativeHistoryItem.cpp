#include "game/hud/ListInitiativeHistoryItem.h"

#include "game/initiatives/Tech.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <string_view>

namespace korvun::game {

void ListInitiativeHistoryItem::InitWith(const LaunchData&, const Tech& tech, const std::string& when)
{
    if (eng::Label* name = title.Get()) name->SetText(korvun::engine::Locale::Text(tech.name));
    if (eng::Label* day = date.Get()) day->SetText(when);
    if (eng::Image* picture = icon.Get()) {
        // A scenario's own picture is shown on the grid only; the row leaves an icon it cannot find out.
        static constexpr std::string_view kPicture[] = { ".png" };
        const bool found = !tech.tech_icon.empty() && eng::Resources::FindFile(tech.tech_icon, kPicture);
        picture->sprite = found ? eng::Resources::LoadSprite(tech.tech_icon) : nullptr;
        picture->GetEntity().SetActive(found);
    }
}

void ListInitiativeHistoryItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("icon", icon);
    f.Add("title", title);
    f.Add("date", date);
}

} // namespace korvun::game
