/*
 * Copies the running region's figures into the console's bars and labels each time it is reloaded.
 * The values are recomputed from the simulation and nothing is kept between reloads. Widgets
 * missing from a layout are skipped one by one, so the others still update.
 */
#include "game/view/RegionConsole.h"

#include "game/view/GameView.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

namespace korvun::game {

using korvun::engine::Locale;

void RegionConsole::ReloadGui()
{
    const GameView* view = gameView.Get();
    const WorldController* running = view != nullptr ? view->world() : nullptr;
    // Without a running game the console is left as it last looked.
    if (running == nullptr || running->simulation == nullptr) return;
    const WorldSimulation& region = *running->simulation;
    if (korvun::engine::StateSprite* back = consoleBackground.Get()) back->SwitchState("hollow");
    float security = 0.0f;
    for (const ZoneController* zone : running->zones)
        security += zone->simulation->security_level;
    // Turns the sum into the zones' average. With no zones the division is skipped and security
    // stays 0, which makes the red bar full.
    if (!running->zones.empty()) security /= static_cast<float>(running->zones.size());
    const float green = region.average_zone_stability_progress;
    const float red = 1.0f - security;
    if (korvun::ui::ProgressIndicator* bar = greenIndicator.Get()) bar->SetValue(green, 0.0f, 1.0f);
    if (korvun::ui::ProgressIndicator* bar = redIndicator.Get()) bar->SetValue(red, 0.0f, 1.0f);
    // The difference can be negative: a stability of 0.6 with an average security of 0.7 gives 0.6
    // - 0.3, shown as 30 percent, while 0.2 with 0.5 gives minus 30 percent.
    if (eng::Label* line = textIndicator.Get()) line->SetText(Locale::Text("Region Stability: {0:P0}", green - red));
    if (eng::Label* line = leftText.Get())
        line->SetText(Locale::Text("{0}", Locale::Number(region.gov_supporter, false)));
    if (eng::Label* line = rightText.Get())
        line->SetText(Locale::Text("{0}", Locale::Number(region.hostile_supporter, false)));
}

// The window belongs to the game view, so without one a click does nothing.
void RegionConsole::OnClick()
{
    if (GameView* view = gameView.Get()) view->OpenRegionWindow();
}

void RegionConsole::Reflect(eng::Fields& f)
{
    CenterConsole::Reflect(f);
    f.Add("greenIndicator", greenIndicator);
    f.Add("redIndicator", redIndicator);
    f.Add("textIndicator", textIndicator);
    f.Add("leftText", leftText);
    f.Add("rightText", rightText);
    f.Add("LeftSectionsupportersBox", LeftSectionsupportersBox);
}

} // namespace korvun::game
