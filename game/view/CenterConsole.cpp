/*
 * Names the handles that the centre's cards have in common, for the engine's listing of a
 * component's fields.
 */
#include "game/view/CenterConsole.h"

#include "game/view/GameView.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Fields.h"
#include "eng/ui/PanelGroup.h"

namespace korvun::game {

void CenterConsole::Reflect(eng::Fields& f)
{
    f.Add("panelGroup", panelGroup);
    f.Add("consoleBackground", consoleBackground);
    f.Add("gameView", gameView);
}

} // namespace korvun::game
