/*
 * Fills a console with what is known about a zone of limited intel. ShowForZone is a single pass
 * that writes the name, terrain, road, tooltips, eye and centre text from the zone; nothing here
 * updates by itself, so it has to be called again when the zone changes. Widgets that are not set
 * are skipped. The eye styling is static and takes its widgets as arguments, so other code can use
 * it without a console.
 */
#include "game/view/NoIntelConsole.h"

#include "game/view/ToolTip.h"

#include "game/view/GameView.h"
#include "game/view/YesIntelConsole.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;

void NoIntelConsole::ShowForZone(ZoneSimulate& zone)
{
    if (eng::Label* line = zoneName.Get()) line->SetText(Locale::Text(zone.real_zone_name));
    if (korvun::engine::StateSprite* back = consoleBackground.Get()) back->SwitchState("solid");
    // One type name serves two lookups: the lower-case form picks the sprite state and the
    // upper-case form is the text key. A name such as Hills would become hills and HILLS.
    const std::string type = CoreTypeName(zone);
    std::string upper = type;
    // The character is taken as unsigned because std::toupper is undefined for negative values
    // other than EOF.
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::string lower = type;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (korvun::engine::StateSprite* icon = terrain.Get()) icon->SwitchState(lower);
    if (eng::Label* title = terrainTitle.Get()) title->SetText(Locale::Text(upper));
    if (korvun::engine::StateSprite* icon = road.Get()) icon->SwitchState(RoadIconOf(zone));
    SetToolTip(roadToolTip.Get(), RoadToolTipText(zone));
    SetToolTip(terrainToolTip.Get(), TerrainToolTipText(zone));
    StyleNoIntelEye(zone, intelEye.Get(), noIntelEye.Get());
    // Uses the same some_intel test as the eye, so text and eye agree.
    if (eng::Label* line = centerText.Get())
        line->SetText(Locale::Text(zone.some_intel() ? "- Gathering Intel -" : "- No Intel Available -"));
}

void NoIntelConsole::StyleNoIntelEye(const ZoneSimulate& zone, korvun::engine::FillImage* eye, eng::Image* closed)
{
    const bool some = zone.some_intel();
    if (eye != nullptr) {
        eye->GetEntity().SetActive(some);
        // Intel outside 0 to 1 is clamped, so 1.3 shows a full eye. The fill is set even while the
        // eye is inactive.
        eye->SetFill(std::clamp(zone.intel, 0.0f, 1.0f));
    }
    // The closed eye is switched opposite to the filling one, so only one of them is active when
    // both exist.
    if (closed != nullptr) closed->GetEntity().SetActive(!some);
}

void NoIntelConsole::OnClick()
{
    if (GameView* view = gameView.Get()) view->OpenZoneOverview();
}

void NoIntelConsole::Reflect(eng::Fields& f)
{
    CenterConsole::Reflect(f);
    f.Add("zoneName", zoneName);
    f.Add("intelEye", intelEye);
    f.Add("noIntelEye", noIntelEye);
    f.Add("centerText", centerText);
    f.Add("terrain", terrain);
    f.Add("terrainTitle", terrainTitle);
    f.Add("road", road);
    f.Add("roadToolTip", roadToolTip);
    f.Add("terrainToolTip", terrainToolTip);
}

} // namespace korvun::game
