/*
 * Maps the current selection to a console card and refreshes that console, a zone taking
 * precedence over the region. The card's name comes from the held simulation object, or is
 * "region" when neither is set.
 */
#include "game/view/HudSelectable.h"

#include "game/view/BottomBar.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/RegionConsole.h"
#include "game/view/YesIntelConsole.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

namespace korvun::game {

std::string HudSelectable::SelectBottomBar() const
{
    if (m_zone != nullptr) return m_zone->SelectBottomBar();
    return m_region != nullptr ? m_region->SelectBottomBar() : std::string("region");
}

void HudSelectable::UpdateBottomBar(BottomBar& bar) const
{
    if (m_zone == nullptr) {
        if (RegionConsole* console = bar.regionConsole.Get()) console->ReloadGui();
        return;
    }
    // With full intel but no such console on the bar, nothing is updated; the no-intel console is
    // not a fallback.
    if (m_zone->full_intel) {
        if (YesIntelConsole* console = bar.yesIntelConsole.Get()) console->ShowForZone(*m_zone);
    } else if (NoIntelConsole* console = bar.noIntelConsole.Get()) {
        console->ShowForZone(*m_zone);
    }
}

} // namespace korvun::game
