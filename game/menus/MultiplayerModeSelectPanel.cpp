/*
 * Lights a choice under the pointer by passing the highlight on to its list of colour definitions.
 */
#include "game/menus/MultiplayerModeSelectPanel.h"

namespace korvun::game {

void MultiplayerModeSelectPanel::OnCreated()
{
    Script::OnCreated();
    // The list has to be filled before this runs, since definitions added later are not
    // initialised here.
    for (GraphicColourTransitionDefinition& definition : hoverDefinitions)
        definition.InitialiseFromColor();
}

void MultiplayerModeSelectPanel::OnEnabled()
{
    if (!forceDisable) ShowHighlighted(hasFocus);
}

void MultiplayerModeSelectPanel::OnPointerEnter(eng::PointerEvent&)
{
    // While forced off, hasFocus keeps its last value as well.
    if (forceDisable) return;
    hasFocus = true;
    ShowHighlighted(true);
}

void MultiplayerModeSelectPanel::OnPointerExit(eng::PointerEvent&)
{
    if (forceDisable) return;
    hasFocus = false;
    ShowHighlighted(false);
}

void MultiplayerModeSelectPanel::ShowHighlighted(bool highlighted) const
{
    for (const GraphicColourTransitionDefinition& definition : hoverDefinitions)
        definition.SetHighlighted(highlighted);
}

} // namespace korvun::game
