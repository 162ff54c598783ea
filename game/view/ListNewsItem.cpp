/*
 * Fills one row of the news list from an entry and a date, with colours that follow the entry's
 * priority.
 */
#include "game/view/ListNewsItem.h"

#include "game/view/NewsColours.h"
#include "game/world/NewsSystem.h"

#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

void ListNewsItem::InitWithNews(const NewsEntry& news, const korvun::engine::VeskoDate& when)
{
    // Fetched once so that title and date share the same colour.
    const eng::Color text = GetTextColourForPriority(news);
    if (eng::Label* line = title.Get()) {
        line->SetText(news.title);
        line->color = text;
    }
    if (eng::Label* day = date.Get()) {
        // The day comes from the caller's date, formatted by the locale, and not from the entry.
        day->SetText(korvun::engine::Locale::Date(when));
        day->color = text;
    }
    if (eng::Image* back = background.Get()) back->color = GetBackgroundColourForPriority(news);
}

void ListNewsItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("title", title);
    f.Add("date", date);
    f.Add("background", background);
    f.Add("rectangle", rectangle);
}

} // namespace korvun::game
