/*
 * Reacts to the decision system's forced-pause event by hiding the event popup and flying the
 * camera to the card's marker, then undoing both on release. Hold and Let work as a counted pair,
 * so overlapping cards share one saved view and the camera returns only after the last release.
 */
#include "game/hud/ForcedPauseFocus.h"

#include "game/hud/DecisionWindow.h"
#include "game/tokens/Token.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

namespace korvun::game {

void ForcedPauseFocus::Listen(BaseGameDecisions& decisions, DecisionWindow& window)
{
    // The callback holds a bare pointer to this object, which must therefore stay at its address
    // while connected; the window may go first, as its handle is checked.
    m_forcedPause = decisions.forcedPause.Connect(
        [this, shown = eng::Handle<DecisionWindow>(window)](const Card& card, bool held) {
            DecisionWindow* on = shown.Get();
            if (on == nullptr) return;
            if (held)
                Hold(card, *on);
            else
                Let(*on);
        });
}

GameCamera* ForcedPauseFocus::Camera(DecisionWindow& window)
{
    return window.GetEntity().GetScene().GetEngine().GetScenes().FindOfType<GameCamera>();
}

EventPopup* ForcedPauseFocus::Popup(DecisionWindow& window)
{
    const GameView* view = window.gameView.Get();
    return view != nullptr ? view->eventPopup.Get() : nullptr;
}

void ForcedPauseFocus::Hold(const Card& card, DecisionWindow& window)
{
    // Counted before the early returns, so a card without a marker still balances its Let.
    ++m_held;
    if (EventPopup* popup = Popup(window)) popup->VisuallyHide(true);
    Token* marker = card.token.Get();
    if (marker == nullptr) return;
    // The dialogs' limit on the map would leave the one thing the player must answer out of reach.
    marker->enabledDuringLimitedInteraction = true;
    GameCamera* camera = Camera(window);
    if (camera == nullptr) return;
    // Only the first view is kept; a second card would otherwise save the close view of the first
    // marker.
    if (!m_returnView) m_returnView = camera->MakeWaypoint(kReturnSpeed);
    camera->Animate(camera->WaypointTo(marker->position(), kMarkerZoom, kFlightSpeed));
    m_returnGeneration = camera->interactionGeneration;
}

void ForcedPauseFocus::Let(DecisionWindow& window)
{
    if (m_held <= 0) return;
    --m_held;
    if (EventPopup* popup = Popup(window)) popup->VisuallyHide(false);
    // With two cards held, the first release takes the count from 2 to 1 and leaves the camera
    // alone; the second reaches 0 and goes on.
    if (m_held > 0 || !m_returnView) return;
    GameCamera* camera = Camera(window);
    if (camera != nullptr && camera->interactionGeneration == m_returnGeneration) camera->Animate(*m_returnView);
    m_returnView.reset();
}

} // namespace korvun::game
