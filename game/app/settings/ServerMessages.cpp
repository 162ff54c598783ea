/*
 * Lists the fields of the service messages by name, so that one list per record serves whoever
 * walks it through eng::Fields. Nested records describe themselves, and the news message holds
 * lists of them. The quoted names are the JSON names, so renaming one changes the format even if
 * the member keeps its name.
 */
#include "game/app/settings/ServerMessages.h"

#include "eng/core/Fields.h"

namespace korvun::game {

void SeedMessage::Reflect(eng::Fields& f)
{
    f.Add("seedOffset", seedOffset);
    f.Add("seedVersion", seedVersion);
    f.Add("timestamp", timestamp);
    f.Add("clientUpdateRequired", clientUpdateRequired);
}

void SeedMessage::RequestBody::Reflect(eng::Fields& f)
{
    f.Add("platform", platform);
    f.Add("build", build);
    f.Add("branch", branch);
    f.Add("version", version);
}

void SeedMessage::ErrorResponse::Reflect(eng::Fields& f)
{
    f.Add("error", error);
}

void KorvunServerMessage::News::Reflect(eng::Fields& f)
{
    f.Add("id", id);
    f.Add("title", title);
    f.Add("content", content);
    f.Add("popup", popup);
    f.Add("priority", priority);
    f.Add("group", group);
    f.Add("moreInfo", moreInfo);
    f.Add("enabled", enabled);
}

// Repeats the fields of News instead of sharing them, so a change to a common field has to be made
// in both lists.
void KorvunServerMessage::Scroller::Reflect(eng::Fields& f)
{
    f.Add("scrollbar", scrollbar);
    f.Add("id", id);
    f.Add("title", title);
    f.Add("content", content);
    f.Add("popup", popup);
    f.Add("priority", priority);
    f.Add("group", group);
    f.Add("moreInfo", moreInfo);
    f.Add("enabled", enabled);
    f.Add("button1", button1);
    f.Add("button2", button2);
    f.Add("button1Action", button1Action);
    f.Add("button2Action", button2Action);
    f.Add("image", image);
    f.Add("forceshow", forceshow);
}

void KorvunServerMessage::Reflect(eng::Fields& f)
{
    // The element types have their own Reflect, which supplies the fields of each entry.
    f.Add("news", news);
    f.Add("scrollers", scrollers);
}

void GamesInProgressMessage::Reflect(eng::Fields& f)
{
    f.Add("numGames", numGames);
}
void BanListGETResponse::Reflect(eng::Fields& f)
{
    f.Add("ban", ban);
}

} // namespace korvun::game
