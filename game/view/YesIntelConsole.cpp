/*
 * Fills a console with one zone's state: supporter counts, stability and security bars, status,
 * terrain and road icons, and their tooltips. ShowForZone pushes the values into whichever widgets
 * are present, after checking that the zone exists in the dot system. The free helpers above it
 * turn the zone's type and tags into icon states and translated texts, and a click hands over to
 * the game view's zone overview.
 */
#include "game/view/YesIntelConsole.h"

#include "game/view/ToolTip.h"

#include "game/insurgents/DotSystem.h"
#include "game/view/GameView.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// The bytes go through `unsigned char` because std::tolower is undefined for negative values,
// which a plain `char` may hold. It works byte by byte, so it suits plain names such as the
// terrain types, not multi-byte text.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Count(int32_t persons)
{
    return Locale::Text("{0}", Locale::Number(persons, false));
}

} // namespace

// Needs `zone.zone` to be set. A value without an enum name becomes "Rural". The name is returned
// untranslated because it serves twice: lowercased as the terrain icon's state, and through Locale
// in the tooltip.
std::string CoreTypeName(const ZoneSimulate& zone)
{
    const auto name
        = EngEnumInfo(eng::EnumTag<CoreZoneType> {}).NameOf(static_cast<int64_t>(zone.zone->core_zone_type));
    return std::string(name.value_or("Rural"));
}

// "trail" is tested first and wins over the other tags. A zone with none of the three logs a
// warning and still gets "Path", so the icon has a state to switch to. The results are state
// names, not texts to show.
std::string RoadIconOf(const ZoneSimulate& zone)
{
    if (zone.zone->HasTag("trail")) return "Path";
    if (zone.zone->HasTag("tarmac")) return "Highways";
    if (zone.zone->HasTag("road")) return "Road";
    Log::Warning("Zone has not suitable road tag, thus the center console icon cannot be shown.");
    return "Path";
}

// The tags are tested in the same order as in RoadIconOf so that icon and tooltip agree; the
// fallback "Minor Roads" goes with "Path".
std::string RoadToolTipText(const ZoneSimulate& zone)
{
    const char* kind = zone.zone->HasTag("trail") ? "Minor Roads"
        : zone.zone->HasTag("tarmac")             ? "Highways"
        : zone.zone->HasTag("road")               ? "Main Roads"
                                                  : "Minor Roads";
    return Locale::Text("Roads: {0}", Locale::Text(kind));
}

std::string TerrainToolTipText(const ZoneSimulate& zone)
{
    return Locale::Text("Terrain: {0}", Locale::Text(CoreTypeName(zone)));
}

void SetToolTip(korvun::ui::ToolTip* tip, const std::string& text)
{
    if (tip != nullptr) tip->SetText(text);
}

// Each widget is looked up and skipped when absent, so a layout may leave some out.
void YesIntelConsole::ShowForZone(ZoneSimulate& zone)
{
    // A zone unknown to the dot system is logged with its index, the zone count and the map, and
    // the console keeps what it showed before. The map name stays empty when there is no game
    // view, world or launch data to take it from.
    if (!zone.Dots().ZoneExistsAtIndex(zone.DotIndex())) {
        const WorldController* running = gameView.Get() != nullptr ? gameView.Get()->world() : nullptr;
        const std::string map = running != nullptr && running->launchdata != nullptr
            ? launch_queries::MapIdent(*running->launchdata)
            : "";
        Log::Exception(
            Locale::Text("Selected zone at index {0} does not exist in dot system. There are {1} zones. Map: {2}",
                zone.DotIndex(), zone.Dots().NumZones(), map));
        return;
    }
    if (eng::Label* line = textIndicator.Get())
        line->SetText(Locale::Text("{0}: {1}", Locale::Text(zone.real_zone_name), zone.GetZoneStatus()));
    // The supporter figures are cut to whole persons, not rounded: 12.9 is shown as 12.
    if (eng::Label* line = leftText.Get()) line->SetText(Count(static_cast<int32_t>(zone.gov_supporter)));
    if (eng::Label* line = centerText.Get()) line->SetText(Count(static_cast<int32_t>(zone.neutral_supporter)));
    if (eng::Label* line = rightText.Get()) line->SetText(Count(static_cast<int32_t>(zone.hostile_supporter)));
    if (korvun::engine::StateSprite* back = consoleBackground.Get()) back->SwitchState("hollow");
    if (korvun::ui::ProgressIndicator* bar = greenIndicator.Get()) bar->SetValue(zone.stability, 0.0f, 1.0f);
    // This bar shows the security that is lacking, so a level of 0.8 fills it to 0.2.
    if (korvun::ui::ProgressIndicator* bar = redIndicator.Get()) bar->SetValue(1.0f - zone.security_level, 0.0f, 1.0f);
    // Taken once, so the icon and the text come from the same status.
    const ZoneStatusText status = zone.GetDetailedZoneStatus();
    if (korvun::engine::StateSprite* icon = zoneStatus.Get()) icon->SwitchState(status.icon);
    if (eng::Label* line = zoneTextStatus.Get()) line->SetText(status.text);
    if (korvun::engine::StateSprite* icon = terrain.Get()) icon->SwitchState(Lower(CoreTypeName(zone)));
    // The stability bar got its value above, but it is visible only with full intel on the zone.
    // Setting it both ways brings the bar back after a zone that had hidden it.
    if (korvun::ui::ProgressIndicator* bar = greenIndicator.Get()) bar->GetEntity().SetActive(zone.full_intel);
    if (korvun::engine::StateSprite* icon = road.Get()) icon->SwitchState(RoadIconOf(zone));
    SetToolTip(roadToolTip.Get(), RoadToolTipText(zone));
    SetToolTip(terrainToolTip.Get(), TerrainToolTipText(zone));
    SetToolTip(stabilityToolTip.Get(),
        Locale::Text("{0}: {1}", Locale::Text("Stability"), Locale::Percent(zone.stability, 0, false)));
    SetToolTip(zoneConcernToolTip.Get(), status.text);
}

void YesIntelConsole::OnClick()
{
    if (GameView* view = gameView.Get()) view->OpenZoneOverview();
}

void YesIntelConsole::Reflect(eng::Fields& f)
{
    CenterConsole::Reflect(f);
    f.Add("greenIndicator", greenIndicator);
    f.Add("redIndicator", redIndicator);
    f.Add("textIndicator", textIndicator);
    f.Add("leftText", leftText);
    f.Add("centerText", centerText);
    f.Add("rightText", rightText);
    f.Add("terrain", terrain);
    f.Add("road", road);
    f.Add("concern", concern);
    f.Add("zoneStatus", zoneStatus);
    f.Add("roadToolTip", roadToolTip);
    f.Add("terrainToolTip", terrainToolTip);
    f.Add("zoneConcernToolTip", zoneConcernToolTip);
    f.Add("stabilityToolTip", stabilityToolTip);
    f.Add("newsreaderBackground", newsreaderBackground);
    f.Add("zoneTextStatus", zoneTextStatus);
}

} // namespace korvun::game
